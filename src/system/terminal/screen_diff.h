#pragma once
// What the terminal shows against the grid the program has drawn: the cells that must be sent
// at a show. Free of curses, so it can be tested.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "system/console.h"

namespace scrivo {

using VideoGrid = std::array<std::uint8_t, kVideoBytes>;

struct CellChange {
  int column = 1;  // 1-based, as on the console
  int row = 1;
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const CellChange&, const CellChange&) = default;
};

class ShownScreen {
 public:
  // Forgets what is shown (a new, cleared or resized terminal): the next changes cover every
  // cell.
  void Invalidate() { valid_ = false; }
  bool valid() const { return valid_; }

  // The cells within the first `rows` rows and `columns` columns whose character or
  // attribute differ from what was shown, row by row, left to right; afterwards they count
  // as shown. A row for which `rowTouched` is false is taken as unchanged, unless nothing
  // valid is shown.
  std::vector<CellChange> TakeChanges(const VideoGrid& wanted, int rows, int columns,
                                      const std::function<bool(int row)>& rowTouched);

 private:
  VideoGrid shown_{};
  bool valid_ = false;
};

}  // namespace scrivo
