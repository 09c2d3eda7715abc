#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

#include "platform/exit_cleanup.h"
#include "platform/terminal/signal_report.h"

namespace scrivo::terminal_signals {
namespace {

// Signals whose default action would end the program without a word; SIGALRM is one of
// them too, and also the watchdog's. The real-time signals (SIGRTMIN..SIGRTMAX, known only
// when the program runs) are more of them.
constexpr std::array kStopSignals = {
    SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals the program cannot go on after (SIGSYS: a call the system refused it; SIGTRAP: a
// breakpoint with no debugger to take it).
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr std::array kOtherSignals = {SIGALRM, SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ};
constexpr std::size_t kMostRealTimeSignals = 64;
constexpr std::size_t kMostHandled =
    kStopSignals.size() + kCrashSignals.size() + kOtherSignals.size() + kMostRealTimeSignals;

template <std::size_t N>
bool Holds(const std::array<int, N>& signals, int signalNumber) {
  return std::find(signals.begin(), signals.end(), signalNumber) != signals.end();
}

bool IsRealTime(int signalNumber) { return signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX; }

bool IsStopSignal(int signalNumber) {
  return Holds(kStopSignals, signalNumber) || IsRealTime(signalNumber);
}

// The state the handlers share with the program; a handler can reach nothing else.
volatile std::sig_atomic_t pendingStop = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t suspendAsked = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t crashing = 0;
volatile std::sig_atomic_t endReported = 0;
const EmergencySnapshot* snapshot = nullptr;
volatile std::sig_atomic_t watchdogMs = static_cast<int>(kStopWatchdog.count());
timer_t watchdog{};
bool haveWatchdog = false;  // else alarm(), to the whole second
int wakePipe[2] = {-1, -1};
// The signals answered, filled at Install, and what was there before.
std::array<int, kMostHandled> handled{};
std::size_t handledCount = 0;
struct sigaction previous[kMostHandled];
bool installed = false;

struct TerminalReset {
  volatile std::sig_atomic_t saved = 0;
  int fd = -1;
  termios mode;
  char bytes[256];
  std::size_t length = 0;
};
TerminalReset terminalReset;

void Wake() {
  if (wakePipe[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
}

// timer_settime and alarm may be called in a handler.
void ArmWatchdog() {
  const int ms = watchdogMs;
  if (!haveWatchdog) {
    alarm(static_cast<unsigned>((ms + 999) / 1000));
    return;
  }
  itimerspec once{};
  once.it_value.tv_sec = ms / 1000;
  once.it_value.tv_nsec = static_cast<long>(ms % 1000) * 1'000'000;
  timer_settime(watchdog, 0, &once, nullptr);
}

void CreateWatchdog() {
  if (haveWatchdog) return;
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  haveWatchdog = timer_create(CLOCK_MONOTONIC, &event, &watchdog) == 0;
}

void DeleteWatchdog() {
  alarm(0);
  if (!haveWatchdog) return;
  timer_delete(watchdog);
  haveWatchdog = false;
}

void OnStop(int signalNumber) {
  if (pendingStop == 0) {
    pendingStop = signalNumber;
    ArmWatchdog();
  }
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

// A stop asked for (kill -TSTP) waits for the main loop, which first gives the terminal back;
// stopped at once, the program would leave the shell a terminal in full-screen raw mode.
void OnSuspend(int) {
  suspendAsked = 1;
  Wake();
}

// Continued after any stop, including a SIGSTOP that could not be answered: the terminal may
// have been set back by the shell meanwhile, and its screen written over.
void OnContinue(int) {
  continued = 1;
  Wake();
}

// A write to a closed pipe then fails with EPIPE, and one past the file-size limit with
// EFBIG, so the failure takes the program's own path. A handler rather than SIG_IGN, because
// an ignored signal would stay ignored in the programs we start.
void OnFailedWrite(int) {}

void GiveTerminalBack() {
  if (!terminalReset.saved) return;
  [[maybe_unused]] ssize_t ignored =
      write(terminalReset.fd, terminalReset.bytes, terminalReset.length);
  tcsetattr(terminalReset.fd, TCSANOW, &terminalReset.mode);
}

// The report and the copy from the snapshot, with nothing but write(2) and open(2).
void ReportEnd(int signalNumber) {
  const SnapshotPage* page = snapshot != nullptr ? snapshot->Current() : nullptr;
  WriteSignalReport(STDERR_FILENO, signalNumber, page);
}

// The main loop did not answer the termination signal in time: the handler ends the program.
[[noreturn]] void EndInHandler(int signalNumber) {
  exit_cleanup::EndEverything();
  GiveTerminalBack();
  if (endReported == 0) ReportEnd(signalNumber);
  _exit(128 + signalNumber);
}

void OnAlarm(int signalNumber) {
  if (pendingStop != 0) EndInHandler(pendingStop);
  OnStop(signalNumber);
}

void OnCrash(int signalNumber) {
  if (crashing == 0) {
    crashing = 1;
    exit_cleanup::EndEverything();
    GiveTerminalBack();
    if (endReported == 0) ReportEnd(signalNumber);
  }
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);  // delivered with the default action when the handler returns
}

void (*HandlerFor(int signalNumber))(int) {
  if (IsStopSignal(signalNumber)) return OnStop;
  if (signalNumber == SIGALRM) return OnAlarm;
  if (signalNumber == SIGWINCH) return OnResize;
  if (signalNumber == SIGTSTP) return OnSuspend;
  if (signalNumber == SIGCONT) return OnContinue;
  if (signalNumber == SIGPIPE || signalNumber == SIGXFSZ) return OnFailedWrite;
  return OnCrash;
}

void OpenWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe(wakePipe) != 0) return;
  for (int fd : wakePipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

void ListHandledSignals() {
  handledCount = 0;
  const auto add = [](int signalNumber) { handled[handledCount++] = signalNumber; };
  for (int signalNumber : kStopSignals) add(signalNumber);
  for (int signalNumber : kCrashSignals) add(signalNumber);
  for (int signalNumber : kOtherSignals) add(signalNumber);
  for (int signalNumber = SIGRTMIN;
       signalNumber <= SIGRTMAX && handledCount < handled.size(); ++signalNumber) {
    add(signalNumber);
  }
}

// A handler that ends the program is not entered again by another stop; a crash inside it
// still ends it.
void BlockStopsIn(sigset_t& mask) {
  sigemptyset(&mask);
  for (std::size_t i = 0; i < handledCount; ++i) {
    if (IsStopSignal(handled[i])) sigaddset(&mask, handled[i]);
  }
  sigaddset(&mask, SIGALRM);
}

}  // namespace

void Install() {
  OpenWakePipe();
  if (installed) return;
  CreateWatchdog();
  ListHandledSignals();
  for (std::size_t i = 0; i < handledCount; ++i) {
    const int signalNumber = handled[i];
    struct sigaction action {};
    action.sa_handler = HandlerFor(signalNumber);
    BlockStopsIn(action.sa_mask);
    // No SA_RESTART: a signal must end the input wait's poll at once.
    action.sa_flags = Holds(kCrashSignals, signalNumber) ? SA_RESETHAND : 0;
    sigaction(signalNumber, &action, &previous[i]);
  }
  installed = true;
}

void Uninstall() {
  if (!installed) return;
  DeleteWatchdog();  // no watchdog outlives its handler
  for (std::size_t i = 0; i < handledCount; ++i) sigaction(handled[i], &previous[i], nullptr);
  installed = false;
  snapshot = nullptr;
}

void SetEmergencySnapshot(const EmergencySnapshot* published) { snapshot = published; }

void SetStopWatchdog(std::chrono::milliseconds wait) {
  watchdogMs = static_cast<int>(std::clamp<long long>(wait.count(), 1, 60'000));
}

void NoteEndReported() { endReported = 1; }

void SaveTerminalReset(int terminalFd, const termios& mode, std::string_view resetBytes) {
  terminalReset.saved = 0;  // never half-written while a handler may look
  terminalReset.fd = terminalFd;
  terminalReset.mode = mode;
  terminalReset.length = std::min(resetBytes.size(), sizeof terminalReset.bytes);
  std::memcpy(terminalReset.bytes, resetBytes.data(), terminalReset.length);
  terminalReset.saved = 1;
}

void ForgetTerminalReset() { terminalReset.saved = 0; }

int PendingStop() { return pendingStop; }

bool TakeResize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

bool TakeSuspend() {
  if (suspendAsked == 0) return false;
  suspendAsked = 0;
  return true;
}

void StopAsAsked() {
  struct sigaction own {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &own);
  std::raise(SIGTSTP);  // an unblocked signal raised is delivered before raise returns
  sigaction(SIGTSTP, &own, nullptr);
}

bool TakeContinue() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

int WakeDescriptor() { return wakePipe[0]; }

void DrainWake() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

std::string SignalName(int signalNumber) {
  if (const char* name = KnownSignalName(signalNumber)) return name;
  return "signal " + std::to_string(signalNumber);
}

}  // namespace scrivo::terminal_signals
