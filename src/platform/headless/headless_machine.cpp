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
  // Two bytes make one key, so Key(59) queues 0 and 59 and takes two ReadKey calls to consume.
  bytes_.push_back(0);
  bytes_.push_back(scanCode);
  return *this;
}

KeyScript& KeyScript::Keys(std::initializer_list<std::uint8_t> scanCodes) {
  for (auto code : scanCodes) Key(code);
  return *this;
}

namespace {
std::map<std::string, std::string> WithPrinter(std::map<std::string, std::string> variables,
                                               const std::string& folder) {
  // emplace leaves a SCRIVO_LPT1 that the caller already supplied unchanged.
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
}

std::uint8_t HeadlessMachine::ReadKey() {
  // The refill is asked once per call and only on an empty queue; if it adds nothing, the next
  // check throws.
  if (keys_.empty() && refill_) AddKeys(refill_());
  if (keys_.empty()) throw ScriptEnded();
  std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

bool HeadlessMachine::KeyPressed() { return !keys_.empty(); }

void HeadlessMachine::Tone(int hertz) { soundLog_.push_back("tone " + std::to_string(hertz)); }

void HeadlessMachine::Silence() { soundLog_.push_back("silence"); }

void HeadlessMachine::Pause(int milliseconds) {
  soundLog_.push_back("pause " + std::to_string(milliseconds));
}

void HeadlessMachine::ShowScreen() {
  ++screensShown_;
  if (screenWatcher_) screenWatcher_();
}

void HeadlessMachine::RunTimeError(int dosError) { throw RunTimeErrorRaised(dosError); }

int HeadlessMachine::BeepCount() const {
  // Matches the exact text that Tone writes, so changing that format would make the count zero.
  return static_cast<int>(std::count(soundLog_.begin(), soundLog_.end(), "tone 150"));
}

}  // namespace scrivo
