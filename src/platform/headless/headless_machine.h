#pragma once
// The test machine: keys come from a script, the clock is set by the test, tones and pauses
// go to a log (a pause does not sleep), files live in a temporary folder, and the screen grid
// is read cell by cell. The keys of a script come one after another, a set time apart; when
// the script runs out, the keyboard stays quiet for as long as the idle work asks (and then
// ReadKey throws ScriptEnded, unless a refill gives more keys).

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_keys.h"
#include "platform/machine.h"

namespace scrivo {

// Thrown by ReadKey when the script has no key left.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// Thrown by RunTimeError: the program would have ended with this DOS error number.
struct RunTimeErrorRaised : std::runtime_error {
  explicit RunTimeErrorRaised(int code)
      : std::runtime_error("run-time error " + std::to_string(code)), dosError(code) {}
  int dosError;
};

// A script of keys as the keyboard gives them: character bytes, and 0 + scan code pairs; and
// pastes, as the terminal sends their bytes between its paste marks.
class KeyScript {
 public:
  KeyScript& Text(std::string_view text);
  KeyScript& Char(std::uint8_t c);
  KeyScript& Key(std::uint8_t scanCode);
  KeyScript& Keys(std::initializer_list<std::uint8_t> scanCodes);
  // A paste of UTF-8 `terminalBytes`, which comes as 0 and scan::kPasted.
  KeyScript& Paste(std::string_view terminalBytes);
  // A paste as the terminal's read loop has read it.
  KeyScript& Paste(PastedText pasted);
  // The keys and pastes of `next` after these.
  KeyScript& Append(const KeyScript& next);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::vector<PastedText>& pastes() const { return pastes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::vector<PastedText> pastes_;
};

class HeadlessMachine final : public Machine {
 public:
  // `folder` is the temporary folder that is the current directory; `parameters` the command
  // line words. PATH is empty unless set; LPT1 output goes to "lpt1.out" in the folder.
  explicit HeadlessMachine(const std::string& folder, std::vector<std::string> parameters = {},
                           std::map<std::string, std::string> variables = {});

  void AddKeys(const KeyScript& script);
  // Asked for more keys whenever a command reads past the end of the script; when it gives
  // none, ReadKey throws ScriptEnded as without it. KeyPressed does not ask it.
  void SetRefill(std::function<KeyScript()> refill) { refill_ = std::move(refill); }
  std::size_t KeysLeft() const { return keys_.size(); }

  std::uint8_t ReadKey() override;
  std::uint8_t ReadKeyOrPaste() override;
  PastedText TakePaste() override { return std::move(takenPaste_); }
  bool KeyPressed() override;
  // Pastes dropped whole by a reader that takes none.
  int PastesDropped() const { return pastesDropped_; }
  void Tone(int hertz) override;
  void Silence() override;
  void Pause(int milliseconds) override;
  // Counted, and handed to the watcher, which sees the screen as the terminal would show it.
  void ShowScreen() override;
  void ShowProgress() override { ShowScreen(); }
  ClockReading ReadClock() override { return clock_; }
  void CopyToTerminalClipboard(std::string_view text) override {
    terminalClipboard_.emplace_back(text);
  }
  int SmallFontRows() const override { return smallFontRows_; }
  [[noreturn]] void RunTimeError(int dosError) override;

  void SetClock(const ClockReading& reading) { clock_ = reading; }
  // How far the steady clock moves before each key of the script (none unless set).
  void SetTimePerKey(std::chrono::milliseconds time) { timePerKey_ = time; }
  // Whether the keyboard stays quiet at the end of the script before it ends (it does
  // unless set otherwise): a script that ends without it is cut off in mid-typing.
  void SetQuietAtScriptEnd(bool quiet) { quietAtEnd_ = quiet; }
  // Every text handed to the terminal's clipboard, in order.
  const std::vector<std::string>& terminalClipboard() const { return terminalClipboard_; }
  void SetSmallFontRows(int rows) { smallFontRows_ = rows; }
  // Called at every ShowScreen and ShowProgress, while the program stands where it asked.
  void SetScreenWatcher(std::function<void()> watcher) { screenWatcher_ = std::move(watcher); }
  int ScreensShown() const { return screensShown_; }
  // "tone 150", "pause 50", "silence", in order.
  const std::vector<std::string>& soundLog() const { return soundLog_; }
  void ClearSoundLog() { soundLog_.clear(); }
  // How many Beeps (150 Hz tones) the log holds.
  int BeepCount() const;
  // Runs the registered emergency writer, as a hangup would; returns the name it wrote.
  EmergencyCopy SimulateHangup() { return WriteEmergencyCopy(); }

  // Screen reading helpers.
  std::string Row(int row) const { return console().RowText(row); }
  std::string Text(int column, int row, int length) const {
    return console().RowText(row, column, column + length - 1);
  }
  std::uint8_t Attribute(int column, int row) const { return console().AttributeAt(column, row); }
  const Console& console() const { return const_cast<HeadlessMachine*>(this)->Machine::console(); }
  using Machine::console;

 private:
  // The next byte, the pastes at the front dropped unless `takePastes`.
  std::uint8_t NextByte(bool takePastes);
  std::chrono::milliseconds SteadyNow() const override { return steadyNow_; }
  // The wait before a key, or the quiet at the end of the script.
  void WaitForNextKey();
  bool PasteAtFront() const;
  void TakePasteAtFront(PastedText& paste);
  void DropPastesAtFront();

  std::deque<std::uint8_t> keys_;
  std::deque<PastedText> pastes_;  // one for each 0, kPasted in keys_
  PastedText takenPaste_;
  bool scanCodeDue_ = false;  // a 0 was read: the byte after it goes with it
  int pastesDropped_ = 0;
  std::function<KeyScript()> refill_;
  std::function<void()> screenWatcher_;
  int screensShown_ = 0;
  std::vector<std::string> soundLog_;
  std::vector<std::string> terminalClipboard_;
  ClockReading clock_;
  int smallFontRows_ = 50;
  std::chrono::milliseconds steadyNow_{0};
  std::chrono::milliseconds timePerKey_{0};
  bool quietAtEnd_ = true;
};

}  // namespace scrivo
