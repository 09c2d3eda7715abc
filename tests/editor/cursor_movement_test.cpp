// The arrows, Home, End, Tab and Shift-Tab, and the line limits of the cursor.

#include <gtest/gtest.h>

#include "editing_run.h"

namespace scrivo {
namespace {

using testing::BufferLimitShown;
using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;
using testing::Frame;
using testing::kMarginTwenty;
using testing::NumberedLines;
using testing::StartWith;
using testing::WriteSettings;

TEST(CursorMovement, KeysLandWhereTheLinesAndTheRulerSay) {
  // Margin 20, tab stops 5 and 10; line 3 is longer than the margin, line 2 empty.
  const std::vector<std::string> document = {"first line", "", "a line longer than the margin",
                                             "x"};
  struct Case {
    const char* what;
    KeyScript keys;
    int line, column;
  };
  const Case cases[] = {
      {"End stops behind the text", KeyScript().Key(scan::kEnd), 1, 11},
      {"End on a line longer than the margin stops on it",
       KeyScript().Keys({scan::kDown, scan::kDown, scan::kEnd}), 3, 20},
      {"Home goes back to column 1", KeyScript().Keys({scan::kEnd, scan::kHome}), 1, 1},
      {"Right past the margin goes to column 1 of the next line",
       KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Key(scan::kRight), 2, 1},
      {"Right is not held by the end of the text",
       KeyScript().Keys({scan::kEnd, scan::kRight, scan::kRight}), 1, 13},
      {"Left from column 1 goes behind the previous line",
       KeyScript().Keys({scan::kDown, scan::kLeft}), 1, 11},
      {"Left onto an empty line lands in column 1",
       KeyScript().Keys({scan::kDown, scan::kDown, scan::kLeft}), 2, 1},
      {"Left on line 1 column 1 stays", KeyScript().Key(scan::kLeft), 1, 1},
      {"Up on line 1 stays, keeping the column",
       KeyScript().Key(scan::kEnd).Key(scan::kUp), 1, 11},
      {"Down keeps the column, even past the text",
       KeyScript().Keys({scan::kDown, scan::kDown, scan::kEnd, scan::kDown}), 4, 20},
      {"Tab goes to the first stop", KeyScript().Char(ctrl::kTab), 1, 5},
      {"Tab goes on to the next stop", KeyScript().Char(ctrl::kTab).Char(ctrl::kTab), 1, 10},
      {"Tab with no stop before the margin goes to the margin",
       KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab), 1, 20},
      {"Tab on the margin does nothing", KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab), 1, 20},
      {"Shift-Tab goes back to a stop",
       KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Key(scan::kShiftTab), 1, 10},
      {"Shift-Tab with no stop behind goes to column 1",
       KeyScript().Char(ctrl::kTab).Key(scan::kShiftTab).Key(scan::kShiftTab), 1, 1},
      {"Ctrl/T on line 1 goes to column 1", KeyScript().Key(scan::kEnd).Char(ctrl::kCtrlT), 1, 1},
      {"Ctrl/T goes to line 1, column 1",
       KeyScript().Keys({scan::kDown, scan::kDown, scan::kEnd}).Char(ctrl::kCtrlT), 1, 1},
      {"Ctrl/B goes behind the text of the last line", KeyScript().Char(ctrl::kCtrlB), 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    // The settings must be on disk before StartWith, which starts the program that reads them.
    WriteSettings(run, Frame{}, kMarginTwenty);
    StartWith(run, document);
    // Expected columns such as 20 hold only for this margin, so a ruler that was not taken over
    // stops the test here.
    ASSERT_EQ(run.state.ruler.rightMargin, 20);
    run.Continue(c.keys);
    ExpectCursor(run, c.line, c.column, c.line);
    ExpectWindowShows(run, 1);
  }
}

// Puts the cursor on line 497, the bottom row, with the document ending there.
void StartOnLine497(EditorRun& run) {
  StartWith(run, NumberedLines(497));
  run.Continue(KeyScript().Key(scan::kCtrlPgDn));
  ASSERT_EQ(run.state.document.currentLine, 497);
}

TEST(CursorLimits, DownOnLine497ShowsTheBufferLimitUntilEsc) {
  // Two editors are needed because a script that runs out leaves the first one inside the open
  // warning.
  EditorRun waiting;
  StartOnLine497(waiting);
  // Keys other than ESC leave the warning open; the script runs out inside it.
  waiting.Continue(KeyScript().Key(scan::kDown).Char(ctrl::kEnter).Key(scan::kDown));
  EXPECT_TRUE(BufferLimitShown(waiting));

  EditorRun closed;
  StartOnLine497(closed);
  closed.Continue(KeyScript().Key(scan::kDown).Char(ctrl::kEscape));
  EXPECT_FALSE(BufferLimitShown(closed));
  // The refused Down leaves line, column and scroll position as they were; with 13 text rows the
  // window still starts at 497 - 13 + 1 = 485.
  ExpectCursor(closed, 497, 1, closed.state.geometry.textHeight);
  ExpectWindowShows(closed, 497 - closed.state.geometry.textHeight + 1);
}

// Line 498 is reached only by Right at the margin of line 497.
void StartOnLine498(EditorRun& run) {
  // Four Tabs visit the stops, the fifth goes on to the margin, and from there Right wraps to the
  // next line.
  StartOnLine497(run);
  // Default ruler: stops at 4, 8, 30, 52, margin 62.
  run.Continue(KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Key(scan::kRight));
}

TEST(CursorLimits, RightAtTheMarginOf497ReachesLine498AndNoFurther) {
  EditorRun run;
  StartOnLine498(run);
  const int rows = run.state.geometry.textHeight;
  ExpectCursor(run, 498, 1, rows);
  ExpectWindowShows(run, 498 - rows + 1);

  for (std::uint8_t refused : {scan::kDown, scan::kRight}) {
    SCOPED_TRACE(refused);
    EditorRun waiting;
    StartOnLine498(waiting);
    waiting.Continue(KeyScript().Key(refused));
    EXPECT_TRUE(BufferLimitShown(waiting));

    EditorRun closed;
    StartOnLine498(closed);
    closed.Continue(KeyScript().Key(refused).Char(ctrl::kEscape));
    EXPECT_FALSE(BufferLimitShown(closed));
    // Column 1 shows that the refused Right did not move even within the line.
    ExpectCursor(closed, 498, 1, rows);
    ExpectWindowShows(closed, 498 - rows + 1);
  }
}

}  // namespace
}  // namespace scrivo
