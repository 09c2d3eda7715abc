#pragma once
// Replacing a file without ever destroying the old one before the new one is complete: the
// new text goes to a temporary file in the same folder, is flushed to the disk, and only then
// is renamed over the old name, with the old file's permission bits. Where the system can,
// the temporary file has no name at all until it is complete (O_TMPFILE) and is named only
// right before the rename, so that a save killed on the way leaves nothing (but in that
// instant); elsewhere it is a hidden ".scrivo-save-" file from the start. Such a file that a
// killed save left behind is removed by the next save in its folder. A name that is a symbolic link replaces the file the link points to, so the link
// stays a link.
//
// Failures are recorded through DosFiles::Fail, so they end the program unless the caller
// holds an UncheckedIo and reads LastIoError. Whatever fails, the old file is untouched and
// no temporary file is left behind.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/text_file.h"

namespace scrivo {

class SafeFileWriter {
 public:
  explicit SafeFileWriter(DosFiles& files);
  // An unfinished replacement is abandoned.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Opens the temporary file beside the file that `dosName` stands for. The target must be
  // a regular file or not exist yet.
  bool Begin(std::string_view dosName);
  // The same for a file that must not exist yet (a work file whose name the caller freed):
  // the name is never followed as a link, the file gets mode 0600, and Commit fails rather
  // than replace anything that took the name in the meantime.
  bool BeginNew(std::string_view dosName);
  // The temporary file, open for writing after a successful Begin.
  TextFile& file() { return file_; }
  // Flushes and closes the temporary file and renames it over the target.
  bool Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Abandon();

  // The POSIX path that Commit replaces, once Begin has succeeded.
  const std::string& target() const { return target_; }

 private:
  bool Refuse(int dosError);
  bool OpenTemporary();
  // Puts the temporary file under the target's name, which must still be free.
  bool PlaceWithoutReplacing();
  bool Finish();
  // Gives the complete nameless file a temporary name beside the target.
  bool NameTheNamelessFile();

  DosFiles& files_;
  TextFile file_;
  std::string target_;
  std::string temporary_;
  bool replacing_ = false;
  bool nameless_ = false;  // the file written has no name yet
  bool exclusive_ = false;  // the target must not exist
  mode_t mode_ = 0;
  uid_t owner_ = 0;
  gid_t group_ = 0;
};

}  // namespace scrivo
