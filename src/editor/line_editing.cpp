// ENTER and the line split it shares with the word wrap; Del and Backspace with the joining
// of lines; erasing to the line end; deleting a line.

#include "editor/line_editing.h"

#include <algorithm>
#include <string>

#include "editor/buffer_limit.h"
#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

const LineText& CurrentLine(const Document& document) {
  return document.line(document.currentLine);
}

// A block copy counts its source line in the table as it stands once ENTER has split the
// current line: the lines below the split (up to one behind lastLine) have then moved down.
int SourceLineBeforeSplit(const Document& document, int source) {
  const bool linesMove = document.currentLine + 1 <= document.lastLine;
  if (linesMove && source >= document.currentLine + 2 && source <= document.lastLine + 1)
    return source - 1;
  return source;
}

// The line ENTER leaves above the cursor when it splits in column 1. The blank marks a
// paragraph start for the reformat; a block copy puts its next source line there instead.
std::string LineLeftAboveColumnOne(const EditorState& state) {
  if (state.blockTransfer.copyingBlock) {
    const int source = SourceLineBeforeSplit(state.document, state.blockTransfer.copySourceLine);
    return std::string(LineShown(state.document, source));
  }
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
  const LineText& line = CurrentLine(state.document);
  const std::size_t cursorIndex = static_cast<std::size_t>(state.cursorColumn - 1);
  std::string text(line.view().substr(0, cursorIndex));
  text += line.view().substr(cursorIndex + 1);
  state.document.ReplaceLine(state.document.currentLine, text);
  Console& console = state.console();
  console.GotoXY(state.cursorColumn, state.cursorRow);
  console.ClearToLineEnd();
  PutCurrentLine(state, state.cursorRow);
  UpdateStatus(state);
}

// Del joins only while both lines fit two columns inside the margin.
bool JoinFitsForDel(const EditorState& state) {
  const int nextLength =
      static_cast<int>(LineShown(state.document, state.document.currentLine + 1).size());
  return nextLength + state.cursorColumn < state.ruler.rightMargin;
}

void JoinNextLine(EditorState& state) {
  if (!JoinFitsForDel(state) || !JoinLineBelow(state)) state.toolkit.Beep();
}

}  // namespace

bool JoinLineBelow(EditorState& state) {
  // The joined line is removed by stepping onto it and deleting it there. From line 497 on
  // the step down is refused, and DeleteLine would remove the current line and its text
  // instead; so the join is refused there.
  if (state.document.currentLine >= kCursorDownLimit) return false;
  state.document.JoinLines(state.document.currentLine, state.cursorColumn);
  RewriteCurrentLine(state, state.cursorRow);
  CursorDown(state);
  ShowLineDeleted(state);
  CursorUp(state);
  return true;
}

void NewLine(EditorState& state) {
  if (state.document.lastLine >= kLastEditableLine) {
    ShowBufferLimit(state, BufferLimitKind::kNoMoreLines);
    return;
  }
  const std::string text = CurrentLine(state.document).str();
  const std::size_t cursorIndex = static_cast<std::size_t>(state.cursorColumn - 1);
  const std::string below = cursorIndex < text.size() ? text.substr(cursorIndex) : "";
  const std::string above = state.cursorColumn > 1
                                ? text.substr(0, std::min(cursorIndex, text.size()))
                                : LineLeftAboveColumnOne(state);
  state.document.SplitLine(state.document.currentLine, above, below);
  ShowLineSplit(state);
}

void ShowLineSplit(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, state.cursorRow);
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
  UpdateStatus(state);
}

void DeleteCharacter(EditorState& state) {
  if (static_cast<int>(CurrentLine(state.document).size()) >= state.cursorColumn) {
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
  const std::string kept(CurrentLine(state.document)
                             .view()
                             .substr(0, static_cast<std::size_t>(state.cursorColumn - 1)));
  state.document.ReplaceLine(state.document.currentLine, kept);
  RewriteCurrentLine(state, state.cursorRow);
  UpdateStatus(state);
}

void DeleteLine(EditorState& state) {
  state.document.DeleteLine(state.document.currentLine);
  ShowLineDeleted(state);
}

void ShowLineDeleted(EditorState& state) {
  int line = state.document.currentLine;
  for (int row = state.cursorRow; row <= state.geometry.textHeight; ++row)
    DrawTextRow(state, row, line++);
  UpdateStatus(state);
}

}  // namespace scrivo
