#include "editor/editor_state.h"

namespace scrivo {

EditorState::EditorState(Machine& machine, PageDrawer& pageDrawer)
    : machine(machine),
      files(machine),
      programs(files),
      printerDevice(machine.environment().Variable("SCRIVO_LPT1"),
                    machine.environment().Variable("SCRIVO_PRINT"),
                    machine.environment().Variable("PAPERSIZE"), &pageDrawer),
      fileSearch(files, machine.environment()),
      toolkit(machine) {
  // A started program writes on the screen the way the editor does, so its messages stay in
  // the grid where the editor's next texts follow them.
  programs.SetOutputSink([&machine](std::string_view text) { machine.console().WriteText(text); });
  programs.SetWatch(&machine.waitWatch());
  printerDevice.SetWatch(&machine.waitWatch());
  document.ReportChangesTo(&history);
}

// A job still open is ended without the watch: the program has given the terminal back.
EditorState::~EditorState() { printerDevice.SetWatch(nullptr); }

}  // namespace scrivo
