#pragma once
// What the terminal shows, cell by cell, as looks: what a show compares the wanted grid with,
// and what it keeps up to date as it sends.

#include <array>
#include <cstdint>

#include "platform/console.h"
#include "platform/terminal/cell_looks.h"

namespace scrivo {

using VideoGrid = std::array<std::uint8_t, kVideoBytes>;

inline constexpr int kScreenCells = kMaxScreenRows * kScreenColumns;

// A row of looks as one number, to find rows that moved; 0 when a look is not known, so that
// such a row matches none.
std::uint64_t RowPrint(const Look* row, int columns);

class ShownScreen {
 public:
  // Nothing is known of what the terminal shows: the next show clears it.
  void Forget() { valid_ = false; }
  bool valid() const { return valid_; }
  // The screen was cleared, and each cell now looks like `look`.
  void Fill(Look look);

  // Rows and columns from 0.
  Look At(int row, int column) const { return looks_[row * kScreenColumns + column]; }
  void Set(int row, int column, Look look) { looks_[row * kScreenColumns + column] = look; }
  const Look* Row(int row) const { return &looks_[row * kScreenColumns]; }

  // Rows `top`..`bottom` move up by `by` rows (down when negative), as when the terminal
  // scrolls that band; the rows that come in look like `fill`.
  void ShiftRows(int top, int bottom, int by, Look fill);

 private:
  std::array<Look, kScreenCells> looks_{};
  bool valid_ = false;
};

}  // namespace scrivo
