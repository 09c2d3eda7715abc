#include "platform/machine.h"

namespace scrivo {

class Machine::KeyboardWaitWatch final : public WaitWatch {
 public:
  explicit KeyboardWaitWatch(Machine& machine) : machine_(machine) {}

  void SetNotice(std::unique_ptr<LongWaitNotice> notice) { notice_ = std::move(notice); }

  void ShowLongWait() override {
    if (notice_ != nullptr) notice_->Show();
  }
  void EndLongWait() override {
    if (notice_ != nullptr) notice_->Hide();
  }
  // The other keys typed during the wait are dropped with their scan codes, so that none is
  // taken as an answer after it.
  bool StopRequested() override {
    while (machine_.KeyPressed()) {
      const std::uint8_t key = machine_.ReadKey();
      if (key == kExtendedKeyPrefix) {
        machine_.ReadKey();
      } else if (key == ctrl::kEscape) {
        return true;
      }
    }
    return false;
  }
  // The terminal machine answers a termination signal or a resize whenever it looks at the
  // keyboard.
  void Tick() override { machine_.KeyPressed(); }

 private:
  Machine& machine_;
  std::unique_ptr<LongWaitNotice> notice_;
};

Machine::Machine(Environment environment, std::string startDirectory)
    : environment_(std::move(environment)),
      startDirectory_(std::move(startDirectory)),
      console_(*this),
      waitWatch_(std::make_unique<KeyboardWaitWatch>(*this)) {}

Machine::~Machine() = default;

WaitWatch& Machine::waitWatch() { return *waitWatch_; }

void Machine::SetLongWaitNotice(std::unique_ptr<LongWaitNotice> notice) {
  waitWatch_->SetNotice(std::move(notice));
}

EmergencyCopy Machine::WriteEmergencyCopy() {
  if (!emergencyCopy_) return {};
  auto writer = std::move(emergencyCopy_);  // once only, even if writing fails again
  // A moved-from std::function has an unspecified state, so it is emptied explicitly for the check
  // above.
  emergencyCopy_ = nullptr;
  return writer();
}

void Machine::RefreshEmergencySnapshot() {
  if (!snapshotFill_) return;
  SnapshotPage& draft = snapshot_.Draft();
  // The draft may still hold an earlier page.
  draft.Clear();
  snapshotFill_(draft);
  snapshot_.Publish();
}

void Machine::WorkWhileWaiting(
    const std::function<bool(std::chrono::milliseconds)>& keyWithin) {
  if (!idleWork_.need) return;
  const IdleNeed need = idleWork_.need();
  if (need == IdleNeed::kNothing) {
    idleWorkDone_.reset();
    return;
  }
  // Typing that never pauses still gets its work done, once every `steady`, counted from the
  // first wait that had work to do.
  if (!idleWorkDone_) idleWorkDone_ = SteadyNow();
  const bool steadyDue = SteadyNow() - *idleWorkDone_ >= idleTimes_.steady;
  if (need == IdleNeed::kWhenQuiet && !steadyDue && keyWithin(idleTimes_.quiet)) return;
  idleWork_.run();
  idleWorkDone_ = SteadyNow();
}

}  // namespace scrivo
