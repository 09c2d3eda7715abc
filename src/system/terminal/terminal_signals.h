#pragma once
// The signals the terminal machine answers. Their handlers only note what came (and wake the
// input wait through a pipe), except the crash handlers, which cannot wait: they give the
// terminal back with the reset bytes saved at start, let the machine rescue the text, and
// end the process by the signal's default action.

#include <string>
#include <string_view>

struct termios;

namespace scrivo::terminal_signals {

// Called from a crash handler, after the terminal is given back.
using CrashRescue = void (*)(int signalNumber, void* context);

// Installs the handlers for SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGWINCH, SIGPIPE and the crash
// signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT).
void Install(CrashRescue rescue, void* context);
// Puts back the handlers that were there before Install.
void Uninstall();

// What a crash handler writes and sets to give the terminal back: the terminal's own mode
// from before full-screen mode, and the bytes that end it. Cleared by ForgetTerminalReset.
void SaveTerminalReset(int terminalFd, const termios& mode, std::string_view resetBytes);
void ForgetTerminalReset();

// The termination signal (SIGHUP, SIGTERM, SIGINT or SIGQUIT) that has come, or 0.
int PendingStop();
// True once after each change of the terminal's size.
bool TakeResize();
// Becomes readable when a signal has come, so that a poll on it wakes; Drain empties it.
int WakeDescriptor();
void DrainWake();

// Install for its lifetime (or until Release), so that a failing start leaves nothing behind.
class InstalledSignals {
 public:
  InstalledSignals(CrashRescue rescue, void* context) { Install(rescue, context); }
  ~InstalledSignals() { Release(); }
  InstalledSignals(const InstalledSignals&) = delete;
  InstalledSignals& operator=(const InstalledSignals&) = delete;
  void Release() { Uninstall(); }
};

// "SIGTERM" and so on, for the report; "signal <n>" for others.
std::string SignalName(int signalNumber);

}  // namespace scrivo::terminal_signals
