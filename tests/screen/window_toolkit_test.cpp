/*
 * Checks the windowing layer by drawing on a headless machine and reading characters, attributes,
 * cursor and sound log back from it. The fixture sets up the window stack first, and tests then
 * open, write into and close windows. Screen coordinates count from 1, while the cursor counts
 * from the corner of the current viewport. Step geometry and blank stripping are tested as plain
 * functions, without a machine.
 */
#include "screen/window_toolkit.h"

#include <gtest/gtest.h>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

// Member order matters: the machine is built from the folder's path and the toolkit from the
// machine, so each must be declared after what it uses. The initial stack counts as depth 1, so
// one open window gives 2.
class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() : machine(folder.path()), toolkit(machine) { toolkit.InitWindowStack(25); }
  Console& console() { return machine.console(); }

  testing::TempFolder folder;
  HeadlessMachine machine;
  WindowToolkit toolkit;
};

// The centre is column 38, row 12, so step n spans 38 ± 2n and 12 ± n until it meets the frame.
// Step 14 would reach columns 10..66, and its left edge is held at 11.
TEST(ExplosionSteps, GrowsTwoColumnsAndOneRowPerStepFromTheCentre) {
  std::vector<FrameRect> steps = ExplosionSteps(FrameRect{11, 7, 66, 17});
  ASSERT_EQ(steps.size(), 14u);
  EXPECT_EQ(steps.front(), (FrameRect{36, 11, 40, 13}));
  EXPECT_EQ(steps[4], (FrameRect{28, 7, 48, 17}));  // the rows are full after five steps
  EXPECT_EQ(steps.back(), (FrameRect{11, 7, 66, 17}));
}

TEST_F(ToolkitTest, OpenWindowDrawsFrameTitleAndClearedInside) {
  toolkit.OpenWindow(11, 7, 66, 17, 0x71, 0x1F, 2, 0, 1, "RESET");
  EXPECT_EQ(machine.Text(11, 7, 10), "\xC9\xCD RESET \xCD");
  EXPECT_EQ(machine.Text(66, 7, 1), "\xBB");
  EXPECT_EQ(machine.Text(11, 17, 1), "\xC8");
  EXPECT_EQ(machine.Text(66, 17, 1), "\xBC");
  EXPECT_EQ(machine.Text(11, 12, 1), "\xBA");
  EXPECT_EQ(machine.Attribute(11, 7), 0x1F);
  EXPECT_EQ(machine.Text(12, 8, 54), std::string(54, ' '));
  EXPECT_EQ(machine.Attribute(12, 8), 0x71);
  // The viewport is the frame drawn in by one cell on each side, and the cursor starts at its top
  // left corner.
  EXPECT_EQ(console().viewport().x1, 12);
  EXPECT_EQ(console().viewport().y2, 16);
  EXPECT_EQ(console().WhereX(), 1);
  EXPECT_EQ(console().WhereY(), 1);
  EXPECT_EQ(toolkit.windowDepth(), 2);
}

TEST_F(ToolkitTest, OpenWindowClampsToTheScreen) {
  toolkit.OpenWindow(0, 3, 90, 9, 0x07, 0x07, 1, 0, 0, "");
  EXPECT_EQ(machine.Text(1, 3, 1), "\xDA");
  EXPECT_EQ(machine.Text(80, 3, 1), "\xBF");
  EXPECT_EQ(machine.Text(80, 9, 1), "\xD9");
}

// The shadow is offset two columns right and one row down, so column 67 stays bright on row 7 and
// the bottom row's shadow starts at column 13. Only attributes change.
TEST_F(ToolkitTest, ShadowDarkensCellsAndKeepsTheirCharacters) {
  toolkit.PutText("xyz", 67, 8, 0x1E);
  toolkit.OpenWindow(11, 7, 66, 17, 0x70, 0x70, 2, 1, 0, "");
  for (int row = 8; row <= 18; ++row) {
    EXPECT_EQ(machine.Attribute(67, row), 0x08) << row;
    EXPECT_EQ(machine.Attribute(68, row), 0x08) << row;
  }
  EXPECT_EQ(machine.Attribute(69, 8), 0x1E);
  EXPECT_EQ(machine.Text(67, 8, 3), "xyz");
  EXPECT_EQ(machine.Attribute(12, 18), 0x07);
  EXPECT_EQ(machine.Attribute(13, 18), 0x08);
  EXPECT_EQ(machine.Attribute(66, 18), 0x08);
  EXPECT_EQ(machine.Attribute(67, 7), 0x07);
}

TEST_F(ToolkitTest, CloseWindowRestoresScreenViewportAttributeAndCursor) {
  toolkit.OpenWindow(5, 5, 40, 15, 0x1E, 0x1F, 2, 0, 0, "");
  console().WriteText("hello");
  // Must be read before the popup opens, since row 10 runs through it.
  std::string beneath = machine.Row(10);
  toolkit.OpenWindow(11, 7, 66, 17, 0x4F, 0x74, 2, 1, 1, "POPUP");
  console().SetTextColor(2);
  console().SetTextBackground(0);
  console().WriteText("inside");
  toolkit.CloseWindow();
  EXPECT_EQ(machine.Row(10), beneath);
  EXPECT_EQ(console().currentAttribute(), 0x1E);
  EXPECT_EQ(console().viewport().x1, 6);
  EXPECT_EQ(console().viewport().y1, 6);
  // Five characters of "hello" had left the cursor in column 6 of the first window.
  EXPECT_EQ(console().WhereX(), 6);
  EXPECT_EQ(console().WhereY(), 1);
  EXPECT_EQ(toolkit.windowDepth(), 2);
}

TEST_F(ToolkitTest, NoSidesStyleGivesTheFullWidthBetweenTheBars) {
  toolkit.OpenWindow(9, 5, 70, 19, 0x20, 0x47, 10, 0, 0, "");
  EXPECT_EQ(machine.Text(9, 5, 2), "\xDB\xDB");
  EXPECT_EQ(machine.Text(9, 19, 1), "\xDB");
  EXPECT_EQ(console().viewport().x1, 9);
  EXPECT_EQ(console().viewport().x2, 70);
  EXPECT_EQ(console().viewport().y1, 6);
  EXPECT_EQ(console().viewport().y2, 18);
  EXPECT_EQ(machine.Attribute(9, 10), 0x20);
}

// Text shorter than 80 characters crosses the row's edge; the limit is on its length.
TEST_F(ToolkitTest, PutTextRunsOnIntoTheNextRowAndStopsAtTheScreenEnd) {
  toolkit.PutText("abcd", 79, 3, 0x4F);
  EXPECT_EQ(machine.Text(79, 3, 2), "ab");
  EXPECT_EQ(machine.Text(1, 4, 2), "cd");
  EXPECT_EQ(machine.Attribute(2, 4), 0x4F);
  toolkit.PutText(std::string(100, 'x'), 1, 6, 0x07);
  EXPECT_EQ(machine.Row(6), std::string(80, 'x'));  // 80 characters fill row 6 ...
  EXPECT_EQ(machine.Text(1, 7, 1), " ");              // ... and the rest is cut
  toolkit.PutText("zz", 80, 50, 0x07);      // must not write past video memory
  EXPECT_EQ(machine.console().CharAt(80, 50), 'z');
}

// The width is a minimum: 1234 takes four cells despite a width of 3.
TEST_F(ToolkitTest, PutNumberRightAlignsWithoutCutting) {
  toolkit.PutNumber(5, 3, 1, 1, 0x07);
  EXPECT_EQ(machine.Text(1, 1, 3), "  5");
  toolkit.PutNumber(1234, 3, 1, 2, 0x07);
  EXPECT_EQ(machine.Text(1, 2, 4), "1234");
}

TEST(StripLeading, RemovesOnlyTheLeadingRun) {
  EXPECT_EQ(StripLeading("   John  Smith", ' '), "John  Smith");
  EXPECT_EQ(StripLeading("    ", ' '), "");
  EXPECT_EQ(StripLeading("xx", ' '), "xx");
}

// The terminal sounds the bell for its own length: the editor never waits for it.
TEST_F(ToolkitTest, BeepAndChirpSoundWithoutHoldingTheEditor) {
  toolkit.Beep();
  toolkit.Chirp();
  // A wait would show as a pause entry in this log.
  EXPECT_EQ(machine.soundLog(), (std::vector<std::string>{"tone 150", "silence", "tone 2000",
                                                          "tone 1000", "silence"}));
}

TEST_F(ToolkitTest, WaitForKeyTakesAnExtendedKeyWhole) {
  machine.AddKeys(KeyScript().Key(scan::kF2).Char('a'));
  // The scan code 60 comes in the high byte with a zero low byte, and nothing of it may remain
  // before the 'a'.
  EXPECT_EQ(toolkit.WaitForKey(), 60 << 8);
  EXPECT_EQ(toolkit.WaitForKey(), 'a');
}

}  // namespace
}  // namespace scrivo
