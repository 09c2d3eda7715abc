#include "platform/exit_cleanup.h"

#include <limits.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace scrivo::exit_cleanup {
namespace {

// The program runs one child at a time (two while a spooler and the drawing helper overlap).
constexpr int kMostChildren = 8;
// The sort's two work files, the spell check's two, and room to spare.
constexpr int kMostWorkFiles = 8;
// The editor is ending and should do so within a second: a child has 0.3 s after SIGTERM,
// and as long again to be gone after SIGKILL.
constexpr int kGraceSlices = 15;  // of 20 ms
constexpr long kSliceNanoseconds = 20'000'000;

volatile std::sig_atomic_t children[kMostChildren] = {};

struct WorkFile {
  volatile std::sig_atomic_t used = 0;  // set only once the path is whole
  char path[PATH_MAX] = {};
};
WorkFile workFiles[kMostWorkFiles];

void Nap() {
  timespec slice{0, kSliceNanoseconds};
  nanosleep(&slice, nullptr);
}

bool Reaped(int pid) {
  int status = 0;
  const pid_t got = waitpid(pid, &status, WNOHANG);
  return got == pid || (got < 0 && errno != EINTR);
}

}  // namespace

void NoteChildStarted(int pid) {
  for (auto& slot : children) {
    if (slot == 0) {
      slot = pid;
      return;
    }
  }
}

void NoteChildEnded(int pid) {
  for (auto& slot : children) {
    if (slot == pid) slot = 0;
  }
}

void NoteWorkFile(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= PATH_MAX) return;
  for (WorkFile& file : workFiles) {
    if (file.used != 0) continue;
    std::memcpy(file.path, path, length + 1);
    file.used = 1;
    return;
  }
}

void ForgetWorkFile(const char* path) {
  for (WorkFile& file : workFiles) {
    if (file.used != 0 && std::strcmp(file.path, path) == 0) file.used = 0;
  }
}

void EndEverything() {
  const int savedErrno = errno;
  bool any = false;
  for (auto& slot : children) {
    if (slot == 0) continue;
    kill(-slot, SIGTERM);
    any = true;
  }
  for (int slice = 0; any && slice < kGraceSlices; ++slice) {
    any = false;
    for (auto& slot : children) {
      if (slot != 0 && !Reaped(slot)) any = true;
    }
    if (any) Nap();
  }
  for (auto& slot : children) {
    if (slot == 0) continue;
    kill(-slot, SIGKILL);  // what ignored SIGTERM, and what the child itself started
    // SIGKILL cannot be refused, but it takes a moment; a bounded wait all the same.
    for (int slice = 0; slice < kGraceSlices && !Reaped(slot); ++slice) Nap();
    slot = 0;
  }
  for (WorkFile& file : workFiles) {
    if (file.used == 0) continue;
    unlink(file.path);
    file.used = 0;
  }
  errno = savedErrno;
}

int ChildrenNoted() {
  int count = 0;
  for (auto& slot : children) count += slot != 0 ? 1 : 0;
  return count;
}

int WorkFilesNoted() {
  int count = 0;
  for (WorkFile& file : workFiles) count += file.used != 0 ? 1 : 0;
  return count;
}

}  // namespace scrivo::exit_cleanup
