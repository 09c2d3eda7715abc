#pragma once
// The POSSIBLE ERRORS list of the last spell-check run, shown after Alt/Q and on Alt/X: the
// words walked with the highlight bar, removed, printed, found in the text, or added to the
// user dictionary.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/X: the list without a new run; a chosen word is found from line 1, in any case.
void PossibleErrorsCommand(EditorState& state);

// The popup and its key loop. spellStatus is kCompleted when a word was chosen (it is
// then in searchText) and kAbandoned when the list was left with Esc or the document is not
// checked.
void ShowPossibleErrors(EditorState& state);

// F1 in the list.
void SpellingHelp(EditorState& state);

}  // namespace scrivo
