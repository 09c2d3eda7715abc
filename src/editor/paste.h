#pragma once
// A paste typed into the document: text, never keys, typed by the typing rules.

#include "editor/editor_state.h"
#include "platform/pasted_text.h"

namespace scrivo {

// Types the paste at the cursor as the keyboard would type its characters (insert or
// overtype, the word wrap, the line limit), a line end as ENTER and a tab as blanks up to the
// next tab stop; nothing of it is a command. A full line refuses characters with one Beep for
// the whole paste, one that does not hold the keys after it; at the line limit the paste stops
// with the warning and the rest is dropped. Characters typed as "?" for want of a glyph are
// reported once it is typed. While the KeySaver records, what the paste typed is recorded.
// The caller makes it one step of the undo history.
void TypePaste(EditorState& state, const PastedText& pasted);

}  // namespace scrivo
