#pragma once
// F7: the paragraph around the cursor reflowed to the right margin.

#include "editor/editor_state.h"

namespace scrivo {

// Splits the paragraph's long lines at word boundaries and fills every line with the words of
// the lines below that fit, walking the cursor through the paragraph with the ordinary editing
// keys. Ends with UpdateStatus and a Beep; stops with the buffer-limit warning (kind 3) when the
// document reaches line 498.
void ReformatParagraph(EditorState& state);

}  // namespace scrivo
