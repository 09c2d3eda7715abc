// Alt/B, Alt/U, Alt/D, Alt/C and Alt/M on a document of numbered lines, with 13 text rows.

#include <gtest/gtest.h>

#include <utility>

#include "../support/document_lines.h"
#include "editing_run.h"

namespace scrivo {
namespace {

using testing::BufferLimitShown;
using testing::EditorRun;
using testing::ExpectDocument;
using testing::ExpectWindowShows;
using testing::NumberedLines;
using testing::StartWith;

using Lines = std::vector<std::string>;


// "line a" .. "line b" for each range, in order.
Lines Numbered(std::initializer_list<std::pair<int, int>> ranges) {
  Lines lines;
  for (auto [first, last] : ranges) {
    for (int n = first; n <= last; ++n) lines.push_back("line " + std::to_string(n));
  }
  return lines;
}

KeyScript Downs(int count) {
  KeyScript keys;
  for (int i = 0; i < count; ++i) keys.Key(scan::kDown);
  return keys;
}

// From line 1: marks lines 10..12 and leaves the cursor on line 12.
KeyScript MarkTenToTwelve() {
  return Downs(9).Key(scan::kAltB).Keys({scan::kDown, scan::kDown, scan::kAltB});
}

// Every row shows its line, and the whole row, text and the rest, is in the block colour
// exactly when the line lies inside the marks.
void ExpectBlockShown(const EditorRun& run, int begin, int end) {
  // A begin and end of 0 stand for no block: rows show lines from 1 up, so none falls inside 0..0
  // and each row is expected in the text colour.
  const EditorState& s = run.state;
  EXPECT_EQ(s.document.block.blockBegin, begin);
  EXPECT_EQ(s.document.block.blockEnd, end);
  ExpectWindowShows(run, FirstLineShown(s));
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    const int line = FirstLineShown(s) + row - 1;
    const std::uint8_t colour = begin <= line && line <= end ? kBlockAttribute : kTextAttribute;
    const int screenRow = s.geometry.frameTop + 1 + row;
    EXPECT_EQ(run.Attribute(s.geometry.frameLeft + 1, screenRow), colour) << "line " << line;
    EXPECT_EQ(run.Attribute(s.geometry.frameLeft + s.geometry.textWidth, screenRow), colour)
        << "line " << line;
  }
}

TEST(MarkBlock, AltBMarksAndUnmarkRemovesTheMarks) {
  struct Case {
    const char* what;
    KeyScript keys;
    int begin, end;
  };
  const Case cases[] = {
      {"twice on one line marks that line", Downs(9).Keys({scan::kAltB, scan::kAltB}), 10, 10},
      {"above the block the beginning moves up",
       Downs(9).Keys({scan::kAltB, scan::kAltB, scan::kUp, scan::kUp, scan::kAltB}), 8, 10},
      {"below the beginning the end is set", MarkTenToTwelve(), 10, 12},
      {"inside the block the end moves up to the cursor",
       KeyScript(MarkTenToTwelve()).Keys({scan::kUp, scan::kAltB}), 10, 11},
      {"Alt/U removes the marks", KeyScript(MarkTenToTwelve()).Key(scan::kAltU), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, NumberedLines(30));
    run.Continue(c.keys);
    ExpectBlockShown(run, c.begin, c.end);
    EXPECT_EQ(run.machine.BeepCount(), 0);
    ExpectDocument(run, NumberedLines(30));
  }
}

TEST(CopyBlock, AltCAndAltMPutTheBlockAboveTheCursorsLine) {
  struct Case {
    const char* what;
    int target;
    std::uint8_t command;
    Lines after;
    int begin, end;  // the new marks; the cursor ends on the first of them
  };
  const Case cases[] = {
      {"copy below the block", 20, scan::kAltC, Numbered({{1, 19}, {10, 12}, {20, 30}}), 20, 22},
      {"copy above the block", 5, scan::kAltC, Numbered({{1, 4}, {10, 12}, {5, 30}}), 5, 7},
      {"copy right behind the block", 13, scan::kAltC, Numbered({{1, 12}, {10, 12}, {13, 30}}),
       13, 15},
      {"move below the block", 20, scan::kAltM, Numbered({{1, 9}, {13, 19}, {10, 12}, {20, 30}}),
       17, 19},
      {"move above the block", 5, scan::kAltM, Numbered({{1, 4}, {10, 12}, {5, 9}, {13, 30}}), 5,
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, NumberedLines(30));
    // End takes the cursor away from column 1, which gives the column check after the command
    // something to prove.
    KeyScript keys = MarkTenToTwelve().Key(scan::kEnd);
    for (int line = 12; line < c.target; ++line) keys.Key(scan::kDown);
    for (int line = 12; line > c.target; --line) keys.Key(scan::kUp);
    run.Continue(keys.Key(c.command));
    ExpectDocument(run, c.after);
    ExpectBlockShown(run, c.begin, c.end);
    EXPECT_EQ(run.state.document.currentLine, c.begin);
    EXPECT_EQ(run.state.cursorColumn, 1);
    EXPECT_EQ(run.machine.BeepCount(), 0);
  }
}

TEST(DeleteBlock, AltDRemovesTheBlocksLinesAndTheMarks) {
  EditorRun run;
  StartWith(run, NumberedLines(30));
  run.Continue(MarkTenToTwelve().Keys({scan::kDown, scan::kDown}).Key(scan::kAltD));
  ExpectDocument(run, Numbered({{1, 9}, {13, 30}}));
  ExpectBlockShown(run, 0, 0);
  EXPECT_EQ(run.state.document.currentLine, 10);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

TEST(BlockCommands, WithoutABlockOrInsideItTheyOnlyBeep) {
  struct Case {
    const char* what;
    KeyScript keys;
    int begin, end, line;
  };
  const Case cases[] = {
      {"Alt/C on the block's last line", MarkTenToTwelve().Key(scan::kAltC), 10, 12, 12},
      {"Alt/M inside the block", MarkTenToTwelve().Keys({scan::kUp, scan::kAltM}), 10, 12, 11},
      {"Alt/C without a block", Downs(4).Key(scan::kAltC), 0, 0, 5},
      {"Alt/M without a block", Downs(4).Key(scan::kAltM), 0, 0, 5},
      {"Alt/D without a block", Downs(4).Key(scan::kAltD), 0, 0, 5},
      {"Alt/U without a block", Downs(4).Key(scan::kAltU), 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, NumberedLines(30));
    run.Continue(c.keys);
    EXPECT_EQ(run.machine.BeepCount(), 1);
    ExpectDocument(run, NumberedLines(30));
    ExpectBlockShown(run, c.begin, c.end);
    EXPECT_EQ(run.state.document.currentLine, c.line);
  }
}

TEST(BlockCommands, ABlockOnLine498IsApproachedAsFarAsTheCursorGoes) {
  EditorRun run;
  Lines lines = NumberedLines(498);
  lines[496] = "x";
  StartWith(run, lines);
  // Behind "x" on line 497, right past the margin onto line 498, mark it, back to the top.
  KeyScript keys = KeyScript().Char(ctrl::kCtrlB);
  for (int column = 2; column < run.state.ruler.rightMargin; ++column) keys.Key(scan::kRight);
  run.Continue(keys.Key(scan::kRight).Key(scan::kAltB).Char(ctrl::kCtrlT).Key(scan::kAltD));
  EXPECT_FALSE(BufferLimitShown(run));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  ExpectDocument(run, lines);
  EXPECT_EQ(run.state.document.currentLine, 497);
  ExpectBlockShown(run, 498, 498);
}

TEST(BlockCommands, AMoveCutShortByTheBufferLimitKeepsItsSource) {
  // Two runs are needed: the first stops with the message still on the screen, the second closes
  // it with Esc so that the text rows can be checked.
  EditorRun waiting;
  StartWith(waiting, NumberedLines(496));
  KeyScript toTarget = MarkTenToTwelve().Key(scan::kEnd);
  for (int line = 12; line < 20; ++line) toTarget.Key(scan::kDown);
  // Key() appends to the script it is called on, so a copy is extended here and toTarget stays
  // usable for the second run.
  waiting.Continue(KeyScript(toTarget).Key(scan::kAltM));
  EXPECT_TRUE(BufferLimitShown(waiting));

  EditorRun closed;
  StartWith(closed, NumberedLines(496));
  closed.Continue(KeyScript(toTarget).Key(scan::kAltM).Char(ctrl::kEscape));
  ExpectDocument(closed, Numbered({{1, 19}, {10, 11}, {20, 496}}));
  ExpectBlockShown(closed, 20, 21);
  EXPECT_EQ(closed.state.document.currentLine, 20);
}

}  // namespace
}  // namespace scrivo
