#pragma once
// Everything the program knows of the outside world: screen, keyboard, speaker, clock, files,
// environment, programs, printer and memory. The editor reaches it only through this class;
// the terminal machine and the headless test machine each fill in the parts that differ.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock_reading.h"
#include "platform/console.h"
#include "files/dos_files.h"
#include "platform/emergency_snapshot.h"
#include "platform/environment.h"
#include "platform/memory_pool.h"
#include "printer/printer.h"
#include "files/programs.h"
#include "platform/wait_notice.h"

namespace scrivo {

// What became of the text when the program ended other than by Quit.
struct EmergencyCopy {
  bool needed = false;  // the document held text
  std::string savedAs;  // the file written; empty when no copy could be written anywhere
};

inline constexpr std::uint8_t kExtendedKeyPrefix = 0;

class Machine {
 public:
  // `environment` holds the variables and the command-line words; `startDirectory` is the
  // POSIX folder that is the current directory at start.
  Machine(Environment environment, const std::string& startDirectory);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Console& console() { return console_; }
  DosFiles& files() { return files_; }
  Environment& environment() { return environment_; }
  MemoryPool& memory() { return memory_; }
  Printer& printer() { return *printer_; }
  Programs& programs() { return programs_; }

  // Keyboard: a character byte, or 0 and then the scan code at the next call. ReadKey waits
  // (and shows the screen first); KeyPressed consumes nothing.
  virtual std::uint8_t ReadKey() = 0;
  virtual bool KeyPressed() = 0;

  // Speaker. Tone sounds until Silence; Pause waits (and shows the screen first).
  virtual void Tone(int hertz) = 0;
  virtual void Silence() = 0;
  virtual void Pause(int milliseconds) = 0;

  // Screen. The machine shows the screen whenever the program waits (a key read, a pause);
  // ShowScreen shows it now, before a step that may take long (another program started,
  // bytes handed to a slow device), so that what the program wrote before the step is seen
  // while it works. ShowProgress is for a counter that moves during such a step: the screen
  // is shown often enough to see it move, not necessarily at every call.
  virtual void ShowScreen() {}
  virtual void ShowProgress() { ShowScreen(); }

  virtual ClockReading ReadClock() = 0;

  // Rows that the small-font text mode gives on this display: 43 or 50.
  virtual int SmallFontRows() const { return 50; }
  // The BIOS equipment word's initial video mode says a monochrome display.
  virtual bool MonochromeDisplay() const { return false; }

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

 protected:
  // Writes the emergency copy, if one is registered.
  EmergencyCopy WriteEmergencyCopy();
  // Replaces the printer, for a machine whose LPT1 goes somewhere else.
  void SetPrinter(std::unique_ptr<Printer> printer);

 private:
  Environment environment_;
  Console console_;
  DosFiles files_;
  MemoryPool memory_;
  WaitNotice waitNotice_;  // before the printer, which may still wait as it goes
  std::unique_ptr<Printer> printer_;
  Programs programs_;
  std::function<EmergencyCopy()> emergencyCopy_;
  std::function<void(SnapshotPage&)> snapshotFill_;
  EmergencySnapshot snapshot_;
};

}  // namespace scrivo
