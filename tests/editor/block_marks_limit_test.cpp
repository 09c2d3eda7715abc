// Block marks are line numbers that Reset keeps and that shrinking documents leave behind, so
// they may lie below the last line; inserting lines above them must still never push them
// out of the 500-line table, or a later copy would read lines that do not exist.

#include <gtest/gtest.h>

#include "editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::NumberedLines;
using testing::StartWith;

TEST(BlockMarksAtTheTableEnd, InsertedLinesNeverPushThemOutOfTheTable) {
  EditorRun run;
  StartWith(run, NumberedLines(20));
  run.state.document.block.blockBegin = 497;  // left there by a longer document before a Reset
  run.state.document.block.blockEnd = 499;
  KeyScript enters;
  for (int n = 0; n < 40; ++n) enters.Char(ctrl::kEnter);
  run.Continue(enters);
  EXPECT_EQ(run.state.document.lastLine, 60);
  EXPECT_LE(run.state.document.block.blockBegin, kDocumentLines);
  EXPECT_LE(run.state.document.block.blockEnd, kDocumentLines);
  EXPECT_LE(run.state.document.block.blockBegin, run.state.document.block.blockEnd);
  // The copy takes empty lines from the end of the table and ends inside it.
  run.Continue(KeyScript().Key(scan::kAltC));
  EXPECT_LE(run.state.document.block.blockEnd, kDocumentLines);
  EXPECT_LE(run.state.document.lastLine, kLastEditableLine);
}

}  // namespace
}  // namespace scrivo
