#include "system/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace scrivo::terminal_signals {
namespace {

constexpr std::array<int, 4> kStopSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array<int, 11> kHandledSignals = {SIGHUP,  SIGTERM, SIGINT, SIGQUIT,
                                                 SIGWINCH, SIGPIPE, SIGSEGV, SIGBUS,
                                                 SIGFPE,  SIGILL,  SIGABRT};

// The state the handlers share with the program; a handler can reach nothing else.
volatile std::sig_atomic_t pendingStop = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t crashing = 0;
int wakePipe[2] = {-1, -1};
struct sigaction previous[kHandledSignals.size()];
bool installed = false;

struct TerminalReset {
  volatile std::sig_atomic_t saved = 0;
  int fd = -1;
  termios mode;
  char bytes[256];
  std::size_t length = 0;
};
TerminalReset terminalReset;
CrashRescue crashRescue = nullptr;
void* crashContext = nullptr;

void Wake() {
  if (wakePipe[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
}

void OnStop(int signalNumber) {
  if (pendingStop == 0) pendingStop = signalNumber;
  Wake();
}

void OnResize(int) {
  resized = 1;
  Wake();
}

// A write to a closed pipe then fails with EPIPE. A handler rather than SIG_IGN, because an
// ignored signal would stay ignored in the programs we start.
void OnBrokenPipe(int) {}

void GiveTerminalBack() {
  if (!terminalReset.saved) return;
  [[maybe_unused]] ssize_t ignored =
      write(terminalReset.fd, terminalReset.bytes, terminalReset.length);
  tcsetattr(terminalReset.fd, TCSANOW, &terminalReset.mode);
}

void OnCrash(int signalNumber) {
  if (crashing == 0) {
    crashing = 1;
    GiveTerminalBack();
    // Not safe in a handler, but the text may be lost otherwise; a second crash in here
    // ends the process at once, as the handler is reset.
    if (crashRescue != nullptr) crashRescue(signalNumber, crashContext);
  }
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);  // delivered with the default action when the handler returns
}

void (*HandlerFor(int signalNumber))(int) {
  if (std::find(kStopSignals.begin(), kStopSignals.end(), signalNumber) != kStopSignals.end()) {
    return OnStop;
  }
  if (signalNumber == SIGWINCH) return OnResize;
  if (signalNumber == SIGPIPE) return OnBrokenPipe;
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

}  // namespace

void Install(CrashRescue rescue, void* context) {
  OpenWakePipe();
  crashRescue = rescue;
  crashContext = context;
  if (installed) return;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const int signalNumber = kHandledSignals[i];
    struct sigaction action {};
    action.sa_handler = HandlerFor(signalNumber);
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a signal must end the input wait's poll at once.
    const bool crash = std::find(kCrashSignals.begin(), kCrashSignals.end(), signalNumber) !=
                       kCrashSignals.end();
    action.sa_flags = crash ? SA_RESETHAND : 0;
    sigaction(signalNumber, &action, &previous[i]);
  }
  installed = true;
}

void Uninstall() {
  if (!installed) return;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &previous[i], nullptr);
  }
  installed = false;
  crashRescue = nullptr;
  crashContext = nullptr;
}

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

int WakeDescriptor() { return wakePipe[0]; }

void DrainWake() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

std::string SignalName(int signalNumber) {
  struct Named {
    int number;
    const char* name;
  };
  static constexpr std::array<Named, 9> kNames = {{
      {SIGHUP, "SIGHUP"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"},
      {SIGQUIT, "SIGQUIT"}, {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},
      {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
  }};
  for (const Named& named : kNames) {
    if (named.number == signalNumber) return named.name;
  }
  return "signal " + std::to_string(signalNumber);
}

}  // namespace scrivo::terminal_signals
