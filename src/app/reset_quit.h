#pragma once
// F9 empties the document and F10 ends the program, each after a confirmation.

#include "editor/editor_state.h"

namespace scrivo {

void ResetCommand(EditorState& state);
void QuitCommand(EditorState& state);

}  // namespace scrivo
