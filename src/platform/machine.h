#pragma once
// The platform: the machine the program runs on, the lowest floor. It holds the machine
// (screen grid, keyboard, speaker, clock, environment, memory pool and the ways out that
// cannot wait: the emergency copy and the snapshot a crash writes), the named DOS key codes
// (dos_keys.h), the DOS error numbers (dos_errors.h), the owned descriptor and the nameless
// file (unique_fd.h, nameless_file.h), the run of another program with its streams
// (running_program.h, on child_process.h) and the watched wait for it or for a device
// (child_watch.h: the machine watches it, the screen above draws its notice), what every way
// out undoes (exit_cleanup.h), the code page 437 table, and the two machines: the real one on
// a POSIX terminal (terminal/, the only code that may use curses or termios) and the headless
// one of the tests (headless/). It uses nothing of the program; the files, the printer and
// everything above are built on it.
//
// The editor reaches the machine only through this class; the terminal machine and the
// headless test machine each fill in the parts that differ.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/child_watch.h"
#include "platform/clock_reading.h"
#include "platform/console.h"
#include "platform/dos_keys.h"
#include "platform/emergency_snapshot.h"
#include "platform/environment.h"
#include "platform/memory_pool.h"

namespace scrivo {

// What became of the text when the program ended other than by Quit.
struct EmergencyCopy {
  bool needed = false;  // the document held text
  std::string savedAs;  // the file written; empty when no copy could be written anywhere
};

// What work that waits for the program to wait for a key has to do now.
enum class IdleNeed {
  kNothing,
  kNow,        // at once, at the start of the wait
  kWhenQuiet,  // once the keyboard has been quiet a while (IdleTimes)
};

// When work kWhenQuiet is done: once no key has come for `quiet`, or during steady typing
// at the first wait after `steady` since it was last done.
struct IdleTimes {
  std::chrono::milliseconds quiet{2000};
  std::chrono::milliseconds steady{30000};
};

// Work done only while the program waits for a key and none is waiting, never between a key
// and its answer: `need` is asked at every such wait (and must be cheap), `run` does it.
struct IdleWork {
  std::function<IdleNeed()> need;
  std::function<void()> run;
};

class Machine : public ConsoleDevices {
 public:
  // `environment` holds the variables and the command-line words; `startDirectory` is the
  // POSIX folder that is the current directory at start.
  Machine(Environment environment, std::string startDirectory);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Console& console() { return console_; }
  Environment& environment() { return environment_; }
  MemoryPool& memory() { return memory_; }
  // The POSIX folder that was the current directory at start, where the files begin.
  const std::string& startDirectory() const { return startDirectory_; }
  // The watch of a long wait for another program or a device: Esc typed stops it, the
  // signals are answered at every slice, and the notice given here shows while it lasts (none
  // until the screen gives one; nullptr takes it away).
  WaitWatch& waitWatch();
  void SetLongWaitNotice(std::unique_ptr<LongWaitNotice> notice);

  // Keyboard: a character byte, or 0 and then the scan code at the next call. ReadKey waits
  // (and shows the screen first) and drops the pastes that come before the key whole;
  // ReadKeyOrPaste gives a paste as 0 and scan::kPasted, and TakePaste then its text.
  // KeyPressed consumes nothing (but a paste waiting before the key, which it drops).
  std::uint8_t ReadKey() override = 0;
  std::uint8_t ReadKeyOrPaste() override = 0;
  PastedText TakePaste() override = 0;
  virtual bool KeyPressed() = 0;

  // Speaker. Tone sounds until Silence; Pause waits (and shows the screen first).
  void Tone(int hertz) override = 0;
  void Silence() override = 0;
  void Pause(int milliseconds) override = 0;

  // Screen. The machine shows the screen whenever the program waits (a key read, a pause);
  // ShowScreen shows it now, before a step that may take long (another program started,
  // bytes handed to a slow device), so that what the program wrote before the step is seen
  // while it works. ShowProgress is for a counter that moves during such a step: the screen
  // is shown often enough to see it move, not necessarily at every call.
  virtual void ShowScreen() {}
  virtual void ShowProgress() { ShowScreen(); }

  virtual ClockReading ReadClock() = 0;

  // Hands the text (UTF-8, LF line ends) to the terminal for its clipboard (OSC 52). Only a
  // terminal that allows it takes it, and none says whether it did.
  virtual void CopyToTerminalClipboard(std::string_view text) = 0;

  // Rows that the small-font text mode gives on this display: 43 or 50.
  int SmallFontRows() const override { return 50; }

  // An unchecked failure: the program ends at once, reporting the DOS error number.
  [[noreturn]] virtual void RunTimeError(int dosError) = 0;

  // The editor registers what must be saved when the program ends other than by Quit; it
  // writes the emergency copy and says where it went.
  void SetEmergencyCopy(std::function<EmergencyCopy()> writer) {
    emergencyCopy_ = std::move(writer);
  }
  // The editor registers how the document goes into the snapshot that the ways out which
  // cannot wait write instead (a busy program's termination signal, a crash).
  void SetEmergencySnapshot(std::function<void(SnapshotPage&)> fill) {
    snapshotFill_ = std::move(fill);
  }
  // Copies the document into the snapshot; the machine does it whenever it waits for a key.
  void RefreshEmergencySnapshot();
  const EmergencySnapshot& emergencySnapshot() const { return snapshot_; }

  // The editor registers its idle work (none: an empty one); tests set short times.
  void SetIdleWork(IdleWork work) { idleWork_ = std::move(work); }
  void SetIdleTimes(IdleTimes times) { idleTimes_ = times; }
  const IdleTimes& idleTimes() const { return idleTimes_; }

 protected:
  // A machine about to wait for a key, none waiting, calls it: the idle work is done when it
  // is due, `keyWithin(wait)` waiting at most `wait` for a key and telling whether one came.
  void WorkWhileWaiting(const std::function<bool(std::chrono::milliseconds)>& keyWithin);
  // A clock that only moves forward, for the idle times.
  virtual std::chrono::milliseconds SteadyNow() const = 0;

  // Writes the emergency copy, if one is registered.
  EmergencyCopy WriteEmergencyCopy();

 private:
  class KeyboardWaitWatch;

  Environment environment_;
  std::string startDirectory_;
  Console console_;
  MemoryPool memory_;
  std::unique_ptr<KeyboardWaitWatch> waitWatch_;
  std::function<EmergencyCopy()> emergencyCopy_;
  std::function<void(SnapshotPage&)> snapshotFill_;
  EmergencySnapshot snapshot_;
  IdleWork idleWork_;
  IdleTimes idleTimes_;
  std::optional<std::chrono::milliseconds> idleWorkDone_;  // SteadyNow of its last run
};

}  // namespace scrivo
