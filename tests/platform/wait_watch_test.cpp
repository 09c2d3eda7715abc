// The machine's watch of a long wait: which key ends it, and the notice it puts up.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

class WaitWatchTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  HeadlessMachine machine{folder.path()};
};

TEST_F(WaitWatchTest, OnlyEscStopsTheWaitAndTheKeysBeforeItAreDroppedWhole) {
  WaitWatch& watch = machine.waitWatch();
  // F1 is 0 and scan code 59, whose byte would read as a ";" if it were left.
  machine.AddKeys(KeyScript().Key(scan::kF1).Char('x'));
  EXPECT_FALSE(watch.StopRequested());
  EXPECT_EQ(machine.KeysLeft(), 0u);
  machine.AddKeys(KeyScript().Key(scan::kF1).Char(ctrl::kEscape).Char('y'));
  EXPECT_TRUE(watch.StopRequested());
  EXPECT_EQ(machine.KeysLeft(), 1u);  // what was typed after Esc is the next command's
  EXPECT_EQ(machine.ReadKey(), 'y');
}

struct NoticeCounts {
  int shown = 0;
  int hidden = 0;
};

struct CountedNotice final : LongWaitNotice {
  explicit CountedNotice(NoticeCounts& counts) : counts(counts) {}
  void Show() override { ++counts.shown; }
  void Hide() override { ++counts.hidden; }
  NoticeCounts& counts;
};

TEST_F(WaitWatchTest, PutsUpTheNoticeGivenAndNothingOnceItIsTakenAway) {
  WaitWatch& watch = machine.waitWatch();
  const std::string screen = machine.Row(25);
  watch.ShowLongWait();  // no notice yet: the screen stays as it is
  watch.EndLongWait();
  EXPECT_EQ(machine.Row(25), screen);

  NoticeCounts counts;
  machine.SetLongWaitNotice(std::make_unique<CountedNotice>(counts));
  watch.ShowLongWait();
  watch.EndLongWait();
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(counts.hidden, 1);
  machine.SetLongWaitNotice(nullptr);
  watch.ShowLongWait();
  watch.EndLongWait();
  EXPECT_EQ(counts.shown, 1);
  EXPECT_EQ(counts.hidden, 1);
}

}  // namespace
}  // namespace scrivo
