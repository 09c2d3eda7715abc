#pragma once
// Rows that moved as a band (the text window scrolled, a line was inserted or deleted), so
// that the terminal can move them itself instead of being sent them again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/terminal_codes.h"

namespace scrivo {

// Rows `top`..`bottom` (from 0) move up by `by` rows, or down when `by` is negative; the rows
// that come in are blank.
struct RowShift {
  int top = 0, bottom = 0, by = 0;
  friend bool operator==(const RowShift&, const RowShift&) = default;
};

// Fewer rows than this are not worth a scroll.
inline constexpr int kShiftedRowsAtLeast = 3;
// What a shift must gain, net: rows made right less rows spoilt.
inline constexpr int kNetRowsAtLeast = 2;

// The shift of one band that makes the most rows of `wanted` right that `shown` has wrong,
// the rows given by their prints (0: not known, matching none); nothing when no band of
// kShiftedRowsAtLeast rows or more makes two rows right, net of those it spoils.
std::optional<RowShift> FindRowShift(const std::vector<std::uint64_t>& wanted,
                                     const std::vector<std::uint64_t>& shown);

// The shortest bytes that make a terminal of `terminalRows` rows shift the band, the cursor
// being at `cursor`; nothing when it has no way. Afterwards the scroll region is the whole
// screen again, and where the cursor stands is not known.
std::optional<std::string> ShiftCode(const TerminalCodes& codes, const RowShift& shift,
                                     int terminalRows, std::optional<Position> cursor);

}  // namespace scrivo
