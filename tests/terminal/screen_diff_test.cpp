#include "system/terminal/screen_diff.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

void Put(VideoGrid& grid, int column, int row, std::uint8_t character, std::uint8_t attribute) {
  const int offset = (row - 1) * 160 + (column - 1) * 2;
  grid[offset] = character;
  grid[offset + 1] = attribute;
}

bool EveryRow(int) { return true; }

class ShownScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.fill(0);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) Put(grid, column, row, ' ', 0x07);
    }
    shown.TakeChanges(grid, 25, 80, EveryRow);
  }
  VideoGrid grid;
  ShownScreen shown;
};

TEST(ShownScreen, FirstShowSendsEveryVisibleCell) {
  VideoGrid grid{};
  ShownScreen shown;
  const auto changes = shown.TakeChanges(grid, 24, 60, EveryRow);
  EXPECT_EQ(changes.size(), 24u * 60u);
  EXPECT_EQ(changes.front(), (CellChange{1, 1, 0, 0}));
  EXPECT_EQ(changes.back(), (CellChange{60, 24, 0, 0}));
}

TEST_F(ShownScreenTest, NothingChangedSendsNothing) {
  EXPECT_TRUE(shown.TakeChanges(grid, 25, 80, EveryRow).empty());
}

TEST_F(ShownScreenTest, SendsOnlyCellsWhoseCharacterOrAttributeChanged) {
  Put(grid, 80, 3, 0xCD, 0x07);
  Put(grid, 5, 25, ' ', 0x70);
  Put(grid, 6, 25, ' ', 0x07);  // written again as it was
  const auto changes = shown.TakeChanges(grid, 25, 80, EveryRow);
  EXPECT_EQ(changes, (std::vector<CellChange>{{80, 3, 0xCD, 0x07}, {5, 25, ' ', 0x70}}));
  EXPECT_TRUE(shown.TakeChanges(grid, 25, 80, EveryRow).empty()) << "sent cells count as shown";
}

TEST_F(ShownScreenTest, UntouchedRowsAreNotCompared) {
  Put(grid, 1, 2, 'x', 0x07);
  Put(grid, 1, 4, 'y', 0x07);
  const auto changes = shown.TakeChanges(grid, 25, 80, [](int row) { return row == 4; });
  EXPECT_EQ(changes, (std::vector<CellChange>{{1, 4, 'y', 0x07}}));
  // The change of row 2 is still due once the row is touched.
  EXPECT_EQ(shown.TakeChanges(grid, 25, 80, EveryRow),
            (std::vector<CellChange>{{1, 2, 'x', 0x07}}));
}

TEST_F(ShownScreenTest, CellsBeyondTheTerminalAreNotSent) {
  Put(grid, 80, 1, 'x', 0x07);
  Put(grid, 1, 25, 'y', 0x07);
  Put(grid, 2, 2, 'z', 0x07);
  EXPECT_EQ(shown.TakeChanges(grid, 24, 79, EveryRow),
            (std::vector<CellChange>{{2, 2, 'z', 0x07}}));
}

TEST_F(ShownScreenTest, InvalidatedScreenIsSentWhole) {
  shown.Invalidate();
  EXPECT_EQ(shown.TakeChanges(grid, 25, 80, [](int) { return false; }).size(), 25u * 80u);
}

}  // namespace
}  // namespace scrivo
