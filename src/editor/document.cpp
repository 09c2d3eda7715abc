#include "editor/document.h"

#include <algorithm>

namespace scrivo {

void Document::Clear() {
  for (LineText& text : lines_) text.clear();
  lastLine = 1;
  currentLine = 1;
}

void Document::Load(const std::vector<std::string>& texts) {
  Clear();
  for (const std::string& text : texts) {
    if (lastLine > kDocumentLines) break;
    lines_[static_cast<std::size_t>(lastLine)] = text;
    ++lastLine;
  }
  currentLine = lastLine;
}

void Document::ReplaceLine(int n, std::string_view text) {
  assert(n >= 1 && n <= kDocumentLines);
  lines_[static_cast<std::size_t>(n)] = text;
}

// Lines n+1..lastLine move one down; line n+1 is then free to be written. At lastLine nothing
// moves.
void Document::OpenGapAfter(int n) {
  if (n + 1 > lastLine) return;
  for (int k = std::min(lastLine + 1, kDocumentLines); k >= n + 1; --k) {
    lines_[static_cast<std::size_t>(k)] = lines_[static_cast<std::size_t>(k - 1)];
  }
}

void Document::SplitLine(int n, std::string_view above, std::string_view below) {
  assert(n >= 1 && n < kDocumentLines);
  OpenGapAfter(n);
  lines_[static_cast<std::size_t>(n + 1)] = below;
  lines_[static_cast<std::size_t>(n)] = above;
  ShiftMarksForInsertAfter(n);
  // Never below the old lastLine: the empty lines the split moved down under it would settle
  // it above the text it pushed down, outside the document.
  lastLine = std::max(SettledLastLine(std::min(n + 1, kCursorDownLimit)), lastLine) + 1;
}

void Document::JoinLines(int n, int column) {
  assert(n >= 1 && n < kDocumentLines && column >= 1);
  std::string text = line(n).str();
  text.resize(static_cast<std::size_t>(column - 1), ' ');
  text += line(n + 1).view();
  lines_[static_cast<std::size_t>(n)] = text;
  DeleteLine(n + 1);
}

void Document::DeleteLine(int n) {
  if (n <= lastLine) {
    for (int k = n; k <= lastLine && k < kDocumentLines; ++k) {
      lines_[static_cast<std::size_t>(k)] = lines_[static_cast<std::size_t>(k + 1)];
    }
    if (lastLine >= kDocumentLines) lines_[kDocumentLines].clear();
  }
  ShiftMarksForDeleteOf(n);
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
}

bool LineInBlock(const Document& document, int line) {
  return document.block.blockBegin <= line && line <= document.block.blockEnd;
}

}  // namespace scrivo
