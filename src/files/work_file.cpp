#include "files/work_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/exit_cleanup.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

// A name freed may be taken again at once by another spelling of it (the names are matched
// without regard to case) or by someone racing for it; a few rounds settle it either way.
constexpr int kCreationRounds = 8;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

bool ReadOnlyForUs(const std::string& path, const struct stat& facts) {
  return (facts.st_mode & kAnyWrite) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

int ClearWorkFileName(DosFiles& files, std::string_view name, bool* readOnly) {
  if (readOnly != nullptr) *readOnly = false;
  std::string path;
  if (int error = files.Resolve(name, path); error != dos_error::kNone) return error;
  struct stat facts;
  if (lstat(path.c_str(), &facts) != 0) {
    return errno == ENOENT ? dos_error::kNone : DosErrorFromErrno(errno);
  }
  if (!S_ISLNK(facts.st_mode)) {
    if (!S_ISREG(facts.st_mode) || facts.st_uid != geteuid()) return dos_error::kAccessDenied;
    // DOS erases no read-only file, and the user may have made it so on purpose.
    if (ReadOnlyForUs(path, facts)) {
      if (readOnly != nullptr) *readOnly = true;
      return dos_error::kAccessDenied;
    }
  }
  return unlink(path.c_str()) == 0 ? dos_error::kNone : DosErrorFromErrno(errno);
}

int CreateWorkFile(TextFile& file, DosFiles& files, std::string_view name) {
  int error = dos_error::kAccessDenied;
  {
    UncheckedIo unchecked(files);
    for (int round = 0; round < kCreationRounds; ++round) {
      error = ClearWorkFileName(files, name);
      if (error != dos_error::kNone) break;
      bool taken = false;
      error = file.CreateNewForWriting(name, taken);
      if (error == dos_error::kNone) {
        files.ClearError();
        // Should the editor end before the command removes it, the way out does.
        exit_cleanup::NoteWorkFile(files.Resolve(name).c_str());
        return dos_error::kNone;
      }
      if (!taken) break;
      error = dos_error::kAccessDenied;
    }
  }
  return files.Failed(error != dos_error::kNone ? error : dos_error::kAccessDenied);
}

void RemoveWorkFile(DosFiles& files, std::string_view name) {
  std::string path;
  const int error = files.Resolve(name, path);
  exit_cleanup::ForgetWorkFile(path.c_str());
  struct stat facts;
  if (error != dos_error::kNone || lstat(path.c_str(), &facts) != 0) return;
  const bool ours = S_ISREG(facts.st_mode) && facts.st_uid == geteuid() &&
                    !ReadOnlyForUs(path, facts);
  if (S_ISLNK(facts.st_mode) || ours) unlink(path.c_str());
}

}  // namespace scrivo
