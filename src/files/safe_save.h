#pragma once
// The safe save of a file named by its DOS name: a FileReplacement (file_replace.h) written
// through a TextFile. The new text goes to a temporary file in the same folder, is flushed
// to the disk, and only then is renamed over the old name, with the old file's permission
// bits. A name that is a symbolic link replaces the file the link points to, so the link
// stays a link, when the link is one the user may trust (owned_links.h). Where the rename
// would change what the file is (a second hard link, an owner or group the user cannot give
// back, a folder he may not write), the file is written in place instead once a folder for its
// old text is given (KeepOldTextIn, in_place_write.h).
//
// Failures are recorded through DosFiles::Fail, so they end the program unless the caller
// holds an UncheckedIo; each step answers with the DOS error (0 after success). Whatever
// fails, the old file is untouched and no temporary file is left behind.

#include <string>
#include <string_view>

#include "files/dos_files.h"
#include "files/file_replace.h"
#include "files/text_file.h"

namespace scrivo {

class SafeFileWriter {
 public:
  explicit SafeFileWriter(DosFiles& files);
  // An unfinished replacement is abandoned.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Set before Begin: the folder where the old text of a file written in place is kept while
  // it is written, made and checked already (UserStateFolder). Without it every file is replaced by the rename.
  void KeepOldTextIn(std::string folder) { inPlaceCopies_ = std::move(folder); }
  // Opens the temporary file beside the file that `dosName` stands for. The target must be
  // a regular file or not exist yet.
  int Begin(std::string_view dosName);
  // The same for a file that must not exist yet (a work file whose name the caller freed):
  // the name is never followed as a link, the file gets mode 0600, and Commit fails rather
  // than replace anything that took the name in the meantime.
  int BeginNew(std::string_view dosName);
  // The temporary file, open for writing after a successful Begin.
  TextFile& file() { return file_; }
  // Flushes and closes the temporary file and renames it over the target.
  int Commit();
  // Closes and removes the temporary file; the target stays as it was.
  void Abandon();

  // The POSIX path that Commit replaces, once Begin has succeeded.
  const std::string& target() const { return replacement_.target(); }
  // Begin was refused for a link that another user made (FileReplacement::refusedLink).
  bool refusedLink() const { return replacement_.refusedLink(); }
  // The file written; after Commit the one the target name holds.
  dev_t writtenDevice() const { return replacement_.writtenDevice(); }
  ino_t writtenInode() const { return replacement_.writtenInode(); }

 private:
  int BeginWith(std::string_view dosName, const ReplaceRules& rules);

  DosFiles& files_;
  std::string inPlaceCopies_;
  FileReplacement replacement_;
  TextFile file_;  // writes through a copy of the replacement's descriptor
};

}  // namespace scrivo
