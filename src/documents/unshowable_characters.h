#pragma once
// The warning after loading a UTF-8 file that holds characters code page 437 has no glyph for.

#include "editor/editor_state.h"

namespace scrivo {

// Names currentFileName, says that its odd characters would change on a save, waits for ESC.
void ShowUnshowableCharacters(EditorState& state);

}  // namespace scrivo
