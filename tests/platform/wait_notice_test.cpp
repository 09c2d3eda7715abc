// The machine's notice of a long wait: where it shows, what it leaves, and which key ends it.

#include "platform/wait_notice.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

class WaitNoticeTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  HeadlessMachine machine{folder.path()};
  WaitNotice notice{machine};
};

TEST_F(WaitNoticeTest, ShowsOnTheFrameLineBelowThePopupAndGivesItsCellsBack) {
  Console& console = machine.console();
  console.SetAttribute(0x4F);
  console.GotoXY(1, 17);
  console.WriteText(std::string(80, '='));  // the popup's bottom frame line
  console.SetViewport(12, 8, 65, 16);
  const std::string frame = machine.Row(17);
  const int shownBefore = machine.ScreensShown();

  notice.ShowLongWait();
  EXPECT_EQ(machine.Text(24, 17, 30), kLongWaitNotice);  // centred under columns 12..65
  EXPECT_EQ(machine.Attribute(24, 17), 0x70);
  EXPECT_EQ(machine.Text(23, 17, 1), "=");
  EXPECT_EQ(machine.ScreensShown() - shownBefore, 1);
  notice.ShowLongWait();  // a wait within the wait
  notice.EndLongWait();
  EXPECT_EQ(machine.Text(24, 17, 30), kLongWaitNotice);
  notice.EndLongWait();
  EXPECT_EQ(machine.Row(17), frame);
  EXPECT_EQ(machine.Attribute(24, 17), 0x4F);
  EXPECT_EQ(machine.ScreensShown() - shownBefore, 2);
  notice.EndLongWait();  // once too often changes nothing
  EXPECT_EQ(machine.Row(17), frame);

  console.SetViewport(1, 1, 80, 25);
  notice.ShowLongWait();  // no frame below the whole screen: its last row
  EXPECT_EQ(machine.Text(26, 25, 30), kLongWaitNotice);
  notice.EndLongWait();
}

TEST_F(WaitNoticeTest, OnlyEscStopsTheWaitAndTheKeysBeforeItAreDroppedWhole) {
  // F1 is 0 and scan code 59, whose byte would read as a ";" if it were left.
  machine.AddKeys(KeyScript().Key(scan::kF1).Char('x'));
  EXPECT_FALSE(notice.StopRequested());
  EXPECT_EQ(machine.KeysLeft(), 0u);
  machine.AddKeys(KeyScript().Key(scan::kF1).Char(ctrl::kEscape).Char('y'));
  EXPECT_TRUE(notice.StopRequested());
  EXPECT_EQ(machine.KeysLeft(), 1u);  // what was typed after Esc is the next command's
  EXPECT_EQ(machine.ReadKey(), 'y');
}

}  // namespace
}  // namespace scrivo
