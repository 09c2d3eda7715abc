#pragma once
// F5 "PRINT": the whole document to LPT1, after the alignment prompt or the font menu.

#include "editor/editor_state.h"

namespace scrivo {

// Lets the user confirm the paper or compose the printer set-up, then sends the set-up
// string and every line 1..lastLine; nothing of the document changes.
void PrintCommand(EditorState& state);

}  // namespace scrivo
