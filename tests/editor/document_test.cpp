#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "editor/buffer_limit.h"

namespace scrivo {
namespace {

using testing::EditorRun;

TEST(SettleLastLine, SettlesUpToTwoLinesBelowTheLastText) {
  struct Case {
    int textOn;  // the one line holding text, 0 for none
    int lastLine, currentLine, expected;
  };
  const Case cases[] = {
      {1, 10, 1, 3}, {1, 2, 1, 2}, {0, 10, 1, 3}, {7, 20, 1, 9},
      {7, 9, 1, 9},  {1, 10, 6, 6}, {1, 1, 4, 4}, {0, 498, 497, 497},
  };
  for (const Case& c : cases) {
    Document document;
    if (c.textOn != 0) document.ReplaceLine(c.textOn, "text");
    document.lastLine = c.lastLine;
    document.currentLine = c.currentLine;
    document.SettleLastLine();
    EXPECT_EQ(document.lastLine, c.expected) << c.textOn << " " << c.lastLine;
  }
}

Document Abc() {
  Document document;
  document.ReplaceLine(1, "a");
  document.ReplaceLine(2, "b");
  document.ReplaceLine(3, "c");
  document.lastLine = 3;
  return document;
}

TEST(DocumentLines, SplitMovesTheLinesBelowDownAndDeleteMovesThemUp) {
  Document d = Abc();
  d.SplitLine(1, "a", "A");
  EXPECT_EQ(d.line(1).str(), "a");
  EXPECT_EQ(d.line(2).str(), "A");
  EXPECT_EQ(d.line(3).str(), "b");
  EXPECT_EQ(d.line(4).str(), "c");
  EXPECT_EQ(d.lastLine, 4);
  d.DeleteLine(2);
  EXPECT_EQ(d.line(2).str(), "b");
  EXPECT_EQ(d.line(3).str(), "c");
  EXPECT_TRUE(d.line(4).empty());
  d.JoinLines(2, 3);
  EXPECT_EQ(d.line(2).str(), "b c");
  EXPECT_TRUE(d.line(3).empty());
  d.JoinLines(1, 1);  // a join at column 1 cuts the line there
  EXPECT_EQ(d.line(1).str(), "b c");
}

// ENTER on the last line: lastLine first follows the cursor onto the line below, then counts
// the new line, as it always has; from line 497 on the cursor stays and only the new line
// counts.
TEST(DocumentLines, ASplitCountsTheNewLineBelowTheCursorsNextLine) {
  struct Case {
    int line, lastLine, expected;
  };
  const Case cases[] = {{3, 3, 5}, {1, 3, 4}, {497, 497, 498}, {496, 496, 498}};
  for (const Case& c : cases) {
    Document d = Abc();
    d.ReplaceLine(c.line, "x");
    d.lastLine = c.lastLine;
    d.currentLine = c.line;
    d.SplitLine(c.line, "x", "y");
    EXPECT_EQ(d.lastLine, c.expected) << c.line;
  }
}

TEST(DocumentLines, LoadStartsOverAndClearEmptiesEveryLine) {
  Document d = Abc();
  d.block = {2, 3};
  d.Load({"one", "two"});
  EXPECT_EQ(d.line(1).str(), "one");
  EXPECT_EQ(d.line(2).str(), "two");
  EXPECT_TRUE(d.line(3).empty());
  EXPECT_EQ(d.lastLine, 3);
  EXPECT_EQ(d.currentLine, 3);
  d.Clear();
  EXPECT_TRUE(d.line(1).empty());
  EXPECT_EQ(d.lastLine, 1);
  EXPECT_EQ(d.currentLine, 1);
  EXPECT_EQ(d.block.blockBegin, 2);  // Reset keeps the marks
}

TEST(BlockMarks, ShiftOnInsertAndDelete) {
  struct Case {
    int begin, end, current;
    bool insert;
    int newBegin, newEnd;
  };
  const Case cases[] = {
      {5, 8, 2, true, 6, 9},
      {5, 8, 8, true, 5, 9},
      {5, 8, 9, true, 5, 8},
      {5, 8, 2, false, 4, 7},
      {5, 5, 5, false, 0, 0},  // A block whose end is not marked yet loses its beginning too.
      {5, 0, 2, true, 0, 0},
      {5, 0, 2, false, 0, 0},
      // At the end of the table the marks stay on its last line.
      {499, 500, 2, true, 500, 500},
  };
  for (const Case& c : cases) {
    Document d;
    d.lastLine = 10;
    d.block = {c.begin, c.end};
    d.currentLine = c.current;
    c.insert ? d.SplitLine(c.current, "", "") : d.DeleteLine(c.current);
    EXPECT_EQ(d.block.blockBegin, c.newBegin) << c.begin << c.end << c.current << c.insert;
    EXPECT_EQ(d.block.blockEnd, c.newEnd) << c.begin << c.end << c.current << c.insert;
  }
}

TEST(BufferLimit, WaitsForEscAndIgnoresEveryOtherKey) {
  EditorRun run;
  run.Run(KeyScript());
  run.state.currentFileName = "BIG.SCV";
  run.machine.AddKeys(KeyScript().Char(ctrl::kEnter).Key(scan::kDown).Key(ctrl::kEscape).Text("x"));
  EXPECT_THROW(ShowBufferLimit(run.state, BufferLimitKind::kTooManyLines), ScriptEnded);
  EXPECT_EQ(run.Text(13, 7, 18), " BUFFER OVERFLOW! ");
  EXPECT_TRUE(
      run.Shows(12, 8, {"  \"BIG.SCV\" ", "   has more than 500 lines (or so)!             "}));
  EXPECT_EQ(run.Text(12, 15, 36), "   Hit ESC to continue............  ");
  EXPECT_EQ(run.Attribute(12, 8), 0x4F);
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  run.state.toolkit.CloseWindow();

  // A name too long for the row keeps its end, and the message stays on its rows.
  run.state.currentFileName = "/home/writer/letters/" + std::string(40, 'a') + "/BIG.SCV";
  EXPECT_THROW(ShowBufferLimit(run.state, BufferLimitKind::kLinesTruncated), ScriptEnded);
  EXPECT_EQ(run.Text(12, 8, 53), "  \"..." + std::string(37, 'a') + "/BIG.SCV\" ");
  EXPECT_EQ(run.Text(12, 9, 45), "   has at least one line (could be many) that");
  EXPECT_EQ(run.Text(12, 16, 36), "   Hit ESC to continue............  ");
  run.state.toolkit.CloseWindow();

  run.machine.AddKeys(KeyScript().Char(ctrl::kEscape));
  ShowBufferLimit(run.state, BufferLimitKind::kNoMoreLines);
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.Text(11, 7, 18), std::string(18, ' '));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

}  // namespace
}  // namespace scrivo
