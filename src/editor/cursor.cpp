// Single cursor steps, the line start and end, and the tab stops.

#include "editor/cursor.h"

#include <algorithm>

#include "editor/buffer_limit.h"
#include "editor/editing_screen.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

void ShowNoMoreLines(EditorState& state) {
  ShowBufferLimit(state, BufferLimitKind::kNoMoreLines);
}

// One line down without any limit test: scrolls at the bottom row.
void StepDown(EditorState& state) {
  // The callers test the line limit first, each with its own: CursorDown stops on 497, while
  // CursorRight may still wrap from 497 to 498.
  if (state.cursorRow == state.geometry.textHeight) {
    ScrollLineInAtBottom(state);
  } else {
    ++state.document.currentLine;
    ++state.cursorRow;
  }
}

}  // namespace

void CursorUp(EditorState& state) {
  if (state.cursorRow == 1 && state.document.currentLine > 1) {
    ScrollLineInAtTop(state);
  } else if (state.cursorRow > 1) {
    --state.cursorRow;
    --state.document.currentLine;
  }
  UpdateStatus(state);
}

void CursorDown(EditorState& state) {
  if (state.document.currentLine >= kCursorDownLimit) {
    ShowNoMoreLines(state);
    return;
  }
  // The cursor may walk below the text: UpdateStatus settles lastLine, which is then raised to
  // currentLine if it was smaller.
  StepDown(state);
  UpdateStatus(state);
}

void CursorRight(EditorState& state) {
  if (state.document.currentLine >= kLastEditableLine) {
    ShowNoMoreLines(state);
    return;
  }
  ++state.cursorColumn;
  if (state.cursorColumn > state.ruler.rightMargin) {
    StepDown(state);
    state.cursorColumn = 1;
  }
  UpdateStatus(state);
}

void CursorLeft(EditorState& state) {
  if (state.cursorColumn > 1) {
    --state.cursorColumn;
  } else if (state.document.currentLine > 1) {
    // Taken from the line above before currentLine changes: a line of 10 characters gives column
    // 11, just behind its text.
    state.cursorColumn = static_cast<int>(state.line(state.document.currentLine - 1).size()) + 1;
    if (state.cursorRow == 1) {
      CursorUp(state);
    } else {
      --state.cursorRow;
      --state.document.currentLine;
    }
  }
  UpdateStatus(state);
}

void LineStart(EditorState& state) {
  state.cursorColumn = 1;
  UpdateStatus(state);
}

void LineEnd(EditorState& state) {
  int behindText = static_cast<int>(state.line(state.document.currentLine).size()) + 1;
  state.cursorColumn = std::min(behindText, state.ruler.rightMargin);
  UpdateStatus(state);
}

void TabForward(EditorState& state) {
  if (state.cursorColumn < state.ruler.rightMargin) {
    // Steps before it tests, so a cursor already on a stop leaves it. The margin ends the search
    // when no stop is left, which also keeps the index into tabStops from passing it.
    do {
      ++state.cursorColumn;
    } while (state.ruler.tabStops[static_cast<std::size_t>(state.cursorColumn)] != 1 &&
             state.cursorColumn != state.ruler.rightMargin);
  }
  UpdateStatus(state);
}

void TabBack(EditorState& state) {
  if (state.cursorColumn > 1) {
    // The mirror of TabForward: column 1 ends the search even when it is no stop.
    do {
      --state.cursorColumn;
    } while (state.ruler.tabStops[static_cast<std::size_t>(state.cursorColumn)] != 1 &&
             state.cursorColumn != 1);
  }
  UpdateStatus(state);
}

}  // namespace scrivo
