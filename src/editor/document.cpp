#include "editor/document.h"

#include <algorithm>

namespace scrivo {

namespace {

using Kind = LineChange::Kind;

// Lines first..last-1 go one down to first+1..last.
void ShiftDown(std::array<LineText, kDocumentLines + 1>& lines, int first, int last) {
  for (int k = last; k > first; --k) {
    lines[static_cast<std::size_t>(k)] = lines[static_cast<std::size_t>(k - 1)];
  }
}

// Lines first+1..last go one up to first..last-1.
void ShiftUp(std::array<LineText, kDocumentLines + 1>& lines, int first, int last) {
  for (int k = first; k < last; ++k) {
    lines[static_cast<std::size_t>(k)] = lines[static_cast<std::size_t>(k + 1)];
  }
}

}  // namespace

// A text that stays as it was is no change, and is not reported.
void Document::Write(int n, std::string_view text) {
  LineText& line = lines_[static_cast<std::size_t>(n)];
  if (line.view() == text.substr(0, LineText::kMax)) return;
  if (sink_ != nullptr) sink_->LineWritten(n, line);
  line = text;
  ++changes_;
}

void Document::Clear() {
  for (int n = 1; n <= kDocumentLines; ++n) Write(n, "");
  lastLine = 1;
  currentLine = 1;
}

void Document::Load(const std::vector<std::string>& texts) {
  Clear();
  for (const std::string& text : texts) {
    if (lastLine > kDocumentLines) break;
    Write(lastLine, text);
    ++lastLine;
  }
  currentLine = lastLine;
}

void Document::ReplaceLine(int n, std::string_view text) {
  assert(n >= 1 && n <= kDocumentLines);
  Write(n, text);
}

// Lines n+1..lastLine move one down; line n+1 is then free to be written. At lastLine nothing
// moves.
void Document::OpenGapAfter(int n) {
  if (n + 1 > lastLine) return;
  const int last = std::min(lastLine + 1, kDocumentLines);
  if (sink_ != nullptr) sink_->LinesMoved(Kind::kMovedDown, n, last, line(last));
  ShiftDown(lines_, n, last);
  ++changes_;
}

void Document::SplitLine(int n, std::string_view above, std::string_view below) {
  assert(n >= 1 && n < kDocumentLines);
  OpenGapAfter(n);
  Write(n + 1, below);
  Write(n, above);
  ShiftMarksForInsertAfter(n);
  // Never below the old lastLine: the empty lines the split moved down under it would settle
  // it above the text it pushed down, outside the document.
  lastLine = std::max(SettledLastLine(std::min(n + 1, kCursorDownLimit)), lastLine) + 1;
  if (sink_ != nullptr) sink_->EndMoved();
}

void Document::JoinLines(int n, int column) {
  assert(n >= 1 && n < kDocumentLines && column >= 1);
  std::string text = line(n).str();
  text.resize(static_cast<std::size_t>(column - 1), ' ');
  text += line(n + 1).view();
  Write(n, text);
  DeleteLine(n + 1);
}

void Document::DeleteLine(int n) {
  if (n <= lastLine) {
    const int last = std::min(lastLine, kDocumentLines - 1) + 1;
    if (n < last) {
      if (sink_ != nullptr) sink_->LinesMoved(Kind::kMovedUp, n, last, line(n));
      ShiftUp(lines_, n, last);
      ++changes_;
    }
    if (lastLine >= kDocumentLines) Write(kDocumentLines, "");
  }
  ShiftMarksForDeleteOf(n);
}

void Document::TakeBack(LineChange& change) {
  ++changes_;
  switch (change.kind) {
    case Kind::kWritten:
      std::swap(lines_[static_cast<std::size_t>(change.first)], change.text);
      break;
    case Kind::kMovedDown:
      ShiftUp(lines_, change.first, change.last);
      lines_[static_cast<std::size_t>(change.last)] = change.text;
      break;
    case Kind::kMovedUp:
      ShiftDown(lines_, change.first, change.last);
      lines_[static_cast<std::size_t>(change.first)] = change.text;
      break;
  }
}

// A line written is made again as it was taken back: its text and the change's swap places.
// The line a move writes over holds the move's text again by now, so the move is simply
// made once more.
void Document::MakeAgain(LineChange& change) {
  if (change.kind == Kind::kWritten) {
    TakeBack(change);
    return;
  }
  ++changes_;
  if (change.kind == Kind::kMovedDown) {
    ShiftDown(lines_, change.first, change.last);
  } else {
    ShiftUp(lines_, change.first, change.last);
  }
}

void Document::DropCrossedMarks() {
  if (block.blockEnd < block.blockBegin) block.blockEnd = 0;
  if (block.blockEnd < block.blockBegin) block.blockBegin = 0;
}

// At the end of the table the marks stay, so that every mark names a line of the table.
void Document::ShiftMarksForInsertAfter(int n) {
  if (block.blockBegin > n && block.blockBegin < kDocumentLines) ++block.blockBegin;
  if (block.blockEnd >= n && block.blockEnd < kDocumentLines) ++block.blockEnd;
  DropCrossedMarks();
}

void Document::ShiftMarksForDeleteOf(int n) {
  if (block.blockBegin > n) --block.blockBegin;
  if (block.blockEnd >= n) --block.blockEnd;
  DropCrossedMarks();
}

int Document::SettledLastLine(int lowest) const {
  int last = lastLine;
  while (last > 3 && line(last).empty() && line(last - 1).empty() && line(last - 2).empty()) {
    --last;
  }
  return std::max(last, lowest);
}

void Document::SettleLastLine() { lastLine = SettledLastLine(currentLine); }

void Document::EndAt(int n) {
  assert(n >= 1 && n <= kDocumentLines);
  lastLine = n;
  if (sink_ != nullptr) sink_->EndMoved();
}

bool LineInBlock(const Document& document, int line) {
  return document.block.blockBegin <= line && line <= document.block.blockEnd;
}

}  // namespace scrivo
