// F7, built entirely from the user's own editing keys (cursor moves, ENTER, Del), so that the
// screen, the block marks and lastLine follow as if the keys had been typed, and the cursor
// visibly walks through the paragraph.
//
// Each pass works on one line of the paragraph, the pass line: it splits the line when it is
// longer than the margin, ends the run when the paragraph ends below it, and otherwise pulls
// up into it what fits of the next line. When nothing more fits, the next line becomes the
// pass line. reformatSplit is set while the cursor stands below the pass line after a split
// or a join; the next step takes it back up.

#include "editor/reformat.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/buffer_limit.h"
#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/line_editing.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

// The run's progress, from one pass to the next.
struct ReformatRun {
  int passLine = 0;
  bool reformatDone = false;
  bool reformatSplit = false;
};

std::string_view CurrentText(const Document& document) {
  return LineShown(document, document.currentLine);
}

int CurrentLength(const Document& document) {
  return static_cast<int>(CurrentText(document).size());
}

// An empty line, or one beginning with a blank, starts a paragraph of its own.
bool StartsParagraph(std::string_view text) { return text.empty() || text.front() == ' '; }

// What ENTER in column 1 leaves (a lone blank) separates paragraphs and holds none itself.
bool HoldsParagraphText(std::string_view text) { return !text.empty() && text != " "; }

void BackUpTo(EditorState& state, int line) {
  while (state.document.currentLine > line) CursorUp(state);
}

// Up from the cursor to the first line of its paragraph. The step down and back up makes the
// search look at the cursor's own line first.
void FindParagraphStart(EditorState& state) {
  CursorDown(state);
  do {
    CursorUp(state);
  } while (!StartsParagraph(CurrentText(state.document)) && state.document.currentLine != 1);
  if (!HoldsParagraphText(CurrentText(state.document))) CursorDown(state);
}

// ENTER adds no line once the document has reached line 498: there a split, or a fill that
// cuts the next line, would only be refused. A join needs no ENTER and frees room.
bool EnterHasRoom(const Document& document) { return document.lastLine < kLastEditableLine; }

// The end of a pass at the limit: what was reflowed so far stays, the cursor on the pass line.
void StopAtBufferLimit(EditorState& state, ReformatRun& run) {
  if (EnterHasRoom(state.document)) return;
  BackUpTo(state, run.passLine);
  ShowBufferLimit(state, BufferLimitKind::kReformatStopped);
  run.reformatDone = true;
}

struct SplitPoint {
  int blankColumn = 0;  // the last blank before the margin column with text before it, or 0
  int column = 0;       // where ENTER cuts the line; 0 when it cannot be cut
};

// A long line is cut behind its last blank before the margin column (a blank in the margin
// column itself would leave the cursor nowhere to stand behind it). Without one, the first
// word is longer than the margin: it keeps a line of its own instead of being cut apart.
SplitPoint FindSplitPoint(std::string_view text, int margin) {
  constexpr auto kNone = std::string_view::npos;
  SplitPoint split;
  const std::size_t firstText = text.find_first_not_of(' ');
  if (firstText == kNone) return split;
  const std::size_t lastText = text.find_last_not_of(' ');
  const std::size_t beforeMargin = std::min(static_cast<std::size_t>(margin - 1), lastText);
  std::size_t blank = text.substr(0, beforeMargin).find_last_of(' ');
  if (blank != kNone && blank > firstText) {
    split.blankColumn = static_cast<int>(blank) + 1;
  } else {
    blank = text.find(' ', firstText);
    if (blank == kNone || blank > lastText) return split;
  }
  split.column = static_cast<int>(text.find_first_not_of(' ', blank)) + 1;
  return split;
}

// From the margin back to the blank and on to the word behind it, as the user would walk;
// past the margin, where the arrow keys would leave the line, the cursor is placed.
void WalkToSplit(EditorState& state, const SplitPoint& split) {
  state.cursorColumn = state.ruler.rightMargin;
  if (split.blankColumn != 0) {
    while (state.cursorColumn > split.blankColumn) CursorLeft(state);
    while (state.cursorColumn < std::min(split.column, state.ruler.rightMargin)) CursorRight(state);
  }
  state.cursorColumn = split.column;
}

void SplitLongLine(EditorState& state, ReformatRun& run) {
  if (CurrentLength(state.document) <= state.ruler.rightMargin) return;
  const SplitPoint split = FindSplitPoint(CurrentText(state.document), state.ruler.rightMargin);
  if (split.column == 0) return;
  WalkToSplit(state, split);
  NewLine(state);
  // On line 497 ENTER splits but cannot take the cursor down.
  run.reformatSplit = state.document.currentLine != run.passLine;
}

// The cursor cannot step below line 497, so nothing can be pulled up from there.
bool ParagraphEndsBelow(const Document& document) {
  return StartsParagraph(LineShown(document, document.currentLine + 1)) ||
         document.currentLine >= kCursorDownLimit;
}

// Back on the pass line, Del behind its text joins the next line, one blank between them.
// Del refuses (with a Beep) a join that comes too close to the margin; the pass goes on.
void JoinNextLine(EditorState& state, ReformatRun& run) {
  BackUpTo(state, run.passLine);
  const std::string_view line = state.line(run.passLine).view();
  if (line.empty() || line.back() != ' ') {
    state.document.ReplaceLine(run.passLine, std::string(line) + ' ');
  }
  state.cursorColumn = CurrentLength(state.document) + 1;
  UpdateStatus(state);
  DeleteCharacter(state);
  CursorDown(state);
  run.reformatSplit = true;
}

// A blank in this column of the current line with a word right behind it.
bool WordStartsBehind(const EditorState& state, int column) {
  const std::string_view text = CurrentText(state.document);
  const std::size_t at = static_cast<std::size_t>(column - 1);
  return at + 1 < text.size() && text[at] == ' ' && text[at + 1] != ' ';
}

// From the end of the room left on the pass line, the cursor looks left on the next line for
// the last word that still fits; ENTER behind it leaves the words that fit, with their
// trailing blank, to be joined. False when not even the first word fits.
bool JoinWordsThatFit(EditorState& state, ReformatRun& run) {
  UpdateStatus(state);
  do {
    if (state.cursorColumn != 1) CursorLeft(state);
  } while (!WordStartsBehind(state, state.cursorColumn) && state.cursorColumn != 1);
  if (state.cursorColumn == 1) return false;
  CursorRight(state);
  NewLine(state);
  JoinNextLine(state, run);
  return true;
}

void FillFromNextLine(EditorState& state, ReformatRun& run) {
  const int room = std::max(state.ruler.rightMargin - CurrentLength(state.document) - 1, 1);
  const int nextLength =
      static_cast<int>(LineShown(state.document, state.document.currentLine + 1).size());
  const bool fitsWhole = nextLength < room;
  if (!fitsWhole && !EnterHasRoom(state.document)) return;
  CursorDown(state);
  state.cursorColumn = room;
  if (fitsWhole) {
    JoinNextLine(state, run);
  } else if (!JoinWordsThatFit(state, run)) {
    run.passLine = state.document.currentLine;
  }
}

// The end test comes after the cursor is back on the pass line and before the fill, so that
// the paragraph's last line is pulled up too and the cursor never works below the paragraph.
// The limit is tested at the end of the pass, so that a join that frees room is made first.
void RunPass(EditorState& state, ReformatRun& run) {
  if (!run.reformatSplit && EnterHasRoom(state.document)) SplitLongLine(state, run);
  if (run.reformatSplit) {
    BackUpTo(state, run.passLine);
    run.reformatSplit = false;
  }
  run.reformatDone = ParagraphEndsBelow(state.document);
  if (!run.reformatDone) FillFromNextLine(state, run);
  StopAtBufferLimit(state, run);
}

}  // namespace

void ReformatParagraph(EditorState& state) {
  if (!CurrentText(state.document).empty()) {
    FindParagraphStart(state);
    if (HoldsParagraphText(CurrentText(state.document))) {
      ReformatRun run{.passLine = state.document.currentLine};
      while (!run.reformatDone) RunPass(state, run);
    }
  }
  UpdateStatus(state);
  state.toolkit.Beep();
}

}  // namespace scrivo
