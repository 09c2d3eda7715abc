#include "platform/machine.h"

namespace scrivo {

Machine::Machine(Environment environment, std::string startDirectory)
    : environment_(std::move(environment)),
      startDirectory_(std::move(startDirectory)),
      console_(*this),
      waitNotice_(*this) {}

Machine::~Machine() = default;

EmergencyCopy Machine::WriteEmergencyCopy() {
  if (!emergencyCopy_) return {};
  auto writer = std::move(emergencyCopy_);  // once only, even if writing fails again
  emergencyCopy_ = nullptr;
  return writer();
}

void Machine::RefreshEmergencySnapshot() {
  if (!snapshotFill_) return;
  SnapshotPage& draft = snapshot_.Draft();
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
