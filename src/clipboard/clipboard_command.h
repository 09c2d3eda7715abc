#pragma once
// The clipboard family: Alt/W puts the marked block, or the whole document when no block is
// marked, on the system clipboard, through the terminal (clipboard_code.h of the terminal
// machine) and the desktop's clipboard program where there is one (clipboard_tools.h). It
// uses the editor and the floors below it.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/W: the lines in UTF-8 with LF line ends and no trailing blanks (clipboard_text.h), to
// the terminal and to the desktop's clipboard; a popup says how many lines went where. With
// nothing to copy (an empty document and no block), a Beep. The text does not change.
void CopyToClipboard(EditorState& state);

}  // namespace scrivo
