#pragma once
// At start-up: a recovery copy that an earlier run of the program left for the document
// being opened (or, at a start without a file, for a document without a name) is offered,
// and one that another running Scrivo keeps for the same file is named instead.

#include "app/recovery_copy.h"
#include "editor/editor_state.h"

namespace scrivo {

// Says that another Scrivo is editing the document's file, when one keeps a copy of it; else
// offers the newest copy of a process that no longer runs, when it is newer than the file.
// Taken (Y), its text becomes the document, unsaved, under the document's name; left (N), it
// stays for the next start.
void OfferRecoveredCopy(EditorState& state, RecoveryCopy& recovery);

}  // namespace scrivo
