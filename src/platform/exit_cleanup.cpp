#include "platform/exit_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/prctl.h>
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
volatile std::sig_atomic_t adopting = 0;
volatile std::sig_atomic_t startedSinceSweep = 0;

// Adopted descendants are ended in rounds: ending one hands its own children to the editor.
constexpr int kOrphanRounds = 8;
constexpr int kMostOrphans = 64;  // in one round; more are found in the next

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

bool Noted(int pid) {
  for (auto& slot : children) {
    if (slot == pid) return true;
  }
  return false;
}

// Writes the decimal digits of `number` at `out`; the end of them.
char* WriteNumber(char* out, long number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number > 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// The children of this process that are not noted: up to kMostOrphans of them in `found`.
int ListOrphans(int (&found)[kMostOrphans]) {
  char path[64] = "/proc/self/task/";
  char* end = WriteNumber(path + 16, getpid());
  const char kChildren[] = "/children";
  for (char c : kChildren) *end++ = c;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  int count = 0;
  long pid = 0;
  bool inNumber = false;
  char buffer[512];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    for (ssize_t i = 0; i < got && count < kMostOrphans; ++i) {
      if (buffer[i] >= '0' && buffer[i] <= '9') {
        pid = pid * 10 + (buffer[i] - '0');
        inNumber = true;
        continue;
      }
      if (inNumber && !Noted(static_cast<int>(pid))) found[count++] = static_cast<int>(pid);
      pid = 0;
      inNumber = false;
    }
  }
  if (inNumber && count < kMostOrphans && !Noted(static_cast<int>(pid))) {
    found[count++] = static_cast<int>(pid);
  }
  close(fd);
  return count;
}

// Ends the processes and whatever groups they lead: SIGTERM, the grace, then SIGKILL. A
// process once waited for is signalled no more: its number may be another's by then.
void EndAll(const int* pids, int count) {
  bool gone[kMostOrphans] = {};
  for (int i = 0; i < count; ++i) {
    kill(pids[i], SIGTERM);
    kill(-pids[i], SIGTERM);  // a group of that number can only be one it made itself
  }
  bool any = true;
  for (int slice = 0; any && slice < graceSlices; ++slice) {
    any = false;
    for (int i = 0; i < count; ++i) {
      gone[i] = gone[i] || Reaped(pids[i]);
      any = any || !gone[i];
    }
    if (any) Nap();
  }
  for (int i = 0; i < count; ++i) {
    if (gone[i]) continue;
    kill(-pids[i], SIGKILL);
    kill(pids[i], SIGKILL);
    for (int slice = 0; slice < graceSlices && !Reaped(pids[i]); ++slice) Nap();
  }
}

}  // namespace

void AdoptOrphans() {
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) == 0) adopting = 1;
}

void LeavingOrphansToSystem(const std::function<void()>& work) {
  struct AdoptingAgain {
    ~AdoptingAgain() {
      if (adopting != 0) prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
  } adoptingAgain;
  if (adopting != 0) prctl(PR_SET_CHILD_SUBREAPER, 0);
  work();
}

void EndOrphans(bool always) {
  if (adopting == 0 || (!always && startedSinceSweep == 0)) return;
  const int savedErrno = errno;
  startedSinceSweep = 0;
  for (int round = 0; round < kOrphanRounds; ++round) {
    int orphans[kMostOrphans];
    const int count = ListOrphans(orphans);
    if (count == 0) break;
    EndAll(orphans, count);
  }
  errno = savedErrno;
}

void NoteChildStarted(int pid) {
  startedSinceSweep = 1;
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
  EndOrphans(true);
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
