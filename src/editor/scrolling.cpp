// The page and end keys. All but ShowBottom are made of single CursorUp and CursorDown
// steps, so the window scrolls visibly row by row and the line limit of those two holds for
// every jump.

#include <algorithm>

#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

// The lowest line a page or end key goes to. Only the landing is capped at 497: lowering
// lastLine itself would leave the text of line 498 outside the document, where the next
// Save would drop it and the next ENTER overwrite it.
int LowestLanding(const Document& document) {
  return std::min(document.lastLine, kCursorDownLimit);
}

}  // namespace

void PageUp(EditorState& state) {
  for (int step = 1; step < state.geometry.textHeight; ++step) CursorUp(state);
}

void PageDown(EditorState& state) {
  const int bottom = LowestLanding(state.document);
  if (state.document.currentLine + state.geometry.textHeight - 1 < bottom) {
    for (int step = 1; step < state.geometry.textHeight; ++step) CursorDown(state);
  } else {
    while (state.document.currentLine < bottom) CursorDown(state);
  }
}

void GoToTop(EditorState& state) {
  do {
    CursorUp(state);
  } while (state.document.currentLine > 1);
  state.cursorColumn = 1;
  UpdateStatus(state);
}

void GoToBottom(EditorState& state) {
  const int bottom = LowestLanding(state.document);
  while (state.document.currentLine < bottom) CursorDown(state);
  LineEnd(state);
}

void ShowBottom(EditorState& state) {
  const int last = state.document.lastLine;
  if (last > state.geometry.textHeight) {
    DrawWindowFrom(state, last - state.geometry.textHeight + 1);
  } else if (FirstLineShown(state) != 1) {
    // All the text fits from line 1, but the window has been scrolled down past it: the row
    // chosen below only shows lastLine once line 1 is back at the top.
    DrawWindowFrom(state, 1);
  }
  state.cursorColumn = 1;
  state.cursorRow = std::min(last, state.geometry.textHeight);
  state.document.currentLine = last;
  UpdateStatus(state);
}

}  // namespace scrivo
