/*
 * Checks the record of what the terminal shows: moving a band of rows within it, and the print of
 * a row, which comes out as 0 once a cell among the columns counted is not known. Both tests start
 * from a screen whose rows differ only in their look.
 */
#include "platform/terminal/screen_diff.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

// Row r's cells all look like r.
ShownScreen Numbered() {
  ShownScreen shown;
  shown.Fill(0);
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) shown.Set(row, column, row);
  }
  return shown;
}

std::vector<Look> FirstColumn(const ShownScreen& shown) {
  std::vector<Look> column;
  for (int row = 0; row < 6; ++row) column.push_back(shown.At(row, 0));
  return column;
}

TEST(ShownScreen, ShiftsABandOfRowsAsTheTerminalDoes) {
  ShownScreen up = Numbered();
  // Rows 1 to 4 move up by 2, and look 9 fills rows 3 and 4.
  up.ShiftRows(1, 4, 2, 9);
  EXPECT_EQ(FirstColumn(up), (std::vector<Look>{0, 3, 4, 9, 9, 5}));
  EXPECT_EQ(up.At(2, kScreenColumns - 1), 4u);
  ShownScreen down = Numbered();
  // A negative count moves the band down.
  down.ShiftRows(1, 4, -1, 9);
  EXPECT_EQ(FirstColumn(down), (std::vector<Look>{0, 9, 1, 2, 3, 5}));
}

TEST(ShownScreen, RowsWithCellsNotKnownHaveNoPrint) {
  ShownScreen shown = Numbered();
  EXPECT_NE(RowPrint(shown.Row(1), kScreenColumns), RowPrint(shown.Row(2), kScreenColumns));
  shown.Set(1, 79, kUnknownLook);
  EXPECT_EQ(RowPrint(shown.Row(1), kScreenColumns), 0u);
  EXPECT_NE(RowPrint(shown.Row(1), kScreenColumns - 1), 0u) << "only the columns shown count";
}

}  // namespace
}  // namespace scrivo
