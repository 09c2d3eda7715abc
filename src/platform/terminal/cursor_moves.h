#pragma once
// The shortest bytes that move the terminal's cursor, among all the moves it has.

#include <optional>
#include <string>

#include "platform/terminal/terminal_codes.h"

namespace scrivo {

struct Position {
  int row = 0, column = 0;  // from 0
  friend bool operator==(const Position&, const Position&) = default;
};

// From `from` (nothing: where the cursor stands is not known) to `to`; empty when it is there.
std::string CursorMove(const TerminalCodes& codes, std::optional<Position> from, Position to);

}  // namespace scrivo
