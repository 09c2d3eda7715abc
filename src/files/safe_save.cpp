#include "files/safe_save.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/posix_io.h"

namespace scrivo {

SafeFileWriter::SafeFileWriter(DosFiles& files) : files_(files), file_(files) {}

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Refuse(int dosError) {
  files_.Fail(dosError);
  return false;
}

bool SafeFileWriter::Begin(std::string_view dosName) {
  ReplaceRules rules;
  rules.inPlaceCopies = inPlaceCopies_;
  return BeginWith(dosName, rules);
}

bool SafeFileWriter::BeginNew(std::string_view dosName) {
  ReplaceRules rules;
  rules.target = ReplaceRules::Target::kFreeName;
  rules.mode = 0600;
  return BeginWith(dosName, rules);
}

bool SafeFileWriter::BeginWith(std::string_view dosName, const ReplaceRules& rules) {
  Abandon();
  files_.ClearError();
  int error = dos_error::kNone;
  const std::string named = files_.Resolve(dosName, &error);
  if (error == dos_error::kNone) error = replacement_.Begin(named, rules);
  if (error != dos_error::kNone) return Refuse(error);
  // The text file buffers and closes its own copy; the replacement keeps the original for
  // the permissions, the name and the rename.
  const int copy = fcntl(replacement_.descriptor(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    error = DosErrorFromErrno(errno);
    Abandon();
    return Refuse(error);
  }
  if (!file_.AdoptForWriting(copy, replacement_.target())) {
    Abandon();
    return false;
  }
  return true;
}

bool SafeFileWriter::Commit() {
  if (!replacement_.begun()) return Refuse(dos_error::kFileNotOpen);
  // The buffered text reaches the file at the close, so this is where a full disk shows.
  if (!file_.CloseFile()) {
    Abandon();
    return false;
  }
  const int error = replacement_.Commit();
  return error == dos_error::kNone || Refuse(error);
}

void SafeFileWriter::Abandon() {
  file_.Abandon();
  replacement_.Abandon();
}

}  // namespace scrivo
