/*
 * Checks which bytes CursorMove picks to bring the cursor from one position to another, first with
 * xterm's codes and then with the full move alone. Positions are row and column from 0, while
 * xterm counts from 1, so {5, 8} becomes ESC [6;9H.
 */
#include "platform/terminal/cursor_moves.h"

#include <gtest/gtest.h>

#include "xterm_codes.h"

namespace scrivo {
namespace {

struct MoveCase {
  const char* name;
  std::optional<Position> from;
  Position to;
  const char* expected;
};

// The byte count decides: from {4, 68} to {5, 9}, line feed and column take 1 + 5 = 6 bytes, the
// full move ESC [6;10H takes 7.
const MoveCase kMoveCases[] = {
    {"where the cursor is not known: the full move", std::nullopt, {5, 8}, "\x1b[6;9H"},
    {"to the top left: home", std::nullopt, {0, 0}, "\x1b[H"},
    {"already there: nothing", Position{5, 8}, {5, 8}, ""},
    {"one right", Position{5, 8}, {5, 9}, "\x1b[C"},
    {"one left: backspace", Position{5, 8}, {5, 7}, "\b"},
    {"far along the row: the column", Position{5, 8}, {5, 60}, "\x1b[61G"},
    {"to the row's start: carriage return", Position{5, 40}, {5, 0}, "\r"},
    {"down one: line feed", Position{5, 8}, {6, 8}, "\n"},
    {"to the next row's start: two bytes", Position{5, 40}, {6, 0}, "\n\r"},
    {"up one and along: the full move is shorter", Position{5, 10}, {4, 67}, "\x1b[5;68H"},
    {"down one and back: line feed and column", Position{4, 68}, {5, 9}, "\n\x1b[10G"},
    {"far down, same column: the row", Position{0, 8}, {20, 8}, "\x1b[21d"},
};

TEST(CursorMove, TakesTheShortestWay) {
  const TerminalCodes codes = testing::XtermCodes();
  for (const MoveCase& c : kMoveCases) {
    EXPECT_EQ(CursorMove(codes, c.from, c.to), c.expected) << c.name;
  }
}

// Only cursorTo is set, so even one step right and the top left corner must go through it.
TEST(CursorMove, MakesDoWithTheFullMoveAlone) {
  TerminalCodes codes;
  codes.cursorTo = [](int row, int column) {
    return "<" + std::to_string(row) + "," + std::to_string(column) + ">";
  };
  EXPECT_EQ(CursorMove(codes, Position{5, 8}, {5, 9}), "<5,9>");
  EXPECT_EQ(CursorMove(codes, Position{5, 8}, {0, 0}), "<0,0>");
}

}  // namespace
}  // namespace scrivo
