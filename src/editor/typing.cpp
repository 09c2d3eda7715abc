// Typing a character at the cursor, and the keys that type for the user.

#include "editor/typing.h"

#include <algorithm>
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

// Insert mode inside the text, on a line with room for the characters. There is no wrap
// here: a line already as long as the margin takes no more characters.
void InsertIntoText(EditorState& state, std::string_view characters) {
  const LineText& line = CurrentLine(state.document);
  std::string text(line.view().substr(0, CursorIndex(state)));
  text += characters;
  text += line.view().substr(CursorIndex(state));
  state.document.ReplaceLine(state.document.currentLine, text);
  PutCurrentLine(state, state.cursorRow);
  state.cursorColumn += static_cast<int>(characters.size());
  UpdateStatus(state);
}

bool LineFull(const EditorState& state) {
  return static_cast<int>(CurrentLine(state.document).size()) >= state.ruler.rightMargin;
}

// Overtype, or typing at or behind the end of the text; only the last of the characters may
// reach the right margin.
void PutOverOrBehindText(EditorState& state, std::string_view characters) {
  SetLineColour(state, state.document.currentLine);
  // The cursor can stand one column behind a full-width line (Left from the line below, or
  // behind a match in the last column); a character typed there goes to the wrap, not onto
  // the frame.
  if (state.cursorColumn <= state.geometry.textWidth) {
    const auto cells = static_cast<std::size_t>(state.geometry.textWidth - state.cursorColumn + 1);
    state.toolkit.PutText(characters.substr(0, cells),
                          TextScreenColumn(state.geometry, state.cursorColumn),
                          TextScreenRow(state.geometry, state.cursorRow), state.lineAttribute);
  }
  std::string text = CurrentLine(state.document).str();
  if (text.size() < CursorIndex(state)) text.resize(CursorIndex(state), ' ');
  text.replace(CursorIndex(state), characters.size(), characters);
  state.document.ReplaceLine(state.document.currentLine, text);
  state.cursorColumn += static_cast<int>(characters.size());
  if (state.cursorColumn > state.ruler.rightMargin) WrapAtMargin(state);
  UpdateStatus(state);
}

bool InsertsInsideText(const EditorState& state) {
  return state.insertMode &&
         static_cast<int>(CurrentLine(state.document).size()) >= state.cursorColumn;
}

}  // namespace

bool NextCharacterWraps(const EditorState& state) {
  return !InsertsInsideText(state) && state.cursorColumn >= state.ruler.rightMargin;
}

void TypeCharacter(EditorState& state, std::uint8_t c) {
  if (!TypeCharacterQuietly(state, c)) state.toolkit.Beep();
}

bool TypeCharacterQuietly(EditorState& state, std::uint8_t c) {
  // In a document file this byte ends the file: typed into a line, it would cut off all
  // that follows it at the next Get.
  if (c == kEndOfFile) return false;
  state.console().GotoXY(state.cursorColumn, state.cursorRow);
  const std::string one(1, static_cast<char>(c));
  if (InsertsInsideText(state)) {
    if (LineFull(state)) return false;
    InsertIntoText(state, one);
  } else {
    PutOverOrBehindText(state, one);
  }
  return true;
}

std::size_t TypeBeforeMargin(EditorState& state, std::string_view characters) {
  characters = characters.substr(0, characters.find(static_cast<char>(kEndOfFile)));
  const bool inserts = InsertsInsideText(state);
  const int room = inserts ? state.ruler.rightMargin -
                                 static_cast<int>(CurrentLine(state.document).size())
                           : state.ruler.rightMargin - state.cursorColumn;
  const std::size_t count = std::min(characters.size(), static_cast<std::size_t>(std::max(room, 0)));
  if (count == 0) return 0;
  state.console().GotoXY(state.cursorColumn, state.cursorRow);
  if (inserts) {
    InsertIntoText(state, characters.substr(0, count));
  } else {
    PutOverOrBehindText(state, characters.substr(0, count));
  }
  return count;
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
