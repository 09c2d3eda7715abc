// F7: the paragraph around the cursor reflowed to the right margin (column 20 here).

#include <gtest/gtest.h>

#include "../support/document_lines.h"
#include "editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::ExpectDocument;
using testing::ExpectWindowShows;
using testing::Frame;
using testing::kMarginTwenty;
using testing::StartWith;
using testing::WriteSettings;

using Lines = std::vector<std::string>;

KeyScript DownTo(int line) {
  KeyScript keys;
  for (int n = 1; n < line; ++n) keys.Key(scan::kDown);
  return keys;
}

TEST(Reformat, F7ReflowsTheParagraphAroundTheCursor) {
  // 25 columns can't fit a margin of 20, so this word has to end up on a line of its own whatever
  // stands around it.
  const std::string longWord(25, 'x');
  // One document with F7 pressed once in it. The before and after lists are whole documents, so a
  // row also shows which neighbouring lines must stay untouched.
  struct Case {
    const char* what;
    const char* ruler;
    Lines before;
    int cursorLine;
    Lines after;
    int endLine;  // where the cursor ends: the paragraph's last line
  };
  // A split keeps its blank at the end of the upper line. "aaaa bbbb cccc dddddd" has 21 columns
  // and its last blank is in column 15, so 15 characters stay and "dddddd" moves down. A blank in
  // column 20 itself is passed over: in "aaaa bbbb cccc dddd e" the split again falls on column
  // 15, and "dddd e" goes below.
  const Case cases[] = {
      {"three short lines become one", kMarginTwenty, {"aaa", "bbb", "ccc"}, 2,
       {"aaa bbb ccc"}, 1},
      {"a line as long as the margin stays", kMarginTwenty, {"aaaa bbbb cccc ddddd"}, 1,
       {"aaaa bbbb cccc ddddd"}, 1},
      {"a line one longer is split at its last blank", kMarginTwenty, {"aaaa bbbb cccc dddddd"},
       1, {"aaaa bbbb cccc ", "dddddd"}, 2},
      {"a blank in the margin column is no split point", kMarginTwenty,
       {"aaa bbbbbbbbbbbbbbb ccc"}, 1, {"aaa ", "bbbbbbbbbbbbbbb ccc"}, 2},
      {"a word longer than the margin keeps a line of its own", kMarginTwenty,
       {"ab " + longWord + " cd ef"}, 1, {"ab ", longWord + " ", "cd ef"}, 3},
      {"the words that fit come up with their trailing blank", kMarginTwenty,
       {"aaaa bbbb", "cccc dddd eeee ffff"}, 1, {"aaaa bbbb cccc ", "dddd eeee ffff"}, 2},
      {"an indented line below ends the paragraph", kMarginTwenty,
       {"aaa", "bbb", " ccc", "ddd"}, 1, {"aaa bbb", " ccc", "ddd"}, 1},
      {"an indented line above begins the paragraph", kMarginTwenty, {" aaa", "bbb", "ccc"}, 3,
       {" aaa bbb ccc"}, 1},
      {"a lone blank separates paragraphs", kMarginTwenty, {"aaa", " ", "bbb", "ccc"}, 4,
       {"aaa", " ", "bbb ccc"}, 3},
      {"the long first line of the next paragraph is left alone", kMarginTwenty,
       {"aaa", "bbb", " next paragraph line of thirty", "ddd"}, 1,
       {"aaa bbb", " next paragraph line of thirty", "ddd"}, 1},
      {"an empty line is no paragraph", kMarginTwenty, {"aaa", "", "bbb"}, 2,
       {"aaa", "", "bbb"}, 2},
      {"a lone blank over an empty line reflows nothing", kMarginTwenty,
       {" ", "", "aaa", "bbb"}, 1, {" ", "", "aaa", "bbb"}, 2},
      {"with margin 1 every word stands on its own line", "R", {"ab cd e"}, 1,
       {"ab ", "cd ", "e"}, 3},
      {"a blank in the margin column is passed over by the split", kMarginTwenty,
       {"aaaa bbbb cccc dddd e"}, 1, {"aaaa bbbb cccc ", "dddd e"}, 2},
      {"the whole next line joins only while it is shorter than the gap", kMarginTwenty,
       {"aaaa bbbb", "cccc dddd eeee ffff"}, 1, {"aaaa bbbb cccc ", "dddd eeee ffff"}, 2},
      {"the split-off tail takes up the next line", kMarginTwenty,
       {"aaaa bbbb cccc dddd eeee", "ff"}, 1, {"aaaa bbbb cccc ", "dddd eeee ff"}, 2},
      {"two short lines become one", kMarginTwenty, {"aa bb", "cc dd"}, 1, {"aa bb cc dd"}, 1},
      {"a line filling the margin exactly is left as it is", kMarginTwenty,
       {"aaaa bbbb cccc ddddd"}, 1, {"aaaa bbbb cccc ddddd"}, 1},
  };
  // Every row gets an editor of its own, so the beep count, the marks and the ruler of one case
  // can't reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    WriteSettings(run, Frame{}, c.ruler);
    StartWith(run, c.before);
    run.Continue(DownTo(c.cursorLine).Key(scan::kF7));
    ExpectDocument(run, c.after);
    EXPECT_EQ(run.state.document.currentLine, c.endLine);
    // One beep is the signal at the end of the run, and it sounds even when F7 finds nothing to
    // reflow. A second one would mean that Del had refused a join on the way.
    EXPECT_EQ(run.machine.BeepCount(), 1);
    ExpectWindowShows(run, 1);
  }
}

TEST(Reformat, TheWindowScrollsWithTheWalkThroughTheParagraph) {
  EditorRun run;
  WriteSettings(run, Frame{}, kMarginTwenty);
  Lines lines(10, "filler");
  lines.insert(lines.end(), {" ", "aaaa bbbb cccc dddd eeee ffff gggg hhhh",
                             "iiii jjjj kkkk llll mmmm nnnn"});
  StartWith(run, lines);
  const int rows = run.state.geometry.textHeight;
  run.Continue(DownTo(12).Key(scan::kF7));
  for (int n = 1; n <= 11; ++n) EXPECT_EQ(LineShown(run.state.document, n), lines[n - 1]);
  const Lines paragraph = {"aaaa bbbb cccc ", "dddd eeee ffff ", "gggg hhhh iiii ",
                           "jjjj kkkk llll ", "mmmm nnnn"};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(LineShown(run.state.document, 12 + n), paragraph[n]);
  EXPECT_EQ(run.state.document.currentLine, 16);
  EXPECT_EQ(run.state.cursorRow, rows);
  ExpectWindowShows(run, 16 - rows + 1);
}

// The whole next line is shorter than the gap, but the blank the join adds brings it within
// Del's two columns of the margin: Del refuses it with its Beep and the pass goes on, so the run
// beeps once for the refusal and once at its end.
TEST(Reformat, AJoinThatDelRefusesBeepsAndThePassGoesOn) {
  EditorRun run;
  WriteSettings(run, Frame{}, kMarginTwenty);
  const std::string fourteen(14, 'b');  // rightMargin - len - 2 behind "aaaa"
  // The join would give 4 + 1 + 14 = 19 columns, one more than the 18 that Del allows at margin
  // 20.
  StartWith(run, {"aaaa", fourteen, "cc"});
  run.Continue(KeyScript().Key(scan::kF7));
  // "aaaa" keeps the blank that was added for the refused join. The next join gives 14 + 1 + 2 =
  // 17 columns and goes through.
  ExpectDocument(run, {"aaaa ", fourteen + " cc"});
  EXPECT_EQ(run.machine.BeepCount(), 2);
  EXPECT_EQ(run.state.document.currentLine, 2);
  ExpectWindowShows(run, 1);
}

TEST(Reformat, BlockMarksFollowTheJoinedLines) {
  EditorRun run;
  WriteSettings(run, Frame{}, kMarginTwenty);
  StartWith(run, {"aaa", "bbb", "ccc", "ddd"});
  run.state.document.block.blockBegin = 1;
  run.state.document.block.blockEnd = 3;
  run.Continue(KeyScript().Key(scan::kCtrlPgUp).Key(scan::kF7));
  ExpectDocument(run, {"aaa bbb ccc ddd"});
  EXPECT_EQ(run.state.document.block.blockBegin, 1);
  EXPECT_EQ(run.state.document.block.blockEnd, 1);
  const EditorState& s = run.state;
  // The first text cell lies one column right of the frame and two rows below its top. It must be
  // drawn as block text, which shows that the moved marks reached the screen too.
  EXPECT_EQ(run.Attribute(s.geometry.frameLeft + 1, s.geometry.frameTop + 2), kBlockAttribute);
}

TEST(Reformat, AParagraphRunningIntoTheBufferLimitStopsWithTheWarning) {
  Lines lines(494, " ");
  lines.insert(lines.end(), {"aaaa bbbb cccc dddd eeee ffff", "x", "y"});
  // Two Ups from the last line, 497, lead to the long line.
  const KeyScript toLine495 = KeyScript().Char(ctrl::kCtrlB).Keys({scan::kUp, scan::kUp});

  // The same keys are run twice. Here they run out while the warning is open, so its text can be
  // read from the screen; the second run adds Esc and looks at the document left behind.
  EditorRun waiting;
  WriteSettings(waiting, Frame{}, kMarginTwenty);
  StartWith(waiting, lines);
  waiting.Continue(KeyScript(toLine495).Key(scan::kF7));
  EXPECT_EQ(waiting.Text(14, 7, 16), "BUFFER OVERFLOW!");
  EXPECT_EQ(waiting.Text(12, 8, 48), "   Cannot continue paragraph reformat process.  ");

  EditorRun closed;
  WriteSettings(closed, Frame{}, kMarginTwenty);
  StartWith(closed, lines);
  closed.Continue(KeyScript(toLine495).Key(scan::kF7).Char(ctrl::kEscape));
  EXPECT_EQ(closed.state.line(495).str(), "aaaa bbbb cccc ");
  EXPECT_EQ(closed.state.line(496).str(), "dddd eeee ffff");
  EXPECT_EQ(closed.state.line(497).str(), "x");
  EXPECT_EQ(closed.state.line(498).str(), "y");
  EXPECT_EQ(closed.state.document.currentLine, 495);
  EXPECT_EQ(closed.machine.BeepCount(), 1);
  ExpectWindowShows(closed, FirstLineShown(closed.state));
}

// At the limit joining lines is what frees room: what joins without ENTER is joined before
// the warning.
TEST(Reformat, AtTheBufferLimitTheLinesThatJoinAreJoinedBeforeTheWarning) {
  Lines lines(494, " ");
  lines.insert(lines.end(), {" ", "aa", "bb", ""});  // lastLine 498
  const KeyScript f7OnAa =
      KeyScript().Key(scan::kCtrlPgDn).Keys({scan::kUp, scan::kUp}).Key(scan::kF7);

  EditorRun waiting;
  WriteSettings(waiting, Frame{}, kMarginTwenty);
  StartWith(waiting, lines);
  waiting.Continue(f7OnAa);
  EXPECT_EQ(waiting.Text(12, 8, 48), "   Cannot continue paragraph reformat process.  ");
  // Read while the warning still waits, so the join can't be something that closing the popup
  // brought about.
  EXPECT_EQ(waiting.state.line(496).str(), "aa bb");

  EditorRun closed;
  WriteSettings(closed, Frame{}, kMarginTwenty);
  StartWith(closed, lines);
  closed.Continue(KeyScript(f7OnAa).Char(ctrl::kEscape));
  EXPECT_EQ(closed.state.line(495).str(), " ");
  EXPECT_EQ(closed.state.line(496).str(), "aa bb");
  EXPECT_EQ(closed.state.line(497).str(), "");
  EXPECT_EQ(closed.state.document.currentLine, 496);
  EXPECT_EQ(closed.machine.BeepCount(), 1);
}

}  // namespace
}  // namespace scrivo
