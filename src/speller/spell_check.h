#pragma once
// Alt/Q: the spell-check run. The document goes to the work file "scvtemp.spl", its distinct
// words into a sorted table, the table through one forward merge with "scspell.DIC" and then,
// when there is one, "scuser.dic"; the words found in neither go to "scvtemp.mis" (one per
// line, then the byte 0x1A) and from there into possibleErrors.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/Q: the whole command, from the SPELL CHECKER popup to the list and the find of the
// chosen word.
void SpellCheckCommand(EditorState& state);

// Reads "scvtemp.spl" (and erases it), writes "scvtemp.mis" and leaves it on the disk.
// Inside the SPELL CHECKER popup; spellStatus is kAbandoned when the run was abandoned.
void CheckSpelling(EditorState& state);

// Reads "scvtemp.mis" into possibleErrors (the first 300 words), erases it, and marks the
// document checked. False when there was no result file.
bool LoadPossibleErrors(EditorState& state);

// The message that abandons a run for want of memory.
void ShowNoMemory(EditorState& state);

}  // namespace scrivo
