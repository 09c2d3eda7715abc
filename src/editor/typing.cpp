// Typing a character at the cursor, and the keys that type for the user.

#include "editor/typing.h"

#include <string>

#include "editor/clock_texts.h"
#include "editor/editing_screen.h"
#include "editor/line_editing.h"
#include "editor/text_window.h"
#include "editor/word_wrap.h"

namespace scrivo {

namespace {

const LineText& CurrentLine(const Document& document) {
  return document.line(document.currentLine);
}

std::size_t CursorIndex(const EditorState& state) {
  return static_cast<std::size_t>(state.cursorColumn - 1);
}

// Insert mode inside the text. There is no wrap here: a line already as long as the margin
// takes no more characters.
bool InsertIntoText(EditorState& state, std::uint8_t c) {
  const LineText& line = CurrentLine(state.document);
  if (static_cast<int>(line.size()) >= state.ruler.rightMargin) return false;
  const std::string_view lineTail = line.view().substr(CursorIndex(state));
  std::string text(line.view().substr(0, CursorIndex(state)));
  text += static_cast<char>(c);
  text += lineTail;
  state.document.ReplaceLine(state.document.currentLine, text);
  PutCurrentLine(state, state.cursorRow);
  ++state.cursorColumn;
  UpdateStatus(state);
  return true;
}

// Overtype, or typing at or behind the end of the text.
void PutOverOrBehindText(EditorState& state, std::uint8_t c) {
  SetLineColour(state, state.document.currentLine);
  // The cursor can stand one column behind a full-width line (Left from the line below, or
  // behind a match in the last column); a character typed there goes to the wrap, not onto
  // the frame.
  if (state.cursorColumn <= state.geometry.textWidth) {
    state.toolkit.PutText(std::string(1, static_cast<char>(c)),
                          TextScreenColumn(state.geometry, state.cursorColumn),
                          TextScreenRow(state.geometry, state.cursorRow), state.lineAttribute);
  }
  std::string text = CurrentLine(state.document).str();
  if (text.size() > CursorIndex(state)) {
    text[CursorIndex(state)] = static_cast<char>(c);
  } else {
    text.resize(CursorIndex(state), ' ');
    text += static_cast<char>(c);
  }
  state.document.ReplaceLine(state.document.currentLine, text);
  ++state.cursorColumn;
  if (state.cursorColumn > state.ruler.rightMargin) WrapAtMargin(state);
  UpdateStatus(state);
}

}  // namespace

void TypeCharacter(EditorState& state, std::uint8_t c) {
  if (!TypeCharacterQuietly(state, c)) state.toolkit.Beep();
}

bool TypeCharacterQuietly(EditorState& state, std::uint8_t c) {
  // In a document file this byte ends the file: typed into a line, it would cut off all
  // that follows it at the next Get.
  if (c == kEndOfFile) return false;
  state.console().GotoXY(state.cursorColumn, state.cursorRow);
  bool insideText = static_cast<int>(CurrentLine(state.document).size()) >= state.cursorColumn;
  if (state.insertMode && insideText) return InsertIntoText(state, c);
  PutOverOrBehindText(state, c);
  return true;
}

void PageBreak(EditorState& state) {
  if (state.cursorColumn == 1) TypeCharacter(state, kFormFeed);
}

void TypeDate(EditorState& state) {
  ReadClock(state);
  // A copy: every typed character refreshes the status, which reads the clock again.
  const std::string date = state.clock.dateShort.str();
  for (char c : date) TypeCharacter(state, static_cast<std::uint8_t>(c));
}

void CharacterTable(EditorState& state) {
  for (int code = 1; code <= 255; ++code) {
    TypeCharacter(state, code == kEndOfFile ? ' ' : static_cast<std::uint8_t>(code));
    // One warning when the document is full, not one for every code left.
    const bool roomLeft = state.document.lastLine < kLastEditableLine;
    NewLine(state);
    if (!roomLeft) break;
  }
}

}  // namespace scrivo
