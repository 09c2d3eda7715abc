#pragma once
// The real machine: the program on a POSIX terminal. The screen grid is shown in the codes of
// the terminal database whenever the program waits, keys are decoded from the terminal's
// bytes, the speaker is the terminal bell, and every way out, a crash or a signal included,
// gives the terminal back.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/tty_reader.h"

namespace scrivo {

class TerminalMachine final : public Machine, private TtyEvents {
 public:
  // Puts the terminal into full-screen mode. Throws std::runtime_error when standard input
  // and output are no terminal that the database can drive. ESCDELAY (milliseconds) in
  // `environment` sets how long a lone Esc waits to be told from the start of a sequence.
  // For the tests of the whole program, SCRIVO_TEST_PATIENCE_MS sets how long a wait for
  // another program or a device goes on before its notice shows (at most kPatience), and
  // SCRIVO_TEST_PASTE_END_MS how long a paste whose end mark does not come waits for its next
  // byte (at most the 1 s it is).
  TerminalMachine(Environment environment, const std::string& startDirectory);
  ~TerminalMachine() override;

  // Gives the terminal back exactly as it was. Idempotent; the destructor calls it.
  void Shutdown();
  // The program ends other than by Quit: gives the terminal back, writes the emergency copy,
  // reports "scrivo: <why>" (and where the text was saved) on standard error, and exits with
  // `exitCode`.
  [[noreturn]] void EndAbnormally(const std::string& why, int exitCode);

  // How long the main loop has to answer a termination signal before the signal's handler
  // ends the program (terminal_signals::kStopWatchdog unless set).
  void SetStopWatchdog(std::chrono::milliseconds wait) { terminal_signals::SetStopWatchdog(wait); }

  // Sends the cells that changed since the last show and places the cursor.
  void Show();

  std::uint8_t ReadKey() override { return ReadInput(false); }
  std::uint8_t ReadKeyOrPaste() override { return ReadInput(true); }
  PastedText TakePaste() override { return input_.TakePaste(); }
  bool KeyPressed() override;
  void Tone(int hertz) override;
  void Silence() override;
  void Pause(int milliseconds) override;
  void ShowScreen() override;
  void ShowProgress() override;
  ClockReading ReadClock() override;
  void CopyToTerminalClipboard(std::string_view text) override;
  // 50 when the terminal has the rows for it, else 43.
  int SmallFontRows() const override;
  [[noreturn]] void RunTimeError(int dosError) override;
  // Ends the program as a run-time error does, for a failure no DOS error number describes
  // (an exception that escaped the editor).
  [[noreturn]] void EndAfterFailure(std::string_view what);

 private:
  std::uint8_t ReadInput(bool takePastes);
  std::chrono::milliseconds SteadyNow() const override;
  void DropKeyTypedBlind(std::uint8_t key);
  void Resized() override;
  void Suspended() override;
  void Continued() override;
  [[noreturn]] void Stopped(int signalNumber) override;
  [[noreturn]] void HungUp() override;

  terminal_signals::InstalledSignals signals_;  // before full-screen mode, so that a crash
                                                // from then on gives the terminal back
  TerminalRenderer renderer_;
  TtyReader reader_;
  TerminalInput input_;
  // When the renderer asked the terminal its keyboard question, at the start.
  std::chrono::steady_clock::time_point questionAsked_ = std::chrono::steady_clock::now();
  bool sounding_ = false;  // a Tone since the last Silence has rung the bell
  long long lastProgressShownMs_ = 0;  // monotonic clock
  bool scanCodeDue_ = false;  // ReadKey gave 0; the extended key's scan code comes next
  time_t localSecond_ = -1;   // the second localTime_ was worked out for
  std::tm localTime_{};
};

}  // namespace scrivo
