// ENTER and the line split it shares with the word wrap; Del and Backspace with the joining
// of lines; erasing to the line end; deleting a line.

#include "editor/line_editing.h"

#include <algorithm>
#include <string>

#include "editor/cursor.h"
#include "editor/document.h"
#include "editor/editing_screen.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

LineText& CurrentLine(EditorState& state) { return state.line(state.document.currentLine); }

// The line ENTER leaves above the cursor when it splits in column 1. The blank marks a
// paragraph start for the reformat; a block copy puts its next source line there instead.
std::string LineLeftAboveColumnOne(const EditorState& state) {
  if (state.block.copyingBlock == 1)
    return std::string(LineShown(state, state.block.copySourceLine));
  return " ";
}

// The new line comes into the row below the cursor's, the rows under it moving down.
void InsertNewLineRow(EditorState& state, bool cursorMovedDown) {
  Console& console = state.console();
  if (cursorMovedDown) {
    console.GotoXY(1, state.cursorRow);
    console.InsertRow();
    WriteCurrentLine(state, state.cursorRow);
  } else if (state.cursorRow < state.geometry.textHeight) {
    // The move down was refused at the line limit: the cursor stays, but the new line is
    // still shown under it, so that the window goes on showing consecutive lines.
    console.GotoXY(1, state.cursorRow + 1);
    console.InsertRow();
    DrawTextRow(state, state.cursorRow + 1, state.document.currentLine + 1);
  }
}

void RemoveCharacterAtCursor(EditorState& state) {
  LineText& line = CurrentLine(state);
  const std::size_t cursorIndex = static_cast<std::size_t>(state.cursorColumn - 1);
  std::string text(line.view().substr(0, cursorIndex));
  text += line.view().substr(cursorIndex + 1);
  line = text;
  Console& console = state.console();
  console.GotoXY(state.cursorColumn, state.cursorRow);
  console.ClearToLineEnd();
  PutCurrentLine(state, state.cursorRow);
  UpdateStatus(state);
}

// The joined line is removed by stepping onto it and deleting it there. From line 497 on
// the step down is refused, and DeleteLine would remove the current line and its text
// instead; so the join is refused there too.
bool JoinAllowed(const EditorState& state) {
  const int nextLength = static_cast<int>(LineShown(state, state.document.currentLine + 1).size());
  if (nextLength + state.cursorColumn >= state.ruler.rightMargin) return false;
  return state.document.currentLine < kCursorDownLimit;
}

// The cursor stands behind the text: the next line is appended at the cursor column.
void JoinNextLine(EditorState& state) {
  if (!JoinAllowed(state)) {
    state.toolkit.Beep();
    return;
  }
  std::string text = CurrentLine(state).str();
  text.resize(static_cast<std::size_t>(state.cursorColumn - 1), ' ');
  text += state.line(state.document.currentLine + 1).view();
  CurrentLine(state) = text;
  RewriteCurrentLine(state, state.cursorRow);
  CursorDown(state);
  DeleteLine(state);
  CursorUp(state);
}

}  // namespace

void NewLine(EditorState& state) {
  if (state.document.lastLine >= kLastEditableLine) {
    ShowBufferLimit(state, BufferLimitKind::kNoMoreLines);
    return;
  }
  OpenLineGap(state, state.document.currentLine);
  const std::string text = state.line(state.document.currentLine).str();
  const std::size_t cursorIndex = static_cast<std::size_t>(state.cursorColumn - 1);
  state.line(state.document.currentLine + 1) =
      cursorIndex < text.size() ? text.substr(cursorIndex) : "";
  if (state.cursorColumn > 1) {
    state.line(state.document.currentLine) = text.substr(0, std::min(cursorIndex, text.size()));
  } else {
    state.line(state.document.currentLine) = LineLeftAboveColumnOne(state);
  }
  FinishLineSplit(state);
}

void FinishLineSplit(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, state.cursorRow);
  ShiftBlockMarksForInsert(state);
  PutCurrentLine(state, state.cursorRow);
  const int length = static_cast<int>(state.line(state.document.currentLine).size());
  if (length < state.geometry.textWidth) {
    console.GotoXY(length + 1, state.cursorRow);
    console.ClearToLineEnd();
  }
  const int splitLine = state.document.currentLine;
  CursorDown(state);
  InsertNewLineRow(state, state.document.currentLine != splitLine);
  state.cursorColumn = 1;
  ++state.document.lastLine;
  UpdateStatus(state);
}

void DeleteCharacter(EditorState& state) {
  if (static_cast<int>(CurrentLine(state).size()) >= state.cursorColumn) {
    RemoveCharacterAtCursor(state);
  } else {
    JoinNextLine(state);
  }
}

void Backspace(EditorState& state) {
  if (state.cursorColumn <= 1) return;
  --state.cursorColumn;
  DeleteCharacter(state);
}

void EraseToLineEnd(EditorState& state) {
  const std::string kept(
      CurrentLine(state).view().substr(0, static_cast<std::size_t>(state.cursorColumn - 1)));
  CurrentLine(state) = kept;
  RewriteCurrentLine(state, state.cursorRow);
  UpdateStatus(state);
}

void DeleteLine(EditorState& state) {
  CloseLineGap(state, state.document.currentLine);
  ShiftBlockMarksForDelete(state);
  int line = state.document.currentLine;
  for (int row = state.cursorRow; row <= state.geometry.textHeight; ++row)
    DrawTextRow(state, row, line++);
  UpdateStatus(state);
}

}  // namespace scrivo
