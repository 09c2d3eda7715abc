// The undo history over a long run: thousands of steps, with a Get of a full document now and
// then, keep to the history's bound, and the memory the program holds stops growing once the
// history is full; undo all then goes back exactly as far as the steps kept.

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "../support/editor_run.h"
#include "../support/soak_length.h"
#include "undo_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;

std::size_t HeapInUse() { return mallinfo2().uordblks; }

TEST(UndoMemory, ALongRunKeepsToTheBoundAndUndoesBackToItsOldestStep) {
  EditorRun run;
  std::string big;
  for (int n = 1; n <= 497; ++n)
    big += "b" + std::string(61, static_cast<char>('a' + n % 26)) + "\r\n";
  run.folder.Write("BIG.SCV", big);
  run.Run(KeyScript());
  const int commands = testing::SoakSize(12000, 60000);
  std::string firstCharacters;  // of line 1, after each command
  firstCharacters.reserve(static_cast<std::size_t>(commands));
  std::size_t heapWhenFull = 0;
  for (int i = 0; i < commands; ++i) {
    if (i % 1000 == 999) {
      // A Get of the full document, and Esc for its warning that the document is full.
      run.Continue(KeyScript().Key(scan::kF3).Text("BIG").Char(13).Char('Y').Char(27));
    } else {
      run.Continue(KeyScript().Key(scan::kHome).Char(static_cast<std::uint8_t>('a' + i % 26)));
    }
    firstCharacters += run.state.line(1).empty() ? ' ' : run.state.line(1)[0];
    ASSERT_LE(run.state.history.bytesHeld(), run.state.history.bound()) << "command " << i;
    if (i == 4000) heapWhenFull = HeapInUse();
  }
  ASSERT_EQ(run.state.toolkit.windowDepth(), 3);
  // Full long before command 4000: what the rest of the run adds is the steps that took the
  // place of older ones, within one Get's worth of slack.
  EXPECT_LT(HeapInUse(), heapWhenFull + 128 * 1024) << heapWhenFull;

  const auto kept = static_cast<int>(run.state.history.stepsToUndo());
  EXPECT_LT(kept, commands / 4);
  for (int i = 0; i < kept; ++i) run.Continue(testing::Undo());
  EXPECT_EQ(run.state.history.stepsToUndo(), 0u);
  EXPECT_EQ(run.state.line(1)[0], firstCharacters[static_cast<std::size_t>(commands - kept - 1)]);
  const int beeps = run.machine.BeepCount();
  run.Continue(testing::Undo());
  EXPECT_EQ(run.machine.BeepCount(), beeps + 1);
}

}  // namespace
}  // namespace scrivo
