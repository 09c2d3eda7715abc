#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "editor/document.h"

namespace scrivo {
namespace {

using testing::EditorRun;

TEST(RecomputeLastLine, SettlesUpToTwoLinesBelowTheLastText) {
  struct Case {
    int textOn;  // the one line holding text, 0 for none
    int lastLine, currentLine, expected;
  };
  const Case cases[] = {
      {1, 10, 1, 3}, {1, 2, 1, 2}, {0, 10, 1, 3}, {7, 20, 1, 9},
      {7, 9, 1, 9},  {1, 10, 6, 6}, {1, 1, 4, 4}, {0, 498, 497, 497},
  };
  for (const Case& c : cases) {
    EditorRun run;
    if (c.textOn != 0) run.state.line(c.textOn) = "text";
    run.state.document.lastLine = c.lastLine;
    run.state.document.currentLine = c.currentLine;
    RecomputeLastLine(run.state);
    EXPECT_EQ(run.state.document.lastLine, c.expected) << c.textOn << " " << c.lastLine;
  }
}

TEST(LineGaps, OpenCopiesDownAndCloseCopiesUp) {
  EditorRun run;
  EditorState& s = run.state;
  s.line(1) = "a";
  s.line(2) = "b";
  s.line(3) = "c";
  s.document.lastLine = 3;
  OpenLineGap(s, 1);
  EXPECT_EQ(s.line(2).str(), "a");
  EXPECT_EQ(s.line(3).str(), "b");
  EXPECT_EQ(s.line(4).str(), "c");
  EXPECT_EQ(s.document.lastLine, 3);
  s.document.lastLine = 4;
  CloseLineGap(s, 2);
  EXPECT_EQ(s.line(2).str(), "b");
  EXPECT_EQ(s.line(3).str(), "c");
  EXPECT_TRUE(s.line(4).empty());
  OpenLineGap(s, 4);  // at lastLine nothing moves
  EXPECT_TRUE(s.line(5).empty());
}

TEST(BlockMarks, ShiftOnInsertAndDelete) {
  struct Case {
    int begin, end, current;
    bool insert;
    int newBegin, newEnd;
  };
  const Case cases[] = {
      {5, 8, 2, true, 6, 9},  {5, 8, 8, true, 5, 9},  {5, 8, 9, true, 5, 8},
      {5, 8, 2, false, 4, 7}, {5, 5, 5, false, 0, 0},       // A block whose end is not marked yet loses its beginning too.
      {5, 0, 2, true, 0, 0}, {5, 0, 2, false, 0, 0},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.state.block.blockBegin = c.begin;
    run.state.block.blockEnd = c.end;
    run.state.document.currentLine = c.current;
    c.insert ? ShiftBlockMarksForInsert(run.state) : ShiftBlockMarksForDelete(run.state);
    EXPECT_EQ(run.state.block.blockBegin, c.newBegin) << c.begin << c.end << c.current << c.insert;
    EXPECT_EQ(run.state.block.blockEnd, c.newEnd) << c.begin << c.end << c.current << c.insert;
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

  run.machine.AddKeys(KeyScript().Char(ctrl::kEscape));
  ShowBufferLimit(run.state, BufferLimitKind::kNoMoreLines);
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
  EXPECT_EQ(run.Text(11, 7, 18), std::string(18, ' '));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

}  // namespace
}  // namespace scrivo
