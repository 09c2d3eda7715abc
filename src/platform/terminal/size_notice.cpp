/*
 * The notice is built in two layers: MakeSizeNotice blanks the whole grid, then PutRow lays text
 * over it, changing characters but not attributes. A cell is two bytes, character then attribute,
 * and rows lie kScreenColumns cells apart even when the terminal is narrower.
 */
#include "platform/terminal/size_notice.h"

#include <algorithm>
#include <string>

namespace scrivo {
namespace {

constexpr std::uint8_t kNoticeAttribute = 0x07;  // light grey on black

std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}

void PutRow(VideoGrid& grid, int row, int columns, const std::string& text) {
  const int length = std::min(static_cast<int>(text.size()), columns);
  // Text too long loses its end; an odd column left over falls on the right: 20 characters in 41
  // columns start at 10.
  const int first = (columns - length) / 2;
  for (int i = 0; i < length; ++i) {
    grid[static_cast<std::size_t>((row * kScreenColumns + first + i) * 2)] =
        static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

bool TooSmallForScreen(int gridRows, int terminalRows, int terminalColumns) {
  return terminalRows < gridRows || terminalColumns < kScreenColumns;
}

int MakeSizeNotice(VideoGrid& notice, int gridRows, int terminalRows, int terminalColumns) {
  // The bounds keep PutRow inside the grid, even for a terminal size of 0.
  const int rows = std::clamp(terminalRows, 1, kMaxScreenRows);
  const int columns = std::clamp(terminalColumns, 1, kScreenColumns);
  for (std::size_t cell = 0; cell < notice.size(); cell += 2) {
    notice[cell] = ' ';
    notice[cell + 1] = kNoticeAttribute;
  }
  const std::string needed = "Scrivo needs " + SizeText(kScreenColumns, gridRows);
  const std::string there = "this terminal is " + SizeText(terminalColumns, terminalRows);
  if (rows == 1) {
    PutRow(notice, 0, columns, needed);
    return rows;
  }
  // With 24 rows the lines go to rows 11 and 12.
  const int top = (rows - 2) / 2;
  PutRow(notice, top, columns, needed);
  PutRow(notice, top + 1, columns, there);
  return rows;
}

}  // namespace scrivo
