#pragma once
// Waiting for another program or a device without being held by it. A wait that lasts
// longer than a couple of seconds is shown to the user, who can end it with Esc; a device
// can also be given a time after which it counts as not ready. A program that is stopped
// gets SIGTERM, a moment to end, then SIGKILL, with every process it started itself. The
// watch of the wait holds how long both of those times are.

#include <chrono>
#include <string_view>

namespace scrivo {

// How long a wait goes on before the user is told that it goes on and that Esc stops it.
inline constexpr std::chrono::milliseconds kPatience{2000};
// How long a stopped program has to end after SIGTERM before it gets SIGKILL.
inline constexpr std::chrono::milliseconds kGraceAfterTerm{1000};

struct WaitTimes {
  std::chrono::milliseconds patience = kPatience;
  std::chrono::milliseconds graceAfterTerm = kGraceAfterTerm;
};

// What the user sees and does while the program waits. The machine provides it.
class WaitWatch {
 public:
  virtual ~WaitWatch() = default;
  // The times of the waits it watches: the defaults above, unless set (a test of a wait sets
  // short ones).
  const WaitTimes& times() const { return times_; }
  void SetTimes(const WaitTimes& times) { times_ = times; }

  // The wait has lasted its patience: show that it goes on and that Esc stops it.
  virtual void ShowLongWait() = 0;
  // The long wait is over: what was under the notice comes back.
  virtual void EndLongWait() = 0;
  // Called often during a long wait: true once Esc has been typed.
  virtual bool StopRequested() = 0;
  // Called often during any wait, before the notice too: the machine answers what cannot
  // wait (a termination signal) here.
  virtual void Tick() {}

 private:
  WaitTimes times_;
};

// What the user sees while a long wait lasts. The screen draws it and hands it to the machine
// (Machine::SetLongWaitNotice), whose watch puts it up and takes it down.
class LongWaitNotice {
 public:
  virtual ~LongWaitNotice() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

enum class WaitEnd {
  kReady,     // the descriptor is ready, or the program ended
  kStopped,   // the user typed Esc
  kTimedOut,  // nothing moved for the time given
};

// One command's wait, which may be several in a row (the bytes out, then the program's
// end): the notice shows once the whole has lasted the watch's patience, and goes when it is
// destroyed.
class Waiting {
 public:
  // Without a watch (nullptr) nobody is told and nothing but the time limit ends a wait.
  explicit Waiting(WaitWatch* watch);
  ~Waiting();
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

  // Until `fd` is ready for `events` (POLLIN, POLLOUT), the user stops the wait, or, when
  // `stall` is positive, that long passes without the descriptor becoming ready.
  WaitEnd ForDescriptor(int fd, short events,
                        std::chrono::milliseconds stall = std::chrono::milliseconds{0});
  // Until the child `pid` ends (its exit code, or 128 + the signal, in `exitCode`) or the
  // user stops the wait; a stopped child is still running.
  WaitEnd ForExit(int pid, int& exitCode);
  // How long a program whose wait was stopped has after SIGTERM: the watch's grace, or
  // kGraceAfterTerm without a watch.
  std::chrono::milliseconds graceAfterTerm() const;

 private:
  // One slice of waiting has passed: shows the notice when it is time; false when stopped.
  bool GoOn();

  WaitWatch* watch_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastLook_;  // the last GoOn
  bool shown_ = false;
};

// Writes every byte to `fd`, which does not block (O_NONBLOCK), waiting through `waiting` when
// it takes no more; false when the write fails, the user stops it, or `stall` (when positive)
// passes without a byte taken. A reader that went away is a failure, not SIGPIPE.
bool WriteWatched(int fd, std::string_view bytes, Waiting& waiting,
                  std::chrono::milliseconds stall = std::chrono::milliseconds{0});

// Ends the child and the processes it started (its process group): SIGTERM, up to `grace`
// for it to end, then SIGKILL. Waits for it; its exit code, or 128 + the signal that ended it.
int EndChild(int pid, std::chrono::milliseconds grace = kGraceAfterTerm);

}  // namespace scrivo
