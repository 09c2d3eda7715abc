/*
 * Builds the editor's state around one machine and connects the document to its undo history.
 */
#include "editor/editor_state.h"

namespace scrivo {

EditorState::EditorState(Machine& machine)
    : machine(machine), files(machine), fileSearch(files, machine.environment()), toolkit(machine) {
  document.ReportChangesTo(&history);
}

EditorState::~EditorState() = default;

}  // namespace scrivo
