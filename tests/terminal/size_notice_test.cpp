// A terminal smaller than the screen shows a notice of the size needed and the size there
// is, and the whole screen again once it is large enough; keys typed meanwhile are not
// applied.

#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pty_child.h"
#include "platform/terminal/terminal_machine.h"

namespace scrivo {
namespace {

using testing::PtyChild;
using testing::PutText;
using testing::TestEnvironment;

std::string NoticeRow(const VideoGrid& notice, int row, int columns) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    text += static_cast<char>(notice[static_cast<std::size_t>((row * kScreenColumns + column) * 2)]);
  }
  return text;
}

TEST(SizeNotice, OnlyATerminalThatCannotShowTheWholeScreenGetsIt) {
  struct Case {
    int gridRows, rows, columns;
    bool tooSmall;
  } cases[] = {
      {25, 25, 80, false}, {25, 60, 200, false}, {25, 24, 80, true},
      {25, 25, 79, true},  {50, 43, 80, true},   {43, 43, 100, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TooSmallForScreen(c.gridRows, c.rows, c.columns), c.tooSmall)
        << c.gridRows << " rows on " << c.columns << "x" << c.rows;
  }
}

TEST(SizeNotice, TheSizesStandCentredInTheTerminal) {
  struct Case {
    int gridRows, rows, columns;
    int firstRow;
    std::vector<std::string> lines;  // from firstRow, the terminal's width each
  } cases[] = {
      {25, 10, 40, 4,
       {"          Scrivo needs 80 x 25          ", "        this terminal is 40 x 10        "}},
      {50, 30, 79, 14,
       {std::string(29, ' ') + "Scrivo needs 80 x 50" + std::string(30, ' '),
        std::string(27, ' ') + "this terminal is 79 x 30" + std::string(28, ' ')}},
      {25, 1, 30, 0, {"     Scrivo needs 80 x 25     "}},
      {25, 3, 12, 0, {"Scrivo needs", "this termina"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    VideoGrid notice;
    notice.fill('#');
    ASSERT_EQ(MakeSizeNotice(notice, c.gridRows, c.rows, c.columns), c.rows);
    for (int row = 0; row < c.rows; ++row) {
      const int index = row - c.firstRow;
      const bool holdsLine = index >= 0 && index < static_cast<int>(c.lines.size());
      const std::string expected = holdsLine ? c.lines[static_cast<std::size_t>(index)]
                                             : std::string(static_cast<std::size_t>(c.columns), ' ');
      EXPECT_EQ(NoticeRow(notice, row, c.columns), expected) << "row " << row;
      EXPECT_EQ(notice[static_cast<std::size_t>(row * kScreenColumns * 2 + 1)], 0x07);
    }
  }
}

// The child shows READY and a count of the keys it took, and rings for each, until it
// takes "q".
int CountingChild() {
  TerminalMachine machine(TestEnvironment(), "/tmp");
  PutText(machine.console(), 1, 1, "READY", 0x07);
  PutText(machine.console(), 1, 25, "BOTTOM", 0x07);
  int keys = 0;
  while (machine.ReadKey() != 'q') {
    ++keys;
    PutText(machine.console(), 10, 1, "KEYS " + std::to_string(keys), 0x07);
    machine.Tone(150);
    machine.Silence();
  }
  machine.Shutdown();
  std::printf("TOOK %d\n", keys);
  return 0;
}

// Keys typed blind under the notice are not applied: each only rings the bell.
TEST(SizeNotice, ASmallTerminalShowsTheNoticeHoldsTheKeysAndTheScreenComesBackWhole) {
  PtyChild child(CountingChild, 10, 40);
  ASSERT_TRUE(child.WaitFor("Scrivo needs 80 x 25")) << child.output();
  ASSERT_TRUE(child.WaitFor("this terminal is 40 x 10")) << child.output();
  const std::size_t small = child.output().size();
  child.Send("ab");
  ASSERT_TRUE(child.WaitFor("\a", small));
  ASSERT_TRUE(child.WaitFor("\a", child.output().find('\a', small) + 1));
  const std::size_t grown = child.output().size();
  EXPECT_EQ(child.output().find("READY"), std::string::npos) << "a cut screen was shown";
  child.Resize(25, 80);
  ASSERT_TRUE(child.WaitFor("READY", grown)) << child.output();
  ASSERT_TRUE(child.WaitFor("BOTTOM", grown)) << child.output();
  child.Send("c");
  ASSERT_TRUE(child.WaitFor("KEYS 1", grown)) << child.output();

  const std::size_t shrunk = child.output().size();
  child.Resize(10, 40);
  ASSERT_TRUE(child.WaitFor("this terminal is 40 x 10", shrunk)) << child.output();
  const std::size_t shown = child.output().size();
  child.Send("\x1b[A");  // an extended key (Up) goes whole, its scan code too
  ASSERT_TRUE(child.WaitFor("\a", shown));
  const std::size_t rung = child.output().size();
  child.Resize(25, 80);
  ASSERT_TRUE(child.WaitFor("READY", rung)) << child.output();
  ASSERT_TRUE(child.WaitFor("BOTTOM", rung)) << child.output();
  child.Send("q");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_NE(child.output().find("TOOK 1"), std::string::npos) << child.output();
  EXPECT_EQ(child.output().find("KEYS 2"), std::string::npos) << child.output();
  testing::ExpectModeGivenBack(child);
}

// A key sent right behind a resize arrives in the same wait as the signal: it is judged by
// the size it was typed at, so the one behind the shrink is held and the one behind the
// growth is taken.
TEST(SizeNotice, AKeyRightBehindAResizeCountsForTheNewSize) {
  PtyChild child(CountingChild, 25, 80);
  ASSERT_TRUE(child.WaitFor("READY")) << child.output();
  child.Resize(10, 40);
  child.Send("a");
  ASSERT_TRUE(child.WaitFor("\a")) << child.output();
  child.Resize(25, 80);
  child.Send("b");
  ASSERT_TRUE(child.WaitFor("KEYS 1")) << child.output();
  child.Send("q");
  const int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << child.output();
  EXPECT_NE(child.output().find("TOOK 1"), std::string::npos) << child.output();
  // The bell of the held key comes after the notice, not before it as a taken key's would.
  EXPECT_GT(child.output().find('\a'), child.output().find("this terminal is 40 x 10"));
}

}  // namespace
}  // namespace scrivo
