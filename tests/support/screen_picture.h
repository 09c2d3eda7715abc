#pragma once
// Compares a block of screen rows with a picture: a list of strings, one a row, each compared
// with as many cells as it is long, from the same column. A failure shows both blocks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"

namespace scrivo::testing {

inline ::testing::AssertionResult ScreenShows(const HeadlessMachine& machine, int column, int row,
                                              const std::vector<std::string>& picture) {
  std::string wanted, seen;
  bool same = true;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const int length = static_cast<int>(picture[i].size());
    const std::string cells = machine.Text(column, row + static_cast<int>(i), length);
    same = same && cells == picture[i];
    wanted += "  |" + picture[i] + "|\n";
    seen += "  |" + cells + "|\n";
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "from column " << column << ", row " << row << ", wanted:\n"
         << wanted << "but the screen shows:\n"
         << seen;
}

}  // namespace scrivo::testing
