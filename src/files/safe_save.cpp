#include "files/safe_save.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix_io.h"

namespace scrivo {

SafeFileWriter::SafeFileWriter(DosFiles& files) : files_(files), file_(files) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

int SafeFileWriter::Begin(std::string_view dosName) {
  ReplaceRules rules;
  rules.inPlaceCopies = inPlaceCopies_;
  return BeginWith(dosName, rules);
}

int SafeFileWriter::BeginNew(std::string_view dosName) {
  ReplaceRules rules;
  rules.target = ReplaceRules::Target::kFreeName;
  rules.mode = 0600;
  return BeginWith(dosName, rules);
}

int SafeFileWriter::BeginWith(std::string_view dosName, const ReplaceRules& rules) {
  Abandon();
  files_.ClearError();
  std::string named;
  int error = files_.Resolve(dosName, named);
  if (error == dos_error::kNone) error = replacement_.Begin(named, rules);
  if (error != dos_error::kNone) return files_.Failed(error);
  // The text file buffers and closes its own copy; the replacement keeps the original for
  // the permissions, the name and the rename.
  const int copy = fcntl(replacement_.descriptor(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    error = DosErrorFromErrno(errno);
    Abandon();
    return files_.Failed(error);
  }
  error = file_.AdoptForWriting(copy, replacement_.target());
  if (error != dos_error::kNone) Abandon();
  return error;
}

int SafeFileWriter::Commit() {
  if (!replacement_.begun()) return files_.Failed(dos_error::kFileNotOpen);
  // The buffered text reaches the file at the close, so this is where a full disk shows.
  if (int error = file_.CloseFile(); error != dos_error::kNone) {
    Abandon();
    return error;
  }
  const int error = replacement_.Commit();
  return error == dos_error::kNone ? error : files_.Failed(error);
}

void SafeFileWriter::Abandon() {
  file_.Abandon();
  replacement_.Abandon();
}

}  // namespace scrivo
