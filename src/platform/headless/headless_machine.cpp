/*
 * Plays a scripted keyboard and records what the program does with sound and screen, without ever
 * sleeping. A KeyScript builds a byte queue and a parallel queue of pastes, which AddKeys appends
 * to the machine's own; both kinds of read then go through NextByte, which runs the idle work,
 * asks for a refill and keeps the two queues in step. Time is a counter that only the waits move
 * forward.
 */
#include "platform/headless/headless_machine.h"

#include <algorithm>

namespace scrivo {

KeyScript& KeyScript::Text(std::string_view text) {
  for (char c : text) bytes_.push_back(static_cast<std::uint8_t>(c));
  return *this;
}

KeyScript& KeyScript::Char(std::uint8_t c) {
  bytes_.push_back(c);
  return *this;
}

KeyScript& KeyScript::Key(std::uint8_t scanCode) {
  bytes_.push_back(0);
  bytes_.push_back(scanCode);
  return *this;
}

KeyScript& KeyScript::Keys(std::initializer_list<std::uint8_t> scanCodes) {
  for (auto code : scanCodes) Key(code);
  return *this;
}

KeyScript& KeyScript::Paste(std::string_view terminalBytes) {
  return Paste(ReadPastedBytes(terminalBytes, PasteEncoding::kUtf8));
}

KeyScript& KeyScript::Paste(PastedText pasted) {
  Key(scan::kPasted);
  pastes_.push_back(std::move(pasted));
  return *this;
}

KeyScript& KeyScript::Append(const KeyScript& next) {
  bytes_.insert(bytes_.end(), next.bytes_.begin(), next.bytes_.end());
  pastes_.insert(pastes_.end(), next.pastes_.begin(), next.pastes_.end());
  return *this;
}

namespace {
std::map<std::string, std::string> WithPrinter(std::map<std::string, std::string> variables,
                                               const std::string& folder) {
  // emplace leaves a SCRIVO_LPT1 that the test passed itself as it is.
  variables.emplace("SCRIVO_LPT1", folder + "/lpt1.out");
  return variables;
}
}  // namespace

HeadlessMachine::HeadlessMachine(const std::string& folder, std::vector<std::string> parameters,
                                 std::map<std::string, std::string> variables)
    : Machine(Environment(WithPrinter(std::move(variables), folder), std::move(parameters)),
              folder) {
  clock_ = ClockReading{4, 1989, 1, 5, 9, 5, 7, 0};
}

void HeadlessMachine::AddKeys(const KeyScript& script) {
  keys_.insert(keys_.end(), script.bytes().begin(), script.bytes().end());
  pastes_.insert(pastes_.end(), script.pastes().begin(), script.pastes().end());
}

std::uint8_t HeadlessMachine::ReadKey() { return NextByte(false); }

std::uint8_t HeadlessMachine::ReadKeyOrPaste() { return NextByte(true); }

void HeadlessMachine::WaitForNextKey() {
  if (keys_.empty()) {
    if (!quietAtEnd_) return;
    // Nobody will type, so the whole wait is added to the clock at once and false reports that no
    // key came, which lets work that waits for quiet run.
    WorkWhileWaiting([this](std::chrono::milliseconds wait) {
      steadyNow_ += wait;
      return false;
    });
    return;
  }
  // The key counts as arriving in time, so quiet work is put off until the steady limit: with
  // 10000 ms per key and the default 30000, it runs at the third wait after the one that started
  // the count.
  steadyNow_ += timePerKey_;
  WorkWhileWaiting([](std::chrono::milliseconds) { return true; });
}

std::uint8_t HeadlessMachine::NextByte(bool takePastes) {
  if (!takePastes) DropPastesAtFront();
  // A pair is one keystroke, so its second byte neither waits nor moves the clock.
  if (!scanCodeDue_) WaitForNextKey();
  if (keys_.empty() && refill_) {
    AddKeys(refill_());
    if (!takePastes) DropPastesAtFront();
  }
  if (keys_.empty()) throw ScriptEnded();
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  if (scanCodeDue_ && key == scan::kPasted) TakePasteAtFront(takenPaste_);
  // A 0 read as a scan code does not open another pair, hence the test of the old value first.
  scanCodeDue_ = !scanCodeDue_ && key == kExtendedKeyPrefix;
  return key;
}

// A script of raw bytes (a soak's) may hold 0 and kPasted with no paste: an empty one.
void HeadlessMachine::TakePasteAtFront(PastedText& paste) {
  paste = {};
  if (pastes_.empty()) return;
  paste = std::move(pastes_.front());
  pastes_.pop_front();
}

bool HeadlessMachine::PasteAtFront() const {
  // While a scan code is due, the front byte is the second half of a pair, and a 0 there must not
  // be taken for the start of a paste.
  return !scanCodeDue_ && keys_.size() >= 2 && keys_[0] == kExtendedKeyPrefix &&
         keys_[1] == scan::kPasted;
}

void HeadlessMachine::DropPastesAtFront() {
  while (PasteAtFront()) {
    keys_.erase(keys_.begin(), keys_.begin() + 2);
    PastedText dropped;
    TakePasteAtFront(dropped);
    ++pastesDropped_;
  }
}

bool HeadlessMachine::KeyPressed() {
  DropPastesAtFront();
  return !keys_.empty();
}

void HeadlessMachine::Tone(int hertz) { soundLog_.push_back("tone " + std::to_string(hertz)); }

void HeadlessMachine::Silence() { soundLog_.push_back("silence"); }

void HeadlessMachine::Pause(int milliseconds) {
  soundLog_.push_back("pause " + std::to_string(milliseconds));
}

void HeadlessMachine::ShowScreen() {
  // Counted before the call, so the watcher finds the present showing already included in
  // ScreensShown.
  ++screensShown_;
  if (screenWatcher_) screenWatcher_();
}

void HeadlessMachine::RunTimeError(int dosError) { throw RunTimeErrorRaised(dosError); }

int HeadlessMachine::BeepCount() const {
  // Whole entries are compared, so "tone 1500" is not counted.
  return static_cast<int>(std::count(soundLog_.begin(), soundLog_.end(), "tone 150"));
}

}  // namespace scrivo
