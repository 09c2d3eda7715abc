// Typing at the cursor in insert and overtype mode, the page break, the typed date and the
// character table.

#include <gtest/gtest.h>

#include "editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;
using testing::Frame;
using testing::kMarginTwenty;
using testing::Padded;
using testing::StartWith;
using testing::TextRow;
using testing::WriteSettings;


// A run with margin 20 and tab stops 5 and 10, the document's first line given.
void StartWithLine(EditorRun& run, const std::string& line) {
  // The settings go in first, so that the editor starts with this margin and these tab stops. The
  // second line lets a test see that typing stays within the first.
  WriteSettings(run, Frame{}, kMarginTwenty);
  StartWith(run, {line, "below"});
}

TEST(Typing, InsertAndOvertypeChangeTheLineAndItsRow) {
  struct Case {
    const char* what;
    const char* line;
    KeyScript keys;
    const char* expected;
    int column;
  };
  // A new run starts in overtype mode, so the insert cases press Ins first. With tab stops 5 and
  // 10, two tabs on "abc" lead to column 10: six blanks fill columns 4 to 9, "x" goes into 10 and
  // the cursor ends on 11.
  const Case cases[] = {
      {"overtype replaces", "abcdef", KeyScript().Key(scan::kRight).Text("XY"), "aXYdef", 4},
      {"overtype runs on behind the text", "abc", KeyScript().Key(scan::kRight).Text("XYZ"),
       "aXYZ", 5},
      {"overtype in column 10 of a 3-character line fills the gap with blanks", "abc",
       KeyScript().Char(ctrl::kTab).Char(ctrl::kTab).Text("x"), "abc      x", 11},
      {"insert pushes the rest right", "abcdef",
       KeyScript().Key(scan::kIns).Key(scan::kRight).Text("XY"), "aXYbcdef", 4},
      {"insert behind the text appends", "abc",
       KeyScript().Key(scan::kIns).Key(scan::kEnd).Text("d"), "abcd", 5},
      {"insert in the gap behind the text fills it with blanks", "abc",
       KeyScript().Key(scan::kIns).Char(ctrl::kTab).Text("x"), "abc x", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWithLine(run, c.line);
    run.Continue(c.keys);
    EXPECT_EQ(run.state.line(1).str(), c.expected);
    // Pushing the rest of a line right must not spill into the next one.
    EXPECT_EQ(run.state.line(2).str(), "below");
    ExpectCursor(run, 1, c.column, 1);
    ExpectWindowShows(run, 1);
  }
}

TEST(Typing, InsertIntoAFullLineBeepsAndKeepsTheCharacterOut) {
  EditorRun run;
  // One short of the margin of 20, so there is room for exactly one more character.
  const std::string nineteen = "abcdefghijklmnopqrs";
  StartWithLine(run, nineteen);
  // The "1" goes into column 3 and fills the line to 20 without a beep.
  run.Continue(KeyScript().Key(scan::kIns).Keys({scan::kRight, scan::kRight}).Text("1"));
  EXPECT_EQ(run.state.line(1).str(), "ab1cdefghijklmnopqrs");
  EXPECT_EQ(run.machine.BeepCount(), 0);

  // Insert mode and the cursor on column 4 carry over from the keys before.
  run.Continue(KeyScript().Text("2"));
  EXPECT_EQ(run.state.line(1).str(), "ab1cdefghijklmnopqrs");
  EXPECT_EQ(run.machine.BeepCount(), 1);
  // The refused character must not move the cursor either; it is still behind the "1".
  ExpectCursor(run, 1, 4, 1);
  ExpectWindowShows(run, 1);
}

TEST(Typing, PageBreakIsAFormFeedTypedInColumnOne) {
  struct Case {
    const char* what;
    const char* line;
    KeyScript keys;
    const char* expected;
  };
  // The page break follows the typing mode: on "abc" it takes the place of the "a" in overtype and
  // pushes it right in insert. From column 2 the line has to stay as it was.
  const Case cases[] = {
      {"on an empty line", "", KeyScript().Key(scan::kAltP), "\f"},
      {"overtype replaces the first character", "abc", KeyScript().Key(scan::kAltP), "\fbc"},
      {"insert puts it before the text", "abc", KeyScript().Key(scan::kIns).Key(scan::kAltP),
       "\fabc"},
      {"in column 2 nothing happens", "abc", KeyScript().Key(scan::kRight).Key(scan::kAltP),
       "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWithLine(run, c.line);
    run.Continue(c.keys);
    EXPECT_EQ(run.state.line(1).str(), c.expected);
    ExpectWindowShows(run, 1);
  }
}

TEST(Typing, CtrlDTypesTheShortDateAsIfByHand) {
  EditorRun run;
  StartWithLine(run, "On  we met");
  // 5 January 1989 on the test clock; insert mode puts it into the text.
  run.Continue(KeyScript().Key(scan::kIns).Keys({scan::kRight, scan::kRight, scan::kRight})
                   .Char(ctrl::kCtrlD));
  // Three Rights put the cursor on column 4, between the two blanks. The date is six characters
  // long, so the cursor ends on column 10 and a blank remains on either side.
  EXPECT_EQ(run.state.line(1).str(), "On 1/5/89 we met");
  ExpectCursor(run, 1, 10, 1);
  ExpectWindowShows(run, 1);
}

TEST(Typing, CtrlZBeepsAndTypesNothing) {
  EditorRun run;
  StartWithLine(run, "ab");
  // Pressed once in overtype and once in insert mode, which makes the two beeps; the cursor stays
  // on column 2.
  run.Continue(KeyScript().Key(scan::kRight).Char(0x1A).Key(scan::kIns).Char(0x1A));
  EXPECT_EQ(run.state.line(1).str(), "ab");
  EXPECT_EQ(run.machine.BeepCount(), 2);
  ExpectCursor(run, 1, 2, 1);
}

TEST(Typing, AltLNearTheLineLimitWarnsOnceAndStops) {
  EditorRun run;
  // The 255 codes, one to a line, do not fit behind 490 lines, so Alt/L has to give up on the way.
  StartWith(run, testing::NumberedLines(490));
  run.Continue(KeyScript().Key(scan::kAltL).Char(ctrl::kEscape).Text("x"));
  // One Escape closes the warning and "x" is read after it. If Alt/L went on to the next code and
  // warned again, it would need more keys than these.
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.state.document.lastLine, kLastEditableLine);
}

TEST(Typing, AltLWritesEveryCodeOnALineOfItsOwn) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kAltL));
  const EditorState& s = run.state;
  // Line n holds code n, which is why the count starts at 1 and code 0 is left out.
  for (int code = 1; code <= 255; ++code) {
    // The end-of-file byte would cut the document short at the next Get: a blank stands in.
    const char shown = code == 0x1A ? ' ' : static_cast<char>(code);
    // The string is built from a count and a character, so that the expected line is one character
    // long for control codes too.
    ASSERT_EQ(run.state.line(code).str(), std::string(1, shown)) << code;
  }
  // The cursor ends on a fresh line below code 255, with the window scrolled to put it on the
  // bottom row.
  EXPECT_TRUE(run.state.line(256).empty());
  ExpectCursor(run, 256, 1, s.geometry.textHeight);
  ExpectWindowShows(run, 256 - s.geometry.textHeight + 1);
  // Control codes show as their glyphs: the carriage return of line 13 is one cell.
  run.Continue(KeyScript().Char(ctrl::kCtrlT));
  EXPECT_EQ(TextRow(run, 13), Padded("\r", s.geometry.textWidth));
}

}  // namespace
}  // namespace scrivo
