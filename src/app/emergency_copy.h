#pragma once
// When the program ends other than by Quit, the document is written beside the Current
// File's name so that nothing typed is lost.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

// The last line that holds text, 0 when none does. It may lie past lastLine (PgDn lowers
// lastLine below a line with text), and that line must not be lost either.
int LastLineWithText(const Document& document);

// Writes lines 1..lastLine in the document format to a new file "<name>.save" in the current
// directory ("scrivo.save" without a name; ".save.1", ".save.2" ... when taken), else in the
// home folder, else in the temporary folder. Nothing is needed for a document without text.
EmergencyCopy WriteEmergencyCopy(EditorState& state);

// Puts lines 1..lastLine (and any text below) into the snapshot, with the copy's name and
// the folders to try: the current one, the home folder, the temporary folder. An empty
// document leaves the page empty.
void FillEmergencySnapshot(EditorState& state, SnapshotPage& page);

// Makes the machine call WriteEmergencyCopy on an abnormal end, and keep the snapshot that
// the ways out which cannot wait write instead.
void RegisterEmergencyCopy(EditorState& state);

}  // namespace scrivo
