// Alt/S enters the search string; Alt/F finds it exactly, Alt/N in any case, downward.

#include <gtest/gtest.h>

#include "editing_run.h"

namespace scrivo {
namespace {

using testing::BufferLimitShown;
using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;
using testing::NumberedLines;
using testing::StartWith;

using Lines = std::vector<std::string>;

// Enters a search string through the Alt/S window, runs Alt/F or Alt/N over small documents and
// checks the cursor, the beeps and the colours on the screen. A hit leaves the cursor behind the
// match and paints the match in this attribute; a miss beeps and paints nothing. Both outcomes
// therefore need the colour check, through ExpectRedMatch or ExpectNoRed. The last tests look at a
// match below the window, one at the right edge of the screen and one on the last line the buffer
// takes.
constexpr std::uint8_t kRedOnGreen = 0x24;

KeyScript SearchFor(std::string_view text) {
  // ENTER closes the window, so keys chained behind this script go to the text again.
  return KeyScript().Key(scan::kAltS).Text(text).Char(ctrl::kEnter);
}

// The cells of text row `row` from `column` on: the match in red, its neighbours not.
void ExpectRedMatch(const EditorRun& run, int row, int column, int length) {
  const EditorState& s = run.state;
  const int screenRow = s.geometry.frameTop + 1 + row;
  // Goes one cell past the match on both sides, so a match painted too long fails as well as one
  // painted too short.
  for (int c = column - 1; c <= column + length; ++c) {
    // At the window's edges a neighbour is missing: a match in columns 75 to 80 of 80 would ask
    // for column 81, one starting in column 1 for column 0.
    if (c < 1 || c > s.geometry.textWidth) continue;
    const bool inMatch = c >= column && c < column + length;
    // Compares two truths, so one line demands red inside the match and any other colour outside
    // it.
    EXPECT_EQ(run.Attribute(s.geometry.frameLeft + c, screenRow) == kRedOnGreen, inMatch)
        << "column " << c;
  }
}

void ExpectNoRed(const EditorRun& run) {
  const EditorState& s = run.state;
  // Looks at the whole window, since a wrongly painted match could be on any row.
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    for (int c = 1; c <= s.geometry.textWidth; ++c) {
      EXPECT_NE(run.Attribute(s.geometry.frameLeft + c, s.geometry.frameTop + 1 + row),
                kRedOnGreen);
    }
  }
}

TEST(SearchCommand, AltSShowsThePopupAndReadsTheString) {
  EditorRun asking;
  StartWith(asking, {"text"});
  // No ENTER here: the window has to stay open for its text to be read.
  asking.Continue(KeyScript().Key(scan::kAltS).Text("need"));
  EXPECT_EQ(asking.Text(14, 7, 6), "SEARCH");
  const Lines rows = {"Enter the search string below and press ENTER.  Then",
                      "use ALT/F to search for EXACT match (case sensitive)",
                      "or ALT/N to search for ANY match (not case sensitive).",
                      "Search only works downward. It can be repeated until",
                      "a new string is entered here. A beep means no match.",
                      "  (The color change is only displayed for clarity.",
                      "   Once scrolled off the screen, it is gone.)"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(asking.Text(12, 8 + static_cast<int>(i), 54), testing::Padded(rows[i], 54));
  }
  EXPECT_EQ(asking.Text(12, 16, 12), " Find =>need");
  EXPECT_EQ(asking.machine.Attribute(12, 8), 0x30);

  EditorRun entered;
  StartWith(entered, {"text"});
  // Taken before the search window opens, to show afterwards that ENTER closed it and left no
  // other behind.
  const int depth = entered.state.toolkit.windowDepth();
  entered.Continue(SearchFor("needle"));
  EXPECT_EQ(entered.state.searchText.str(), "needle");
  EXPECT_EQ(entered.state.toolkit.windowDepth(), depth);
  // The window covered the text, which has to be back on the screen, and the cursor has to be
  // where it was.
  ExpectWindowShows(entered, 1);
  ExpectCursor(entered, 1, 1, 1);
}

const Lines kText = {
    "a needle and another needle",  // 1
    "nothing here",                 // 2
    "NEEDLE in capitals",           // 3
    "Needle with a capital",        // 4
    "CAF\x90 au lait",              // 5: E acute capital (code page 437)
    "the last needle",              // 6
    "caf\x82 noir",                 // 7: e acute small
};

TEST(FindText, AltFAndAltNFindDownwardFromTheCursor) {
  struct Case {
    const char* what;
    KeyScript keys;  // from line 1, column 1
    int line, column, length;  // the match; the cursor ends behind it
  };
  const Case cases[] = {
      {"exact, on the cursor's line", SearchFor("needle").Key(scan::kAltF), 1, 3, 6},
      {"again goes on behind the match",
       SearchFor("needle").Keys({scan::kAltF, scan::kAltF}), 1, 22, 6},
      {"exact passes over other spellings",
       SearchFor("needle").Keys({scan::kAltF, scan::kAltF, scan::kAltF}), 6, 10, 6},
      {"any case finds capitals in their own spelling",
       SearchFor("needle").Keys({scan::kDown, scan::kAltN}), 3, 1, 6},
      {"any case finds a capital first letter",
       SearchFor("needle").Keys({scan::kDown, scan::kDown, scan::kDown, scan::kAltN}), 4, 1, 6},
      {"a match starting at the cursor is found in place",
       SearchFor("needle").Keys({scan::kRight, scan::kRight, scan::kAltF}), 1, 3, 6},
      {"an accented small letter matches only itself",
       SearchFor("caf\x82").Key(scan::kAltN), 7, 1, 4},
      {"an accented capital matches only itself", SearchFor("CAF\x90").Key(scan::kAltN), 5, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, kText);
    run.Continue(c.keys);
    EXPECT_EQ(run.machine.BeepCount(), 0);
    ExpectCursor(run, c.line, c.column + c.length, c.line);
    ExpectRedMatch(run, c.line, c.column, c.length);
    ExpectWindowShows(run, 1);
  }
}

TEST(FindText, NothingFoundBeepsWithTheCursorOnTheLastLine) {
  struct Case {
    const char* what;
    KeyScript keys;  // from line 1, column 1
    int column;      // the cursor's, kept on the way down
  };
  const Case cases[] = {
      {"a match only left of the cursor",
       SearchFor("needle").Keys({scan::kDown, scan::kDown, scan::kDown, scan::kDown, scan::kDown,
                                 scan::kEnd, scan::kAltF}),
       16},
      {"matches never span two lines", SearchFor("here NEEDLE").Key(scan::kAltN), 1},
      {"exact does not fold", SearchFor("NEEDLE").Keys({scan::kDown, scan::kDown, scan::kDown,
                                                        scan::kAltF}),
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, kText);
    run.Continue(c.keys);
    EXPECT_EQ(run.machine.BeepCount(), 1);
    ExpectCursor(run, 7, c.column, 7);
    ExpectNoRed(run);
    ExpectWindowShows(run, 1);
  }
}

TEST(FindText, AnEmptyStringIsFoundAtTheCursor) {
  struct Case {
    const char* what;
    KeyScript keys;  // from line 1, column 1
    int column;
  };
  const Case cases[] = {
      {"inside the text", KeyScript().Keys({scan::kRight, scan::kRight}), 3},
      {"behind the text", KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, kText);
    run.Continue(SearchFor("").Key(scan::kDown));
    run.Continue(KeyScript(c.keys).Key(scan::kAltF));
    EXPECT_EQ(run.machine.BeepCount(), 0);
    // A match of length 0 moves the cursor by nothing and has no cell to colour, yet it counts as
    // found and does not beep. Column 30 lies well behind the 12 characters of the line.
    ExpectCursor(run, 2, c.column, 2);
    ExpectNoRed(run);
  }
}

TEST(FindText, AMatchBelowTheWindowScrollsItIntoView) {
  EditorRun run;
  Lines lines = NumberedLines(40);
  lines[29] = "the needle on line 30";
  StartWith(run, lines);
  run.Continue(SearchFor("needle").Key(scan::kAltF));
  const int rows = run.state.geometry.textHeight;
  ExpectWindowShows(run, 30 - rows + 1);
  // The line found comes to the bottom row, so the window shows just enough further lines to reach
  // it.
  ExpectCursor(run, 30, 11, rows);
  ExpectRedMatch(run, rows, 5, 6);
}

TEST(FindText, AMatchEndingInColumn80OfAFullWidthWindowIsFound) {
  EditorRun run({"~"});
  // 74 + 6 = 80: the match ends in the last column of the window.
  StartWith(run, {std::string(74, 'x') + "needle"});
  ASSERT_EQ(run.state.geometry.textWidth, 80);
  run.Continue(SearchFor("needle").Key(scan::kAltF));
  EXPECT_EQ(run.machine.BeepCount(), 0);
  EXPECT_EQ(run.state.document.currentLine, 1);
  // Behind the match means one column past the window's edge here; the cursor must not be held
  // back at 80.
  EXPECT_EQ(run.state.cursorColumn, 81);
  ExpectRedMatch(run, 1, 75, 6);
  ExpectWindowShows(run, 1);
}

TEST(FindText, LinesDownToTheBufferLimitAreSearchedWithoutAWarning) {
  struct Case {
    const char* what;
    const char* line498;
    int endLine, endColumn;
  };
  const Case cases[] = {
      {"a match on line 498 takes the cursor there", "the needle", 498, 11},
      {"with no match the cursor stops on line 497", "no match", 497, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    Lines lines = NumberedLines(498);
    lines[497] = c.line498;
    StartWith(run, lines);
    run.Continue(SearchFor("needle").Key(scan::kAltF));
    // The search walks to the limit without typing anything, so the warning that ENTER gives there
    // must not open.
    EXPECT_FALSE(BufferLimitShown(run));
    const int rows = run.state.geometry.textHeight;
    ExpectCursor(run, c.endLine, c.endColumn, rows);
    ExpectWindowShows(run, c.endLine - rows + 1);
  }
}

}  // namespace
}  // namespace scrivo
