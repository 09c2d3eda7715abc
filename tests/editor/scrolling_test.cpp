// Scrolling the text window: single rows, the page keys, top and bottom, with 15 text rows.

#include <gtest/gtest.h>

#include "editing_run.h"
#include "../support/key_scripts.h"

namespace scrivo {
namespace {

using testing::Repeated;
using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;
using testing::kFifteenRows;
using testing::NumberedLines;
using testing::StartWith;
using testing::WriteSettings;

// Drives the cursor through documents of numbered lines and checks which line, column and window
// row it lands on and which line the window shows first. The table runs the movement keys one case
// at a time in a window fixed at 15 rows, since its numbers depend on that height. The later tests
// check that rows scrolled into view carry the block colour, that Ctrl/PgDn brings a short text
// back into the window, and that moving about near the buffer limit does not lose the last line.
TEST(Scrolling, PageAndEndKeysLandAndScrollTheWindow) {
  struct Case {
    const char* what;
    int lastLine;
    KeyScript keys;
    int line, column, row, firstShown;
  };
  const Case cases[] = {
      {"PgDn moves 14 lines when the text goes on", 40, KeyScript().Key(scan::kPgDn), 15, 1, 15, 1},
      {"PgDn stops on the last line", 10, KeyScript().Key(scan::kPgDn), 10, 1, 10, 1},
      {"a second PgDn scrolls 14 rows", 40, KeyScript().Keys({scan::kPgDn, scan::kPgDn}), 29, 1,
       15, 15},
      {"PgDn near the end stops on the last line", 40, Repeated(scan::kPgDn, 3), 40, 1, 15, 26},
      {"PgUp from row 5 of lines 20..34 takes 14 steps", 34,
       KeyScript().Key(scan::kCtrlPgDn).Keys({scan::kUp, scan::kUp, scan::kUp, scan::kUp,
                                             scan::kUp, scan::kUp, scan::kUp, scan::kUp,
                                             scan::kUp, scan::kUp, scan::kPgUp}),
       10, 1, 1, 10},
      {"PgUp on line 1 stays", 40, KeyScript().Key(scan::kPgUp), 1, 1, 1, 1},
      {"Ctrl/PgDn shows the last 15 lines", 100, KeyScript().Key(scan::kEnd).Key(scan::kCtrlPgDn),
       100, 1, 15, 86},
      {"Ctrl/PgDn with all text in the window keeps it", 10, KeyScript().Key(scan::kCtrlPgDn), 10,
       1, 10, 1},
      {"Ctrl/PgUp shows line 1 again", 100, KeyScript().Key(scan::kCtrlPgDn).Key(scan::kCtrlPgUp),
       1, 1, 1, 1},
      {"Ctrl/T scrolls back to line 1, column 1", 100,
       KeyScript().Key(scan::kCtrlPgDn).Key(scan::kEnd).Char(ctrl::kCtrlT), 1, 1, 1, 1},
      {"Ctrl/B goes behind the text of the last line", 40, KeyScript().Char(ctrl::kCtrlB), 40, 8, 15,
       26},
      {"Down past the bottom row scrolls one row", 40, Repeated(scan::kDown, 15), 16, 1, 15, 2},
      {"Down goes on below the last line", 20, Repeated(scan::kDown, 24), 25, 1, 15, 11},
      {"Up past the top row scrolls one row", 40,
       KeyScript().Key(scan::kCtrlPgDn).Key(scan::kPgUp).Key(scan::kUp), 25, 1, 1, 25},
      {"Right past the margin on the bottom row scrolls", 40,
       KeyScript().Key(scan::kPgDn).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab)
           .Key(scan::kRight),
       16, 1, 15, 2},
      {"Left from column 1 of the top row scrolls", 40,
       KeyScript().Key(scan::kCtrlPgDn).Key(scan::kPgUp).Key(scan::kLeft), 25, 8, 1, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    WriteSettings(run, kFifteenRows);
    StartWith(run, NumberedLines(c.lastLine));
    // Stops the case here if the height is not 15, because the rows and first lines in the table
    // would then all be off.
    ASSERT_EQ(run.state.geometry.textHeight, 15);
    run.Continue(c.keys);
    ExpectCursor(run, c.line, c.column, c.row);
    ExpectWindowShows(run, c.firstShown);
  }
}

TEST(Scrolling, ScrolledRowsKeepTheirBlockColour) {
  EditorRun run;
  WriteSettings(run, kFifteenRows);
  StartWith(run, NumberedLines(40));
  // Both marked lines lie below the 15 rows shown at the start, so their colour has to come with
  // the rows as they scroll in.
  run.state.document.block.blockBegin = 16;
  run.state.document.block.blockEnd = 17;
  run.Continue(Repeated(scan::kDown, 16));  // lines 3..17 shown
  ExpectWindowShows(run, 3);
  const EditorState& s = run.state;
  for (int row = 13; row <= 15; ++row) {
    int line = row + 2;
    EXPECT_EQ(run.Attribute(s.geometry.frameLeft + 1, s.geometry.frameTop + 1 + row),
              LineInBlock(s.document, line) ? kBlockAttribute : kTextAttribute)
        << "row " << row;
  }
}

TEST(Scrolling, CtrlPgDnAfterScrollingPastShortTextShowsLineOneAgain) {
  EditorRun run;
  WriteSettings(run, kFifteenRows);
  StartWith(run, NumberedLines(5));
  // Down to line 21 scrolls the window to lines 7..21; back up to line 8 on row 2, the
  // document ends two lines below its text (lastLine 8).
  run.Continue(Repeated(scan::kDown, 20));
  run.Continue(Repeated(scan::kUp, 13));
  // The test needs this starting point: a window beginning below the five lines of text, with the
  // document's end only on its second row.
  ASSERT_EQ(FirstLineShown(run.state), 7);
  ASSERT_EQ(run.state.document.lastLine, 8);

  run.Continue(KeyScript().Key(scan::kCtrlPgDn));
  ExpectCursor(run, 8, 1, 8);
  ExpectWindowShows(run, 1);
}

TEST(Scrolling, PageAndEndKeysLeaveTheTextOfLine498InTheDocument) {
  EditorRun run;
  WriteSettings(run, kFifteenRows);
  StartWith(run, NumberedLines(497));
  // ENTER in column 1 of line 497 moves its text to line 498; the move down is refused.
  run.Continue(KeyScript().Key(scan::kCtrlPgDn).Char(ctrl::kEnter).Char(ctrl::kEscape));
  ASSERT_EQ(run.state.line(498).str(), "line 497");
  ASSERT_EQ(run.state.document.lastLine, 498);

  run.Continue(KeyScript().Key(scan::kPgDn).Char(ctrl::kCtrlB).Key(scan::kUp));
  EXPECT_EQ(run.state.document.lastLine, 498);
  ExpectCursor(run, 496, 2, 14);
  // So ENTER, at the limit now, is still refused and overwrites nothing.
  run.Continue(KeyScript().Char(ctrl::kEnter).Char(ctrl::kEscape));
  EXPECT_EQ(run.state.line(497).str(), " ");
  EXPECT_EQ(run.state.line(498).str(), "line 497");
  EXPECT_EQ(run.state.document.lastLine, 498);
}

}  // namespace
}  // namespace scrivo
