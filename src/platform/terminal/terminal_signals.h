#pragma once
// The signals the terminal machine answers. A termination signal is noted (and wakes the
// input wait through a pipe) so that the main loop ends the program with the document as it
// stands; a watchdog it arms ends the program from the handler, half a second later (unless
// set otherwise), when the program is too busy to answer. The crash handlers cannot wait at
// all. The ways out from a handler give the terminal back with the reset bytes saved at
// start, write the copy of the text from the emergency snapshot and report on standard
// error, without allocating.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/emergency_snapshot.h"

struct termios;

namespace scrivo::terminal_signals {

// Installs the handlers for every signal whose default action ends the program: the
// termination signals (SIGHUP, SIGTERM, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGXCPU,
// SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the real-time signals, and SIGALRM), the
// crash signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP), SIGPIPE and
// SIGXFSZ (a failed write is then an error); and SIGWINCH, SIGTSTP and SIGCONT.
void Install();
// Puts back the handlers that were there before Install.
void Uninstall();

// How long the main loop has to answer a termination signal itself (with the document as it
// stands) before the handler ends the program with the snapshot.
inline constexpr std::chrono::milliseconds kStopWatchdog{500};
// The watchdog's time (kStopWatchdog unless set; a test of it sets a short one); without a
// timer, alarm() rounds it up to whole seconds.
void SetStopWatchdog(std::chrono::milliseconds wait);

// The snapshot that the handlers write when they end the program (none: no copy).
void SetEmergencySnapshot(const EmergencySnapshot* snapshot);
// The program has written its copy and its report itself: a handler that still ends it
// says nothing more.
void NoteEndReported();

// What a crash handler writes and sets to give the terminal back: the terminal's own mode
// from before full-screen mode, and the bytes that end it. Cleared by ForgetTerminalReset.
void SaveTerminalReset(int terminalFd, const termios& mode, std::string_view resetBytes);
void ForgetTerminalReset();

// The termination signal that has come, or 0.
int PendingStop();
// True once after each change of the terminal's size.
bool TakeResize();
// True once after each SIGTSTP: the program is to stop, once the terminal is given back.
bool TakeSuspend();
// Stops the program as SIGTSTP's own action would: not at all in a process group that no
// shell could continue (an orphaned one), where the system discards the stop.
void StopAsAsked();
// True once after each SIGCONT.
bool TakeContinue();
// Becomes readable when a signal has come, so that a poll on it wakes; Drain empties it.
int WakeDescriptor();
void DrainWake();

// Install for its lifetime (or until Release), so that a failing start leaves nothing behind.
class InstalledSignals {
 public:
  InstalledSignals() { Install(); }
  ~InstalledSignals() { Release(); }
  InstalledSignals(const InstalledSignals&) = delete;
  InstalledSignals& operator=(const InstalledSignals&) = delete;
  void Release() { Uninstall(); }
};

// "SIGTERM" and so on, for the report; "signal <n>" for others.
std::string SignalName(int signalNumber);

}  // namespace scrivo::terminal_signals
