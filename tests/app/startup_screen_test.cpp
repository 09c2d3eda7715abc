// The editing screen as the program starts, and its status bar layouts.

#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "editor/clock_texts.h"
#include "editor/editing_screen.h"

namespace scrivo {
namespace {

using testing::EditorRun;

// The empty script presses no key, so each check reads the picture that startup alone leaves. Text
// takes column, row and length, and Attribute takes column and row, both counted from 1.
TEST(StartupScreen, DefaultFrameWithStatusLegendAndCurrentFile) {
  EditorRun run;
  run.Run(KeyScript());
  const EditorState& s = run.state;
  EXPECT_EQ(s.geometry.frameLeft, 8);
  EXPECT_EQ(s.geometry.frameTop, 4);
  EXPECT_EQ(s.geometry.frameRight, 71);
  EXPECT_EQ(s.geometry.frameBottom, 20);
  // The frame's own columns do not count: 71 - 8 - 1 = 62. In height the two borders, the status
  // row 5 and the legend row 19 go off, which leaves rows 6 to 18, or 13.
  EXPECT_EQ(s.geometry.textWidth, 62);
  EXPECT_EQ(s.geometry.textHeight, 13);
  EXPECT_EQ(s.mode, EditorMode::kNormal);
  EXPECT_EQ(s.ruler.rightMargin, 62);

  EXPECT_EQ(run.Text(8, 4, 1), "\xC9");
  EXPECT_EQ(run.Text(71, 4, 1), "\xBB");
  EXPECT_EQ(run.Text(8, 20, 1), "\xC8");
  EXPECT_EQ(run.Attribute(8, 4), 0x4F);
  EXPECT_EQ(run.Text(10, 4, 9), " \xCD\xCD\xCD\xCD\xCD Sc");
  EXPECT_LE(s.startup.bannerTitle.size(), 57u);
  EXPECT_NE(s.startup.bannerTitle.view().find("6.70"), std::string_view::npos);

  // Status bar: date, time, row and column labels.
  EXPECT_EQ(run.Text(9, 5, 17), "Thu  Jan  5, 1989");
  // No clock is set here, so the date and time are the headless machine's default reading. The
  // hour is padded with a blank, the minutes and seconds with zeros.
  EXPECT_EQ(run.Text(29, 5, 11), " 9:05:07 am");
  EXPECT_EQ(run.Text(53, 5, 17), "row:   1 col:  1 ");
  // The row number is right-aligned in columns 58 to 60 and the column number in 67 to 68, inside
  // the label text checked above.
  EXPECT_EQ(run.Text(58, 5, 3), "  1");
  EXPECT_EQ(run.Text(67, 5, 2), " 1");
  EXPECT_EQ(run.Attribute(53, 5), 0x70);
  // With insert off the field is blank but keeps an attribute of its own, 0x71 against 0x70 for
  // the labels.
  EXPECT_EQ(run.Text(43, 5, 6), "      ");
  EXPECT_EQ(run.Attribute(43, 5), 0x71);

  // The legend fills the 62 columns exactly: 61 for the ten entries and their nine separators,
  // then one block. The literals are split after each \xB3 because a hex escape would otherwise
  // take the following digit as part of itself.
  EXPECT_EQ(run.Text(9, 19, 62),
            "F1 Hlp\xB3" "2 Sav\xB3" "3 Get\xB3" "4 Mar\xB3" "5 Prt\xB3" "6 Dln\xB3" "7 Ref\xB3"
            "8 Dir\xB3" "9 Rst\xB3" "10 End" + std::string(1, '\xDB'));
  EXPECT_EQ(run.Text(10, 20, 29), " Current File: NONE ASSIGNED ");
  EXPECT_EQ(run.Attribute(10, 20), 0x4F);

  // The text window: green, with the cursor in its first cell.
  EXPECT_EQ(run.Attribute(9, 6), 0x20);
  EXPECT_EQ(run.Attribute(70, 18), 0x20);
  EXPECT_EQ(run.machine.console().CursorColumn(), 9);
  EXPECT_EQ(run.machine.console().CursorRow(), 6);
  // The shadow of the frame.
  EXPECT_EQ(run.Attribute(72, 10), 0x08);
}

TEST(StartupScreen, InsToggleShowsTheInsertMark) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kIns));
  EXPECT_TRUE(run.state.insertMode);
  EXPECT_EQ(run.Text(43, 5, 6), "Insert");
  // Continue goes on with the same run, so this second Ins meets the insert mode the first one
  // left on.
  run.Continue(KeyScript().Key(scan::kIns));
  EXPECT_FALSE(run.state.insertMode);
  EXPECT_EQ(run.Text(43, 5, 6), "      ");
}

TEST(StartupScreen, FullScreenRunsTheBordersStraightAcross) {
  EditorRun run({"~"});
  run.Run(KeyScript());
  // All 80 columns hold text, so no column is left for side borders.
  EXPECT_EQ(run.state.geometry.textWidth, 80);
  EXPECT_EQ(run.state.geometry.frameBottom, 25);
  // The frame is clamped to columns 1..80 and its corners overwritten by straight borders.
  EXPECT_EQ(run.Text(1, 1, 3), "\xCD\xCD ");
  EXPECT_EQ(run.Text(1, 25, 15), "\xCD Current File:");
  EXPECT_EQ(run.Text(79, 1, 2), "\xCD\xCD");
  EXPECT_EQ(run.Text(79, 25, 2), "\xCD\xCD");
  EXPECT_EQ(run.Attribute(1, 3), 0x20);  // text from column 1
}

TEST(StartupScreen, TallScreenSwitchesTheTextMode) {
  EditorRun run({"-50"});
  run.Run(KeyScript());
  EXPECT_EQ(run.state.geometry.screenRows, 50);
  EXPECT_EQ(run.machine.console().CurrentTextMode(), kTextModeSmallFont);
  EXPECT_EQ(run.machine.console().rows(), 50);
}

// A display whose small font gives 43 rows: the screen is laid out for the rows there are,
// whichever height was asked for, and a settings frame below them is not taken.
TEST(StartupScreen, TheSmallFontScreenHasTheRowsTheDisplayGives) {
  // The fields are filled by position in the table below, so their order matters.
  struct Case {
    std::vector<std::string> parameters;
    int displayRows;
    std::string settings;  // empty: no define.scv
    int screenRows, frameTop, frameBottom;
  };
  // The last four lines are the frame's left, top, right and bottom; the three empty ones come
  // before them in the settings file.
  const std::string tallFrame = "\r\n\r\n\r\n5\r\n5\r\n75\r\n48\r\n";
  // The layout gets the smaller of the height asked for and the rows the display gives: -50 on 43
  // rows and -43 on 50 rows both end at 43. The tall frame is not trimmed to fit: on 43 rows its
  // bottom of 48 is refused and the frame becomes 4 to 21.
  const Case cases[] = {
      {{"~", "-50"}, 43, "", 43, 1, 43},
      {{"~", "-50"}, 50, "", 50, 1, 50},
      {{"~", "-43"}, 50, "", 43, 1, 43},
      {{"-50"}, 43, tallFrame, 43, 4, 21},
      {{"-50"}, 50, tallFrame, 50, 5, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameters.back() + " on " + std::to_string(c.displayRows) + " rows" +
                 (c.settings.empty() ? "" : ", a frame down to row 48"));
    EditorRun run(c.parameters);
    // The display's rows and the settings file must be in place before Run, which performs the
    // startup that uses them.
    run.machine.SetSmallFontRows(c.displayRows);
    if (!c.settings.empty()) run.folder.Write("define.scv", c.settings);
    run.Run(KeyScript().Text("ab"));
    const WindowGeometry& g = run.state.geometry;
    EXPECT_EQ(g.screenRows, c.screenRows);
    // The console keeps the display's full height even where the layout uses less, as with -43 on
    // 50 rows.
    EXPECT_EQ(run.machine.console().rows(), c.displayRows);
    EXPECT_EQ(g.frameTop, c.frameTop);
    EXPECT_EQ(g.frameBottom, c.frameBottom);
    const int L = g.frameLeft, B = g.frameBottom;
    EXPECT_EQ(run.Text(L + 1, B - 1, 6), "F1 Hlp");
    EXPECT_EQ(run.Text(L + 2, B, 14), " Current File:");
    // The typed text and the cursor stand together on the text window's first row.
    EXPECT_EQ(run.Text(L + 1, g.frameTop + 2, 3), "ab ");
    EXPECT_EQ(run.machine.console().CursorRow(), g.frameTop + 2);
    // Text begins at L + 1, so after the two typed letters the cursor stands at L + 3.
    EXPECT_EQ(run.machine.console().CursorColumn(), L + 3);
  }
}

// Run is not called here: the geometry and windows are set by hand and the drawing functions
// called directly. The sizes must agree with the frame, here 60 - 20 - 1 = 39 columns and 15 - 3 -
// 3 = 9 rows.
TEST(StatusLayout, NarrowFrameShowsShortLabelsAndNoClock) {
  EditorRun run;
  EditorState& s = run.state;
  s.geometry.frameLeft = 20;
  s.geometry.frameTop = 3;
  s.geometry.frameRight = 60;
  s.geometry.frameBottom = 15;
  s.geometry.textWidth = 39;
  s.geometry.textHeight = 9;
  s.toolkit.InitWindowStack(25);
  // The outer window carries the border and title; the inner one covers the cells just inside it,
  // from the status row 4 to the legend row 14.
  s.toolkit.OpenWindow(20, 3, 60, 15, 0x20, 0x4F, 2, 1, 0, "Scrivo 6.7");
  s.toolkit.OpenWindow(21, 4, 59, 14, 0x20, 0x47, 10, 0, 0, "");
  s.currentFileName = "NOTES.SCV";
  DrawLegend(s);
  ShowCurrentFile(s);
  EXPECT_EQ(run.Text(21, 4, 12), "r:  1 c: 1  ");
  // Only the first and last keys are named at this width.
  EXPECT_EQ(run.Text(21, 14, 14), "F1 Hlp\xB3" "10 End\xDB");
  EXPECT_EQ(run.Text(21, 15, 14), " NOTES.SCV \xCD\xCD\xCD");
  EXPECT_EQ(run.Text(32, 4, 2), "  ");
  EXPECT_EQ(run.Attribute(32, 4), 0x71);
  // Recording: the count covers the insert mark, with no beep even when full.
  s.insertMode = true;
  // Insert mode is on as well, so the 255 read at column 32 shows that the count wins over the
  // mark.
  s.keySaver.recording = true;
  s.keySaver.savedKeys = std::string(255, 'a');
  DrawLegend(s);
  EXPECT_EQ(run.Text(32, 4, 3), "255");
  EXPECT_EQ(run.Attribute(32, 4), 0xF4);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

// Midnight is shown as hour 0 am and noon as 12 pm, while 13 becomes 1 pm. The long date pads the
// day to two places and the short one does not; its year is the last two digits, so 2000 gives 00.
// The final 99 in the sixth reading leaves the seconds at 02.
TEST(ClockTexts, TimesAndDatesAsTheStatusBarShowsThem) {
  struct Case {
    ClockReading clock;
    std::string time, dateLong, dateShort;
  };
  const Case cases[] = {
      {{4, 1989, 1, 5, 9, 5, 7, 0}, " 9:05:07 am", "Thu  Jan  5, 1989", "1/5/89"},
      {{1, 1989, 5, 1, 0, 30, 0, 0}, " 0:30:00 am", "Mon  May  1, 1989", "5/1/89"},
      {{6, 2026, 12, 26, 12, 0, 0, 0}, "12:00:00 pm", "Sat  Dec 26, 2026", "12/26/26"},
      {{0, 2000, 10, 1, 23, 59, 59, 0}, "11:59:59 pm", "Sun  Oct  1, 2000", "10/1/00"},
      {{1, 2027, 1, 4, 0, 5, 0, 0}, " 0:05:00 am", "Mon  Jan  4, 2027", "1/4/27"},
      {{1, 2027, 11, 1, 13, 1, 2, 99}, " 1:01:02 pm", "Mon  Nov  1, 2027", "11/1/27"},
      {{2, 2028, 2, 29, 11, 59, 59, 0}, "11:59:59 am", "Tue  Feb 29, 2028", "2/29/28"},
      {{5, 1999, 12, 31, 12, 0, 0, 0}, "12:00:00 pm", "Fri  Dec 31, 1999", "12/31/99"},
      {{6, 2000, 1, 1, 0, 0, 0, 0}, " 0:00:00 am", "Sat  Jan  1, 2000", "1/1/00"},
  };
  for (const Case& c : cases) {
    EditorRun run;
    // The reading must be set first, since ReadClock turns the machine's current clock into all
    // three texts at once.
    run.machine.SetClock(c.clock);
    ReadClock(run.state);
    EXPECT_EQ(run.state.clock.timeText.str(), c.time);
    EXPECT_EQ(run.state.clock.dateLong.str(), c.dateLong);
    EXPECT_EQ(run.state.clock.dateShort.str(), c.dateShort);
  }
}

}  // namespace
}  // namespace scrivo
