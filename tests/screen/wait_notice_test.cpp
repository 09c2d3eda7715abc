// The notice of a long wait: where it shows, what it leaves, and who puts it up.

#include "screen/wait_notice.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"
#include "screen/window_toolkit.h"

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

  notice.Show();
  EXPECT_EQ(machine.Text(24, 17, 30), kLongWaitNotice);  // centred under columns 12..65
  EXPECT_EQ(machine.Attribute(24, 17), 0x70);
  EXPECT_EQ(machine.Text(23, 17, 1), "=");
  EXPECT_EQ(machine.ScreensShown() - shownBefore, 1);
  notice.Show();  // a wait within the wait
  notice.Hide();
  EXPECT_EQ(machine.Text(24, 17, 30), kLongWaitNotice);
  notice.Hide();
  EXPECT_EQ(machine.Row(17), frame);
  EXPECT_EQ(machine.Attribute(24, 17), 0x4F);
  EXPECT_EQ(machine.ScreensShown() - shownBefore, 2);
  notice.Hide();  // once too often changes nothing
  EXPECT_EQ(machine.Row(17), frame);

  console.SetViewport(1, 1, 80, 25);
  notice.Show();  // no frame below the whole screen: its last row
  EXPECT_EQ(machine.Text(26, 25, 30), kLongWaitNotice);
  notice.Hide();
}

TEST_F(WaitNoticeTest, TheToolkitGivesTheMachineItsNoticeForTheLongWaits) {
  const std::string lastRow = machine.Row(25);
  machine.waitWatch().ShowLongWait();  // no toolkit yet: the machine shows nothing
  EXPECT_EQ(machine.Row(25), lastRow);
  machine.waitWatch().EndLongWait();

  WindowToolkit toolkit(machine);
  machine.waitWatch().ShowLongWait();
  EXPECT_EQ(machine.Text(26, 25, 30), kLongWaitNotice);
  machine.waitWatch().EndLongWait();
  EXPECT_EQ(machine.Row(25), lastRow);
}

}  // namespace
}  // namespace scrivo
