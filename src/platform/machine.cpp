/*
 * Builds the parts that machines share and runs the registered callbacks that save the document.
 */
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

}  // namespace scrivo
