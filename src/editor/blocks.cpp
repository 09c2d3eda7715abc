// Marking, unmarking and deleting the block, and its redraw.

#include "editor/blocks.h"

#include <algorithm>
#include <string_view>

#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/line_editing.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

// Row by row in the console's colour for the line, as the console's own text output would
// leave it: the rest of the row is cleared in that colour too.
void WriteBlockRow(EditorState& state, int row, int line) {
  Console& console = state.console();
  console.GotoXY(1, row);
  SetLineColour(state, line);
  std::string_view text = LineShown(state.document, line);
  text = text.substr(0, std::min(text.size(), static_cast<std::size_t>(state.geometry.textWidth)));
  state.toolkit.PutText(text, TextScreenColumn(state.geometry, 1),
                        TextScreenRow(state.geometry, row), console.currentAttribute());
  const int shown = static_cast<int>(text.size());
  if (shown >= state.geometry.textWidth) return;
  console.GotoXY(shown + 1, row);
  console.ClearToLineEnd();
}

// CursorDown stops on line 497, so a block beginning below it is approached only that far.
void StepCursorTowards(EditorState& state, int line) {
  while (state.document.currentLine > line) CursorUp(state);
  while (state.document.currentLine < std::min(line, kCursorDownLimit)) CursorDown(state);
}

}  // namespace

BlockOrDocumentLines MarkedBlockOrDocument(const Document& document) {
  const BlockMarks& marks = document.block;
  if (marks.blockBegin != 0 && marks.blockEnd >= marks.blockBegin) {
    return {marks.blockBegin, marks.blockEnd, true};
  }
  int last = document.lastLine;
  while (last > 0 && document.line(last).view().find_first_not_of(' ') == std::string_view::npos) {
    --last;
  }
  return {1, last, false};
}

void ShowBlockArea(EditorState& state, bool moveToBlock) {
  if (moveToBlock && state.document.block.blockBegin != 0)
    StepCursorTowards(state, state.document.block.blockBegin);
  const int firstLine = FirstLineShown(state);
  for (int row = 1; row <= state.geometry.textHeight; ++row)
    WriteBlockRow(state, row, firstLine + row - 1);
  UpdateStatus(state);
}

void MarkBlock(EditorState& state) {
  if (state.document.block.blockBegin == 0)
    state.document.block.blockBegin = state.document.currentLine;
  if (state.document.currentLine < state.document.block.blockBegin) {
    state.document.block.blockBegin = state.document.currentLine;
  } else {
    state.document.block.blockEnd = state.document.currentLine;
  }
  ShowBlockArea(state, false);
}

void UnmarkBlock(EditorState& state) {
  if (state.document.block.blockBegin == 0) {
    state.toolkit.Beep();
    return;
  }
  state.document.block.blockBegin = 0;
  state.document.block.blockEnd = 0;
  ShowBlockArea(state, false);
}

bool RemoveBlockLines(EditorState& state) {
  ShowBlockArea(state, true);
  // Deleting anywhere else would remove lines outside the block.
  if (state.document.currentLine != state.document.block.blockBegin) {
    state.toolkit.Beep();
    return false;
  }
  // Each deletion lowers blockEnd, until it falls below blockBegin and both marks go.
  const int count = state.document.block.blockEnd - state.document.block.blockBegin + 1;
  for (int n = 0; n < count; ++n) DeleteLine(state);
  return true;
}

void DeleteBlock(EditorState& state) {
  if (state.document.block.blockBegin == 0) {
    state.toolkit.Beep();
    return;
  }
  RemoveBlockLines(state);
}

}  // namespace scrivo
