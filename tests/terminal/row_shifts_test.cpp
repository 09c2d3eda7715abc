/*
 * Checks which band of rows FindRowShift picks for a scroll, given one number per row of the shown
 * and the wanted screen.
 */
#include "platform/terminal/row_shifts.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

using Prints = std::vector<std::uint64_t>;

// A RowShift is first row, last row and distance, with rows from 0 and upward positive. In the
// second case shown rows 2 to 5 are wanted at 1 to 4, and row 5 is new, so the band is {1, 5, 1}.
struct ShiftCase {
  const char* name;
  Prints shown, wanted;
  std::optional<RowShift> expected;
};

// Rows as letters of a small screen; 0 is a row not known.
const ShiftCase kShiftCases[] = {
    {"nothing moved", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, std::nullopt},
    {"a band up one, a new row at its bottom",
     {1, 2, 3, 4, 5, 6, 7, 8},
     {1, 3, 4, 5, 6, 9, 7, 8},
     RowShift{1, 5, 1}},
    {"a band down one, a new row at its top",
     {1, 2, 3, 4, 5, 6, 7, 8},
     {1, 9, 2, 3, 4, 5, 7, 8},
     RowShift{1, 5, -1}},
    {"up three", {1, 2, 3, 4, 5, 6, 7, 8}, {4, 5, 6, 7, 8, 9, 9, 9}, RowShift{0, 7, 3}},
    {"two rows are not worth a scroll",
     {1, 2, 3, 4, 5, 6, 7, 8},
     {1, 3, 4, 9, 5, 6, 7, 8},
     std::nullopt},
    {"rows not known match nothing",
     {1, 0, 0, 0, 0, 6, 7, 8},
     {1, 0, 0, 0, 9, 6, 7, 8},
     std::nullopt},
    {"rows alike already right gain nothing",
     {1, 5, 5, 5, 5, 6, 7, 8},
     {1, 5, 5, 5, 9, 6, 7, 8},
     std::nullopt},
    {"the nearer of two equal shifts",
     {1, 2, 1, 2, 1, 2, 1, 2},
     {2, 1, 2, 1, 2, 1, 2, 9},
     RowShift{0, 7, 1}},
};

TEST(FindRowShift, FindsTheBandThatMoved) {
  for (const ShiftCase& c : kShiftCases) {
    // The wanted rows go first here, though the table lists the shown ones first.
    EXPECT_EQ(FindRowShift(c.wanted, c.shown), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace scrivo
