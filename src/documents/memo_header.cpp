#include "documents/memo_header.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/editing_screen.h"
#include "editor/text_window.h"

namespace scrivo {

namespace {

constexpr std::string_view kUnderFrom = "      ";  // as wide as "From: "
constexpr std::string_view kParagraphBoundary = " ";
constexpr int kSubjectColumn = 10;  // behind "Subject:"

// The number of the last sender record that is not empty and does not begin with a blank.
int CountSenderLines(const std::array<Text<80>, 3>& from) {
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    if (!from[i].empty() && from[i][0] != ' ') count = i + 1;
  }
  return count;
}

std::string DateLine(const EditorState& state) {
  int blanks =
      std::max(state.geometry.textWidth - static_cast<int>(state.clock.dateShort.size()), 0);
  return std::string(static_cast<std::size_t>(blanks), ' ') + state.clock.dateShort.str();
}

// Writes lines 1 to the "Subject:" line; returns the number of that line. A header line keeps
// up to a document line's 81 characters, wider than the text window if need be: the header is
// not wrapped, the window shows the line's first columns, and a save writes it whole.
int WriteHeaderLines(EditorState& state, const std::array<Text<80>, 3>& from) {
  Document& document = state.document;
  document.ReplaceLine(1, DateLine(state));
  document.ReplaceLine(2, kParagraphBoundary);
  document.ReplaceLine(3, "To: " + state.startup.memoRecipient.str());
  document.ReplaceLine(4, kParagraphBoundary);
  document.ReplaceLine(5, "From: " + from[0].str());
  int line = 6;
  int senderLines = CountSenderLines(from);
  for (int i = 1; i < senderLines; ++i) {
    document.ReplaceLine(line++, std::string(kUnderFrom) + from[i].str());
  }
  document.ReplaceLine(line++, kParagraphBoundary);
  document.ReplaceLine(line, "Subject:");
  return line;
}

// A text window shorter than the header shows its last lines, so that the cursor stands
// inside the window on the "Subject:" line.
void ShowSubjectLine(EditorState& state, int subjectLine) {
  state.document.currentLine = subjectLine;
  state.cursorRow = subjectLine;
  if (subjectLine <= state.geometry.textHeight) return;
  DrawWindowFrom(state, subjectLine - state.geometry.textHeight + 1);
  state.document.currentLine = subjectLine;
  state.cursorRow = state.geometry.textHeight;
}

}  // namespace

void MemoHeader(EditorState& state) {
  const auto& records = state.startup.settingsRecords;
  const std::array<Text<80>, 3> from{records.sender(1), records.sender(2), records.sender(3)};
  int subjectLine = WriteHeaderLines(state, from);
  RedrawText(state);
  state.document.EndAt(subjectLine + 1);
  ShowSubjectLine(state, subjectLine);
  state.cursorColumn = kSubjectColumn;
  DrawLegend(state);
}

}  // namespace scrivo
