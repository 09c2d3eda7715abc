#include "platform/machine.h"

namespace scrivo {

Machine::Machine(Environment environment, const std::string& startDirectory)
    : environment_(std::move(environment)),
      console_(*this),
      files_(startDirectory, [this](int error) { RunTimeError(error); }),
      waitNotice_(*this),
      printer_(std::make_unique<Printer>(environment_.Variable("SCRIVO_LPT1"),
                                         environment_.Variable("SCRIVO_PRINT"),
                                         environment_.Variable("PAPERSIZE"))),
      programs_(files_) {
  // A started program writes on the screen the way the editor does, so its messages stay in
  // the grid where the editor's next texts follow them.
  programs_.SetOutputSink([this](std::string_view text) { console_.WriteText(text); });
  programs_.SetWatch(&waitNotice_);
  printer_->SetWatch(&waitNotice_);
}

// A job still open is ended without the watch: the keyboard is gone with the machine.
Machine::~Machine() { printer_->SetWatch(nullptr); }

void Machine::SetPrinter(std::unique_ptr<Printer> printer) {
  printer_ = std::move(printer);
  printer_->SetWatch(&waitNotice_);
}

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

}  // namespace scrivo
