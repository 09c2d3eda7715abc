/*
 * Compares the wanted grid with a remembered copy and returns the differing cells, updating the
 * copy on the way, so a caller that drops a returned change will not get it again.
 */
#include "system/terminal/screen_diff.h"

#include <algorithm>

namespace scrivo {
namespace {

constexpr int kRowBytes = kScreenColumns * 2;

// Turns 1-based positions into the index of a character byte, its attribute following: column 3 of
// row 2 gives kRowBytes + 4.
int CellOffset(int column, int row) { return (row - 1) * kRowBytes + (column - 1) * 2; }

}  // namespace

std::vector<CellChange> ShownScreen::TakeChanges(const VideoGrid& wanted, int rows, int columns,
                                                 const std::function<bool(int row)>& rowTouched) {
  rows = std::clamp(rows, 0, kMaxScreenRows);
  columns = std::clamp(columns, 0, kScreenColumns);
  const bool everything = !valid_;
  std::vector<CellChange> changes;
  for (int row = 1; row <= rows; ++row) {
    if (!everything && !rowTouched(row)) continue;
    for (int column = 1; column <= columns; ++column) {
      const int offset = CellOffset(column, row);
      const std::uint8_t character = wanted[offset];
      const std::uint8_t attribute = wanted[offset + 1];
      if (!everything && shown_[offset] == character && shown_[offset + 1] == attribute) {
        continue;
      }
      shown_[offset] = character;
      shown_[offset + 1] = attribute;
      changes.push_back({column, row, character, attribute});
    }
  }
  // Cells beyond the clamped area were not recorded, so showing a larger area needs Invalidate
  // first.
  valid_ = true;
  return changes;
}

}  // namespace scrivo
