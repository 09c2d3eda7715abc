#pragma once
// The block of whole lines blockBegin..blockEnd: marking it, removing the marks, deleting,
// copying and moving it. Copies go directly above the cursor's line.

#include "editor/editor_state.h"

namespace scrivo {

// Alt/B: the first marks the cursor's line; each further one moves the beginning up (cursor
// above the block) or sets the end (cursor on or below the beginning).
void MarkBlock(EditorState& state);
// Alt/U: removes the marks; with no block, a Beep.
void UnmarkBlock(EditorState& state);
// Alt/D: removes the block's lines; with no block, a Beep.
void DeleteBlock(EditorState& state);
// Alt/C and Alt/M: the block's lines copied (or moved) above the cursor's line, which must lie
// outside the block; the copy becomes the marked block.
void CopyBlock(EditorState& state);
void MoveBlock(EditorState& state);

// The lines of a command that works on the marked block, or on the whole document when no
// block is marked: the block's lines as they are marked, else line 1 to the last line that
// holds more than blanks (none in an empty document: `last` is then 0).
struct BlockOrDocumentLines {
  int first = 1;
  int last = 0;
  bool block = false;
  int count() const { return last - first + 1; }
};
BlockOrDocumentLines MarkedBlockOrDocument(const Document& document);

// Redraws every text row in its block colour, after taking the cursor to blockBegin when
// asked to; a block below line 497 is shown with the cursor as far down as it can go.
void ShowBlockArea(EditorState& state, bool moveToBlock);

// Deletes the block's lines at the cursor after taking it there; false (with a Beep) when the
// cursor cannot reach the block's first line.
bool RemoveBlockLines(EditorState& state);

}  // namespace scrivo
