/*
 * Hashes rows of looks for comparison and keeps the record of the screen in step when a band of
 * rows scrolls.
 */
#include "platform/terminal/screen_diff.h"

#include <algorithm>

namespace scrivo {

std::uint64_t RowPrint(const Look* row, int columns) {
  constexpr std::uint64_t kOffset = 14695981039346656037ull, kPrime = 1099511628211ull;
  std::uint64_t print = kOffset;
  for (int column = 0; column < columns; ++column) {
    if (row[column] == kUnknownLook) return 0;
    print = (print ^ row[column]) * kPrime;
  }
  // 0 is kept for unknown rows, so a hash that comes out as 0 becomes 1.
  return print == 0 ? 1 : print;
}

void ShownScreen::Fill(Look look) {
  looks_.fill(look);
  valid_ = true;
}

void ShownScreen::ShiftRows(int top, int bottom, int by, Look fill) {
  Look* const first = &looks_[top * kScreenColumns];
  Look* const end = &looks_[(bottom + 1) * kScreenColumns];
  const int cells = (by < 0 ? -by : by) * kScreenColumns;
  if (by > 0) {
    std::copy(first + cells, end, first);
    std::fill(end - cells, end, fill);
  } else {
    // The ranges can overlap, so rows moving down are copied last first; a forward copy would
    // overwrite rows not yet moved.
    std::copy_backward(first, end - cells, end);
    std::fill(first, first + cells, fill);
  }
}

}  // namespace scrivo
