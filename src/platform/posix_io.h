#pragma once
// Small POSIX helpers shared by the files, the printer and the program start: the DOS error
// number that stands for an errno, and a write that neither stops half-way nor lets a closed
// pipe kill the process.

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/dos_errors.h"

namespace scrivo {

// The error DOS would have given for a failed open, create, rename or delete.
inline int DosErrorFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return dos_error::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::kPathNotFound;
    case EMFILE:
    case ENFILE:
      return dos_error::kTooManyOpenFiles;
    case ENOMEM:
      return dos_error::kNotEnoughMemory;
    case ENOSPC:
    case EDQUOT:
      return dos_error::kDiskFull;
    default:
      return dos_error::kAccessDenied;  // EACCES, EPERM, EROFS, EISDIR, EBUSY, EEXIST ...
  }
}

// The error of a failed write: a full disk is its own error, anything else a write fault.
inline int DosWriteErrorFromErrno(int error) {
  return error == ENOSPC || error == EDQUOT ? dos_error::kDiskFull : dos_error::kWriteFault;
}

// Holds SIGPIPE back while it lives, so that a write to a reader that went away shows as
// EPIPE instead of the signal that would end the program. A SIGPIPE such a write raised
// (told by Note) is taken back before the signal is let through again; errno is kept.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
  }
  ~PipeSignalHeld() {
    if (raised_ && !sigismember(&previous_, SIGPIPE)) {
      const int saved = errno;
      timespec noWait{};
      sigtimedwait(&pipeOnly_, nullptr, &noWait);
      errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  // The error of a failed write.
  void Note(int error) { raised_ = raised_ || error == EPIPE; }

 private:
  sigset_t pipeOnly_;
  sigset_t previous_;
  bool raised_ = false;
};

// Writes every byte, retrying short writes and interruptions; a reader that went away is
// EPIPE (see PipeSignalHeld).
inline bool WriteAll(int fd, std::string_view bytes) {
  PipeSignalHeld held;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      held.Note(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace scrivo
