// The SEARCH popup and the downward find.

#include "editor/search.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/cursor.h"
#include "editor/editing_screen.h"
#include "editor/text_match.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

constexpr int kRed = 4, kBlack = 0;

}  // namespace

// The matched cells are repainted straight into the screen in red on the window's green: the
// console's own text output would act on control bytes in the line and scroll the window at
// its bottom-right corner. Only what lies inside the window is painted.
void PaintMatch(EditorState& state, int length) {
  Console& console = state.console();
  const std::string_view line = LineShown(state.document, state.document.currentLine);
  const std::size_t from = std::min(static_cast<std::size_t>(state.cursorColumn - 1), line.size());
  std::string_view match = line.substr(from);
  const int visible = std::clamp(state.geometry.textWidth - state.cursorColumn + 1, 0, length);
  match = match.substr(0, std::min(match.size(), static_cast<std::size_t>(visible)));
  console.SetTextColor(kRed);
  state.toolkit.PutText(match, TextScreenColumn(state.geometry, state.cursorColumn),
                        TextScreenRow(state.geometry, state.cursorRow), console.currentAttribute());
  console.SetTextColor(kBlack);
}

namespace {

void ShowMatch(EditorState& state, int column, int length) {
  state.cursorColumn = column;
  UpdateStatus(state);
  PaintMatch(state, length);
  state.cursorColumn = column + length;
  UpdateStatus(state);
}

// Line 498 lies below the last line CursorDown reaches; the cursor gets there as the user
// does, past the right margin of line 497.
void StepOntoLastEditableLine(EditorState& state) {
  state.cursorColumn = state.ruler.rightMargin;
  CursorRight(state);
}

}  // namespace

void SearchCommand(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70), "SEARCH");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("Enter the search string below and press ENTER.  Then");
  console.WriteLine("use ALT/F to search for EXACT match (case sensitive)");
  // Exactly as wide as the popup: the console moves on to the next row by itself.
  console.WriteText("or ALT/N to search for ANY match (not case sensitive).");
  console.WriteLine("Search only works downward. It can be repeated until");
  console.WriteLine("a new string is entered here. A beep means no match.");
  console.WriteLine("  (The color change is only displayed for clarity.");
  console.WriteLine("   Once scrolled off the screen, it is gone.)");
  console.GotoXY(1, 9);
  console.WriteText(" Find =>");
  state.searchText = console.ReadLine();
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

void FindText(EditorState& state, bool caseBlind) {
  const MatchRule rule{.caseBlind = caseBlind};
  const std::string pattern = Folded(state.searchText, caseBlind);
  const int length = static_cast<int>(pattern.size());
  const int here = MatchColumn(LineShown(state.document, state.document.currentLine),
                               state.cursorColumn, pattern, rule);
  if (here != kNoMatch) {
    ShowMatch(state, here, length);
    return;
  }
  // The cursor cannot stand below line 498, so no line below it is looked at.
  const int lastSearched = std::min(state.document.lastLine, kLastEditableLine);
  for (int line = state.document.currentLine + 1; line <= lastSearched; ++line) {
    const int column = MatchColumn(LineShown(state.document, line), 1, pattern, rule);
    if (line <= kCursorDownLimit) {
      CursorDown(state);
    } else if (column != kNoMatch) {
      StepOntoLastEditableLine(state);
    }
    if (column != kNoMatch) {
      ShowMatch(state, column, length);
      return;
    }
  }
  state.toolkit.Beep();
}

}  // namespace scrivo
