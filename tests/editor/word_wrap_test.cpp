// The word wrap at the right margin (column 20 here).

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

// The settings are written before the start, and the assertion shows that the margin reached the
// ruler before a test relies on it. ASSERT_EQ needs a function that returns void, which is why the
// run is passed in and not returned.
void StartWithMarginTwenty(EditorRun& run, const std::vector<std::string>& lines) {
  WriteSettings(run, Frame{}, kMarginTwenty);
  StartWith(run, lines);
  ASSERT_EQ(run.state.ruler.rightMargin, 20);
}

TEST(WordWrap, TypingPastTheMarginStartsANewLine) {
  struct Case {
    const char* what;
    const char* typed;
    const char* first;
    const char* second;
    int column;  // on line 2
  };
  const Case cases[] = {
      {"the word across the margin moves down", "aaaa bbbb cccc ddddddd", "aaaa bbbb cccc ",
       "ddddddd", 8},
      {"a word longer than the margin is not cut", "xxxxxxxxxxxxxxxxxxxxxx",
       "xxxxxxxxxxxxxxxxxxxx", "xx", 3},
      {"a blank typed on the margin stays at the line's end", "aaaa bbbb cccc dddd e",
       "aaaa bbbb cccc dddd ", "e", 2},
      {"the word typed on the margin moves whole", "aaaa bbbb cccc dddde",
       "aaaa bbbb cccc ", "dddde", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    // The line below must stay a line of its own: the wrap inserts a line and does not push words
    // into the next one.
    StartWithMarginTwenty(run, {"", "next"});
    run.Continue(KeyScript().Text(c.typed));
    EXPECT_EQ(run.state.line(1).str(), c.first);
    EXPECT_EQ(run.state.line(2).str(), c.second);
    EXPECT_EQ(run.state.line(3).str(), "next");
    ExpectCursor(run, 2, c.column, 2);
    ExpectWindowShows(run, 1);
  }
}

TEST(WordWrap, OvertypeOnTheMarginWrapsTheRestOfTheLineToo) {
  EditorRun run;
  // Overtyping column 20 of a longer line: the cut is behind the last blank up to the cursor.
  StartWithMarginTwenty(run, {"aaaa bbbb cccc ddddd eeee"});
  // The three tabs lead to column 20, where the X replaces the last d.
  run.Continue(KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Char(ctrl::kTab).Text("X"));
  EXPECT_EQ(run.state.line(1).str(), "aaaa bbbb cccc ");
  EXPECT_EQ(run.state.line(2).str(), "ddddX eeee");
  // The moved text "ddddX eeee" has 10 characters, and the cursor lands behind all of it in column
  // 11, not behind the X.
  ExpectCursor(run, 2, 11, 2);
  ExpectWindowShows(run, 1);
}

TEST(WordWrap, TypingBehindAFullWidthLineWrapsWithoutTouchingTheFrame) {
  EditorRun run;
  std::string full;
  for (int i = 0; i < 12; ++i) full += "word ";
  full += "ab";  // all 62 columns
  StartWith(run, {full, ""});
  // Left from column 1 of line 2 lands behind the last character: column 63.
  run.Continue(KeyScript().Key(scan::kDown).Key(scan::kLeft).Text("x"));
  // Twelve times "word " makes 60 characters, so the cut is behind the last blank and "ab" moves
  // down with the x.
  EXPECT_EQ(run.state.line(1).str(), full.substr(0, 60));
  EXPECT_EQ(run.state.line(2).str(), "abx");
  EXPECT_EQ(run.Text(71, 6, 1), "\xBA");  // the frame's right edge
  ExpectWindowShows(run, 1);
}

TEST(WordWrap, WrapOnTheBottomRowScrollsTheWindow) {
  EditorRun run;
  StartWithMarginTwenty(run, NumberedLines(20));
  const int rows = run.state.geometry.textHeight;
  KeyScript keys;
  for (int i = 1; i < rows; ++i) keys.Key(scan::kDown);
  keys.Key(scan::kEnd).Text(" and a few more words");
  run.Continue(keys);
  EXPECT_EQ(run.state.line(rows).str(), "line 13 and a few ");
  EXPECT_EQ(run.state.line(rows + 1).str(), "more words");
  EXPECT_EQ(run.state.line(rows + 2).str(), "line 14");
  ExpectCursor(run, rows + 1, 11, rows);
  ExpectWindowShows(run, 2);
}

TEST(WordWrap, AtTheLineLimitTheCharacterStaysAndTheWarningShows) {
  EditorRun waiting;
  // At 498 lines there is no room for the line that a wrap would add. The last one holds text, so
  // a line lost at the end would show.
  std::vector<std::string> lines(498, "");
  lines[497] = "last";
  StartWithMarginTwenty(waiting, lines);
  waiting.Continue(KeyScript().Text("aaaa bbbb cccc ddddd"));
  EXPECT_TRUE(BufferLimitShown(waiting));

  EditorRun closed;
  StartWithMarginTwenty(closed, lines);
  // The first run stops while the warning still shows; this one closes it with Escape to look at
  // the text behind it.
  closed.Continue(KeyScript().Text("aaaa bbbb cccc ddddd").Char(ctrl::kEscape));
  EXPECT_FALSE(BufferLimitShown(closed));
  EXPECT_EQ(closed.state.line(1).str(), "aaaa bbbb cccc ddddd");
  EXPECT_TRUE(closed.state.line(2).empty());
  EXPECT_EQ(closed.state.line(498).str(), "last");
  // The cursor stays on the character in column 20 and does not move behind it.
  ExpectCursor(closed, 1, 20, 1);
  ExpectWindowShows(closed, 1);
}

}  // namespace
}  // namespace scrivo
