#pragma once
// Ctrl/P: shows the current folder, changes to the one typed when it exists, and shows the
// folder then in force. Saves, gets, listings and work files follow the new folder.

#include "editor/editor_state.h"

namespace scrivo {

void PathCommand(EditorState& state);

}  // namespace scrivo
