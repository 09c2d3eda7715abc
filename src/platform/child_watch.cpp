#include "platform/child_watch.h"

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "platform/exit_cleanup.h"
#include "platform/posix_io.h"

namespace scrivo {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// How often a wait looks at the keyboard and the clock: Esc is answered within this.
constexpr int kSliceMs = 40;

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

// The child's exit code once it has ended, else -1.
int EndedChild(int pid, bool wait) {
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(pid, &status, wait ? 0 : WNOHANG);
    if (got == pid) {
      exit_cleanup::NoteChildEnded(pid);
      return ExitCodeOf(status);
    }
    if (got == 0) return -1;
    if (errno == EINTR) continue;
    exit_cleanup::NoteChildEnded(pid);  // not ours to wait for, or gone already
    return 127;
  }
}

void Sleep(int ms) {
  timespec slice{ms / 1000, static_cast<long>(ms % 1000) * 1'000'000};
  nanosleep(&slice, nullptr);
}

}  // namespace

Waiting::Waiting(WaitWatch* watch)
    : watch_(watch), start_(steady_clock::now()), lastLook_(start_) {}

Waiting::~Waiting() {
  if (shown_) watch_->EndLongWait();
}

bool Waiting::GoOn() {
  lastLook_ = steady_clock::now();
  if (watch_ == nullptr) return true;
  watch_->Tick();
  if (!shown_ && steady_clock::now() - start_ >= watch_->times().patience) {
    shown_ = true;
    watch_->ShowLongWait();
  }
  return !shown_ || !watch_->StopRequested();
}

WaitEnd Waiting::ForDescriptor(int fd, short events, milliseconds stall) {
  const steady_clock::time_point begin = steady_clock::now();
  for (;;) {
    pollfd watched{fd, events, 0};
    const int ready = poll(&watched, 1, kSliceMs);
    // An error or a hangup is for the caller's read or write to find. A program that keeps
    // the descriptor ready for ever (endless output) is watched all the same.
    if (ready > 0 || (ready < 0 && errno != EINTR)) {
      if (steady_clock::now() - lastLook_ >= milliseconds(kSliceMs) && !GoOn()) {
        return WaitEnd::kStopped;
      }
      return WaitEnd::kReady;
    }
    if (stall.count() > 0 && steady_clock::now() - begin >= stall) return WaitEnd::kTimedOut;
    if (!GoOn()) return WaitEnd::kStopped;
  }
}

WaitEnd Waiting::ForExit(int pid, int& exitCode) {
  // Most programs end at once: look often at first, then at the slice's pace.
  for (int nap = 1;; nap = std::min(nap * 2, kSliceMs)) {
    exitCode = EndedChild(pid, false);
    if (exitCode >= 0) return WaitEnd::kReady;
    Sleep(nap);
    if (nap == kSliceMs && !GoOn()) return WaitEnd::kStopped;
  }
}

milliseconds Waiting::graceAfterTerm() const {
  return watch_ != nullptr ? watch_->times().graceAfterTerm : kGraceAfterTerm;
}

bool WriteWatched(int fd, std::string_view bytes, Waiting& waiting,
                  std::chrono::milliseconds stall) {
  PipeSignalHeld held;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    const int error = errno;
    if (error == EINTR) continue;
    const bool full = error == EAGAIN || error == EWOULDBLOCK;
    if (full && waiting.ForDescriptor(fd, POLLOUT, stall) == WaitEnd::kReady) continue;
    held.Note(error);
    return false;
  }
  return true;
}

int EndChild(int pid, milliseconds grace) {
  kill(-pid, SIGTERM);
  kill(pid, SIGTERM);  // should it have left its group
  int exitCode = -1;
  const steady_clock::time_point deadline = steady_clock::now() + grace;
  while ((exitCode = EndedChild(pid, false)) < 0 && steady_clock::now() < deadline) {
    Sleep(10);
  }
  kill(-pid, SIGKILL);  // what ignored SIGTERM, and what the child itself started
  if (exitCode < 0) {
    kill(pid, SIGKILL);
    exitCode = EndedChild(pid, true);
  }
  return exitCode;
}

}  // namespace scrivo
