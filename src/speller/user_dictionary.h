#pragma once
// U in the possible-errors list: the words left on the list join the user dictionary
// "scuser.dic", after a confirmation. The words go to "scuser.upd"; the old dictionary is
// kept as "scuser.di$" while the new one is written beside it under a temporary name and then
// put in its place, so the dictionary is at every moment either the complete old or the
// complete new one, and a backup left by an update that did not finish is merged, not lost.

#include "editor/editor_state.h"

namespace scrivo {

// The SCUSER DICTIONARY UPDATE popup; the list's words and count stay as they are.
void UpdateUserDictionary(EditorState& state);

// Merges "scuser.upd" (written and closed) into the user dictionary, inside the popup.
void MergeUserDictionary(EditorState& state);

}  // namespace scrivo
