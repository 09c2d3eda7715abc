#include "platform/exit_cleanup.h"

#include <limits.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace scrivo::exit_cleanup {
namespace {

// The program runs one child at a time (two while a spooler and the drawing helper overlap).
constexpr int kMostChildren = 8;
// The sort's two work files, the spell check's two, and room to spare.
constexpr int kMostWorkFiles = 8;
constexpr std::chrono::milliseconds kSlice{20};

// The grace in whole slices: at least one, so that a killed child is still reaped, and at
// most 20 s.
constexpr int SlicesOf(std::chrono::milliseconds grace) {
  const long long slices = (grace.count() + kSlice.count() - 1) / kSlice.count();
  return static_cast<int>(std::clamp<long long>(slices, 1, 1000));
}

volatile std::sig_atomic_t graceSlices = SlicesOf(kGraceAtExit);

volatile std::sig_atomic_t children[kMostChildren] = {};

struct WorkFile {
  volatile std::sig_atomic_t used = 0;  // set only once the path is whole
  char path[PATH_MAX] = {};
};
WorkFile workFiles[kMostWorkFiles];

void Nap() {
  timespec slice{0, static_cast<long>(std::chrono::nanoseconds(kSlice).count())};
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
  for (int slice = 0; any && slice < graceSlices; ++slice) {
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
    for (int slice = 0; slice < graceSlices && !Reaped(slot); ++slice) Nap();
    slot = 0;
  }
  for (WorkFile& file : workFiles) {
    if (file.used == 0) continue;
    unlink(file.path);
    file.used = 0;
  }
  errno = savedErrno;
}

void SetGraceAtExit(std::chrono::milliseconds grace) { graceSlices = SlicesOf(grace); }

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
