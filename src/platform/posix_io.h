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

// Writes every byte, retrying short writes and interruptions. A reader that went away shows
// as EPIPE instead of the signal that would end the program: SIGPIPE is blocked for the
// write and a signal it raised is taken back before it is unblocked.
inline bool WriteAll(int fd, std::string_view bytes) {
  sigset_t pipeOnly, previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  bool ok = true;
  bool raisedPipe = false;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      raisedPipe = errno == EPIPE;
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (raisedPipe && !sigismember(&previous, SIGPIPE)) {
    int saved = errno;
    timespec noWait{};
    sigtimedwait(&pipeOnly, nullptr, &noWait);
    errno = saved;
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

// Waits until the file's bytes (or a folder's new names) are on the disk, so that a save
// outlasts a crash of the system. The tests save thousands of times into folders they remove
// again and need no such wait: SCRIVO_TEST_NO_FSYNC=1 in the environment skips it. False
// with errno set when the sync failed.
inline bool SyncToDisk(int descriptor) {
  const char* skip = std::getenv("SCRIVO_TEST_NO_FSYNC");
  if (skip != nullptr && std::string_view(skip) == "1") return true;
  return fsync(descriptor) == 0;
}

}  // namespace scrivo
