// Alt/C and Alt/M. Both are built from ENTER in column 1, which inserts a copy of
// copySourceLine above the cursor's line while copyingBlock is set; the block marks follow
// each insertion, and a move then deletes the source block at its shifted place.

#include <string_view>

#include "editor/blocks.h"
#include "editor/editing_screen.h"
#include "editor/line_editing.h"

namespace scrivo {

namespace {

enum class Transfer { kCopy, kMove };

bool CursorOutsideBlock(const Document& document) {
  return document.currentLine < document.block.blockBegin ||
         (document.block.blockBegin != 0 && document.currentLine > document.block.blockEnd);
}

// The next source line, counted after the insertions so far: a block below the cursor has
// moved down one line with each of them.
void AdvanceSourceLine(EditorState& state) {
  if (state.document.currentLine > state.document.block.blockEnd)
    state.blockTransfer.copySourceLine += 1;
  if (state.document.currentLine < state.document.block.blockBegin)
    state.blockTransfer.copySourceLine += 2;
}

// Inserts up to `count` copies above the cursor's line and returns how many it made. ENTER
// refuses every insertion once the document has reached line 498: the first refusal shows
// its warning, and the copying ends there.
int InsertCopies(EditorState& state, int count) {
  state.blockTransfer.copyingBlock = true;
  state.cursorColumn = 1;
  state.blockTransfer.copySourceLine = state.document.block.blockBegin - 1;
  int made = 0;
  while (made < count) {
    AdvanceSourceLine(state);
    const bool roomLeft = state.document.lastLine < kLastEditableLine;
    NewLine(state);
    if (!roomLeft) break;
    ++made;
  }
  state.blockTransfer.copyingBlock = false;
  return made;
}

// After a move from above the target, removing the source has pulled the copies up by the
// block's length.
void MarkMovedLines(Document& document, int newBlockBegin, int newBlockEnd) {
  BlockMarks& block = document.block;
  if (newBlockEnd + 1 > document.currentLine) {
    block.blockEnd = newBlockBegin - 1;
    block.blockBegin = block.blockEnd - (newBlockEnd - newBlockBegin);
  } else {
    block.blockBegin = newBlockBegin;
    block.blockEnd = newBlockEnd;
  }
}

void TransferBlock(EditorState& state, Transfer transfer) {
  if (!CursorOutsideBlock(state.document)) {
    state.toolkit.Beep();
    return;
  }
  const int count = state.document.block.blockEnd - state.document.block.blockBegin + 1;
  const int targetLine = state.document.currentLine;
  const int made = InsertCopies(state, count);
  if (made == 0) {
    UpdateStatus(state);
    return;
  }
  const int newBlockBegin = targetLine;
  const int newBlockEnd = targetLine + made - 1;
  // A move cut short by the buffer limit keeps its source: deleting it would lose the lines
  // that found no room.
  if (transfer == Transfer::kMove && made == count && RemoveBlockLines(state)) {
    MarkMovedLines(state.document, newBlockBegin, newBlockEnd);
  } else {
    state.document.block.blockBegin = newBlockBegin;
    state.document.block.blockEnd = newBlockEnd;
  }
  ShowBlockArea(state, true);
}

}  // namespace

void CopyBlock(EditorState& state) { TransferBlock(state, Transfer::kCopy); }
void MoveBlock(EditorState& state) { TransferBlock(state, Transfer::kMove); }

}  // namespace scrivo
