// The run of a replace: from match to match, asking or not, and its counts at the end.

#include "editor/replace.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editing_screen.h"
#include "editor/replace_popup.h"
#include "editor/search.h"
#include "editor/text_window.h"
#include "screen/answer_keys.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kLegendAttribute = 0x70;
constexpr std::string_view kQuestion = "Replace?  Y)es  N)o  A)ll  Esc)stop";
constexpr std::string_view kNarrowQuestion = "Replace? Y/N/A/Esc";
// Wider than the usual popup: the longest count line takes 62 columns.
constexpr PopupLook kResultPopup{
    .x1 = 7, .y1 = 9, .x2 = 72, .y2 = 15, .interiorAttribute = 0x30, .frameAttribute = 0x70};

enum class Answer { kYes, kNo, kAll, kStop };

struct Place {
  int line = 1, column = 1;
};

struct RunCount {
  int replaced = 0;
  int tooLong = 0;  // left: the line would have grown past the right margin
};

std::optional<Place> NextMatch(const Document& document, Place from, int lastSearched,
                               std::string_view pattern, const MatchRule& rule) {
  for (int line = from.line; line <= lastSearched; ++line) {
    const int column = MatchColumn(LineShown(document, line),
                                   line == from.line ? from.column : 1, pattern, rule);
    if (column != kNoMatch) return Place{line, column};
  }
  return std::nullopt;
}

// Makes `line`, at or below the cursor's, the current line; the window scrolls as a find
// scrolls it, a line from below coming in on the last row.
void GoDownTo(EditorState& state, int line) {
  const int rows = state.geometry.textHeight;
  if (line > FirstLineShown(state) + rows - 1) {
    DrawWindowFrom(state, line - rows + 1);  // leaves `line` current
    state.cursorRow = rows;
  } else {
    state.cursorRow += line - state.document.currentLine;
    state.document.currentLine = line;
  }
}

void RedrawWindow(EditorState& state) {
  const int current = state.document.currentLine;
  DrawWindowFrom(state, FirstLineShown(state));
  state.document.currentLine = current;
}

// The legend bar lends its row to the question and gets its cells back afterwards.
class LegendBar {
 public:
  explicit LegendBar(EditorState& state)
      : state_(state),
        row_(state.geometry.frameBottom - 1),
        first_(state.geometry.frameLeft + 1),
        width_(state.geometry.textWidth) {
    const Console& console = state.console();
    for (int column = first_; column < first_ + width_; ++column) {
      cells_.emplace_back(console.CharAt(column, row_), console.AttributeAt(column, row_));
    }
  }

  void Ask() {
    std::string text(width_ >= static_cast<int>(kQuestion.size()) ? kQuestion : kNarrowQuestion);
    text.resize(static_cast<std::size_t>(width_), ' ');
    state_.toolkit.PutText(text, first_, row_, kLegendAttribute);
  }

  void Restore() {
    for (int i = 0; i < width_; ++i) {
      const auto [character, attribute] = cells_[static_cast<std::size_t>(i)];
      state_.toolkit.PutText(std::string(1, static_cast<char>(character)), first_ + i, row_,
                             attribute);
    }
  }

 private:
  EditorState& state_;
  int row_, first_, width_;
  std::vector<std::pair<std::uint8_t, std::uint8_t>> cells_;
};

// Y, N, A in either case, or Esc; nothing for any other key.
std::optional<Answer> AnswerOf(std::uint8_t key) {
  switch (key) {
    case 'Y': case 'y': return Answer::kYes;
    case 'N': case 'n': return Answer::kNo;
    case 'A': case 'a': return Answer::kAll;
    case ctrl::kEscape: return Answer::kStop;
    default: return std::nullopt;
  }
}

// Shows the match in red with the cursor on it and waits for Y, N, A or Esc; any other key
// beeps.
Answer AskAt(EditorState& state, LegendBar& legend, Place match, int length) {
  GoDownTo(state, match.line);
  state.cursorColumn = match.column;
  UpdateStatus(state);
  PaintMatch(state, length);
  legend.Ask();
  for (;;) {
    if (const std::optional<Answer> answer = AnswerOf(ReadWholeKey(state.machine))) {
      return *answer;
    }
    state.toolkit.Beep();
  }
}

bool Fits(std::size_t before, std::size_t after, int rightMargin) {
  return after <= before || after <= static_cast<std::size_t>(rightMargin);
}

// Puts the replacement over the match unless the line would grow past the right margin.
bool ReplaceAt(EditorState& state, Place match, int length, std::string_view replacement) {
  std::string line(state.line(match.line).view());
  const std::size_t before = line.size();
  line.replace(static_cast<std::size_t>(match.column - 1), static_cast<std::size_t>(length),
               replacement);
  if (!Fits(before, line.size(), state.ruler.rightMargin)) return false;
  state.document.ReplaceLine(match.line, line);
  return true;
}

void ShowNoMatch(EditorState& state, int lastSearched) {
  state.toolkit.Beep();
  // Where a find without a match leaves the cursor: as far down as the cursor keys go.
  const int bottom = std::min(lastSearched, kCursorDownLimit);
  if (bottom > state.document.currentLine) GoDownTo(state, bottom);
}

RunCount RunReplace(EditorState& state, const ReplaceRequest& request) {
  const std::string pattern = Folded(request.find, request.rule.caseBlind);
  const int length = static_cast<int>(pattern.size());
  const int inserted = static_cast<int>(request.replacement.size());
  const int lastSearched = std::min(state.document.lastLine, kLastEditableLine);
  LegendBar legend(state);
  RunCount count;
  bool all = false;
  Place from{state.document.currentLine, state.cursorColumn};
  std::optional<Place> end;  // where the cursor stays: behind the last match, or on it
  while (std::optional<Place> match =
             NextMatch(state.document, from, lastSearched, pattern, request.rule)) {
    if (!all) {
      const Answer answer = AskAt(state, legend, *match, length);
      if (answer == Answer::kStop) {
        end = match;
        DrawTextRow(state, state.cursorRow, match->line);
        break;
      }
      all = answer == Answer::kAll;
      if (answer == Answer::kNo) {
        from = Place{match->line, match->column + length};
        end = from;
        DrawTextRow(state, state.cursorRow, match->line);
        continue;
      }
    }
    const bool replaced = ReplaceAt(state, *match, length, request.replacement);
    if (replaced) {
      ++count.replaced;
    } else {
      ++count.tooLong;
      if (!all) state.toolkit.Beep();
    }
    from = Place{match->line, match->column + (replaced ? inserted : length)};
    end = from;
    if (!all) DrawTextRow(state, state.cursorRow, match->line);
  }
  legend.Restore();
  if (!end) {
    ShowNoMatch(state, lastSearched);
  } else {
    GoDownTo(state, end->line);
    state.cursorColumn = end->column;
    if (all) RedrawWindow(state);
  }
  UpdateStatus(state);
  return count;
}

void ShowResult(EditorState& state, const RunCount& count) {
  state.toolkit.OpenWindow(kResultPopup, "REPLACE");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine();
  console.WriteLine(" " + std::to_string(count.replaced) + " replaced.");
  if (count.tooLong > 0) {
    console.WriteLine(" " + std::to_string(count.tooLong) +
                      " not replaced: its line would grow past the right margin.");
  }
  console.WriteLine();
  ReturnOnAnyKey(state.machine, state.toolkit);
}

}  // namespace

void ReplaceCommand(EditorState& state) {
  const std::optional<ReplaceRequest> request = AskForReplace(state);
  if (request) {
    state.searchText = request->find;
    ShowResult(state, RunReplace(state, *request));
  }
  UpdateStatus(state);
}

}  // namespace scrivo
