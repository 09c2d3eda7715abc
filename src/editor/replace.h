#pragma once
// Search and replace, downward from the cursor as a find goes.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/G: the REPLACE popup (editor/replace_popup.h), then each match from the cursor down,
// painted red, the cursor on it, with the question on the legend bar: Y replaces it, N skips
// it, A replaces it and every one below without asking, Esc stops. The search goes on behind
// the inserted text. A replacement that would make its line longer than the right margin is
// left and counted; the run ends with a popup of the counts. The Find text becomes
// searchText. The whole run is one change of the text, as every command's is.
void ReplaceCommand(EditorState& state);

}  // namespace scrivo
