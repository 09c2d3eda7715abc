#pragma once
// The automatic word wrap at the right margin.

#include "editor/editor_state.h"

namespace scrivo {

// The wrap after a character was typed at the margin (cursorColumn is past it): the last
// word of the line moves to a new next line, the cursor behind it.
void WrapAtMargin(EditorState& state);

}  // namespace scrivo
