#pragma once
// Finding searchText in the document, downward from the cursor.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/S: the SEARCH popup, which reads searchText. It does not search.
void SearchCommand(EditorState& state);

// Alt/F (caseBlind false) and Alt/N (true): finds searchText from the cursor down, repaints the
// match in red and leaves the cursor just behind it; a Beep when nothing is found. Case-blind
// finding folds only the letters a to z. An empty searchText is found at once at the cursor.
// The spelling checker calls it after setting searchText.
void FindText(EditorState& state, bool caseBlind);

// Repaints `length` characters of the current line from the cursor in red, as a find shows
// its match, until the row is drawn again.
void PaintMatch(EditorState& state, int length);

}  // namespace scrivo
