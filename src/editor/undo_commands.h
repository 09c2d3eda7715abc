#pragma once
// Ctrl/Z takes back the last change of the text, Alt/Y makes again what Ctrl/Z took back.
// Each puts back the text, lastLine, the cursor and the block marks as they were (and, for a
// Get or a Reset, the Current File and its format), shows the window again and ends with
// UpdateStatus; with nothing to take back or make again, it beeps.

#include "editor/editor_state.h"

namespace scrivo {

void UndoCommand(EditorState& state);
void RedoCommand(EditorState& state);

}  // namespace scrivo
