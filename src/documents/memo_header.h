#pragma once
// The memo header made at start-up from the command line's words: the date at the right
// margin, "To: ", "From: " with up to three sender lines from the settings file, and
// "Subject:", the cursor behind it.

#include "editor/editor_state.h"

namespace scrivo {

// Writes the header into the empty Document and shows it. Needs memoRecipient without its
// leading blanks and not empty.
void MemoHeader(EditorState& state);

}  // namespace scrivo
