/*
 * Writes through a Console on a headless machine and reads back the characters, colours and
 * cursor. Two coordinate systems meet here: GotoXY, WhereX and WhereY count from the viewport's
 * corner, while SetViewport, RowText, AttributeAt and CursorColumn count from the screen's. A
 * GotoXY therefore means a different cell after each SetViewport.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_machine.h"
#include "../support/temp_folder.h"

namespace scrivo {
namespace {

// The order of the members matters: the machine is built from the folder's path, and the console
// is a reference into the machine.
class ConsoleTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  HeadlessMachine machine{folder.path()};
  Console& console = machine.console();
};

TEST_F(ConsoleTest, WritingWrapsAtTheViewportEdgeAndScrollsFromTheBottomCorner) {
  // Five columns by three rows hold 15 cells, so the 17 letters force one scroll and "abcde" is
  // lost.
  console.SetViewport(10, 5, 14, 7);
  console.SetAttribute(0x1E);
  console.WriteText("abcdefghijklmnopq");
  // The "o" lands in the bottom-right corner, which scrolls at once; "pq" starts the new row.
  EXPECT_EQ(console.RowText(5, 9, 15), " fghij ");
  EXPECT_EQ(console.RowText(6, 10, 14), "klmno");
  EXPECT_EQ(console.RowText(7, 10, 14), "pq   ");
  EXPECT_EQ(console.AttributeAt(12, 7), 0x1E);  // the row scrolled in takes the current colour
  // One column left of the viewport, so it keeps the colour it had at the start.
  EXPECT_EQ(console.AttributeAt(9, 5), 0x07);
  // Relative to the viewport: screen column 12 is 12 - 10 + 1 = 3.
  EXPECT_EQ(console.WhereX(), 3);
  EXPECT_EQ(console.WhereY(), 3);
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursorAndBelSounds) {
  console.SetViewport(5, 2, 20, 10);
  // CR lets X replace the "a". LF keeps column 2, where Y goes; the first two BS reach column 1
  // and the others do nothing. BS erases nothing, so Y survives beside Z.
  console.WriteText("abc\rX\nY\b\b\b\bZ");
  EXPECT_EQ(console.RowText(2, 5, 7), "Xbc");
  // LF goes down without returning to the edge; BS stops at the edge.
  EXPECT_EQ(console.RowText(3, 5, 7), "ZY ");
  EXPECT_TRUE(machine.soundLog().empty());
  console.WriteText("\a");
  ASSERT_FALSE(machine.soundLog().empty());
  EXPECT_EQ(machine.soundLog().back(), "silence");
  EXPECT_EQ(console.WhereX(), 2);  // BEL writes nothing
}

TEST_F(ConsoleTest, WriteLineAndNumbers) {
  console.WriteNumber(-42);
  console.WriteLine(" x");
  console.WriteNumber(7);
  EXPECT_EQ(console.RowText(1, 1, 6), "-42 x ");
  EXPECT_EQ(console.RowText(2, 1, 2), "7 ");
}

// The low four bits are the text colour, the next three the background. A text colour of 16 or
// more also sets the top bit and a lower one clears it: 30 is 16 + 14, so 0x50 becomes 0xDE, and
// 14 alone takes it back to 0x5E. A background change leaves the top bit: 0x9E with 12 stores 12 &
// 7 = 4 and gives 0xCE.
TEST_F(ConsoleTest, ColoursChangeOnlyTheirOwnField) {
  struct Case {
    std::uint8_t before;
    bool foreground;
    int color;
    std::uint8_t after;
  } cases[] = {
      {0x50, true, 4, 0x54},   {0x5F, true, 0, 0x50},   {0x50, true, 30, 0xDE},
      {0xDE, true, 14, 0x5E},  {0x1E, false, 7, 0x7E},  {0x9E, false, 12, 0xCE},
      {0x7E, false, 0, 0x0E},
  };
  for (const Case& c : cases) {
    console.SetAttribute(c.before);
    if (c.foreground) {
      console.SetTextColor(c.color);
    } else {
      console.SetTextBackground(c.color);
    }
    // Without the cast the byte would be printed as a character.
    EXPECT_EQ(console.currentAttribute(), c.after) << int(c.before) << " " << c.color;
  }
}

TEST_F(ConsoleTest, ViewportAndCursorIgnoreInvalidPlaces) {
  console.SetViewport(11, 8, 65, 16);
  console.GotoXY(3, 2);
  // In turn: a column below 1, a right edge left of the left one, a column past 80 and a row past
  // 25. Each call is ignored as a whole, so the first viewport stays.
  for (auto [x1, y1, x2, y2] : {std::array{0, 1, 10, 10}, {5, 5, 4, 9}, {1, 1, 81, 25},
                                {1, 1, 80, 26}}) {
    console.SetViewport(x1, y1, x2, y2);
  }
  EXPECT_EQ(console.viewport().x1, 11);
  EXPECT_EQ(console.viewport().y2, 16);
  // The viewport is 55 by 9, so 56 and 10 are one too far; the cursor stays at screen column 11 +
  // 3 - 1 = 13.
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {56, 1}, {1, 10}}) console.GotoXY(x, y);
  EXPECT_EQ(console.CursorColumn(), 13);
  EXPECT_EQ(console.CursorRow(), 9);
  console.GotoXY(55, 9);
  EXPECT_EQ(console.CursorColumn(), 65);
  EXPECT_EQ(console.CursorRow(), 16);
}

TEST_F(ConsoleTest, RowOperationsStayInsideTheViewport) {
  for (int row = 1; row <= 5; ++row) {
    console.GotoXY(1, row);
    console.WriteText(std::string(10, static_cast<char>('0' + row)));
  }
  // Only columns 3 to 6 of rows 2 to 4 may change from here on. The insertion pushes the 4s out of
  // row 4, and row 5 shows that they do not spill over.
  console.SetViewport(3, 2, 6, 4);
  console.SetAttribute(0x70);
  console.GotoXY(2, 1);
  console.InsertRow();
  EXPECT_EQ(console.RowText(2), "22    2222" + std::string(70, ' '));
  EXPECT_EQ(console.RowText(3, 1, 10), "3322223333");
  EXPECT_EQ(console.RowText(4, 1, 10), "4433334444");
  EXPECT_EQ(console.RowText(5, 1, 10), "5555555555");
  EXPECT_EQ(console.AttributeAt(3, 2), 0x70);
  EXPECT_EQ(console.WhereX(), 2);  // the cursor stays

  console.DeleteRow();
  EXPECT_EQ(console.RowText(2, 1, 10), "2222222222");
  EXPECT_EQ(console.RowText(3, 1, 10), "3333333333");
  // The deletion brings a blank row in at the bottom; the 4s pushed out earlier do not return.
  EXPECT_EQ(console.RowText(4, 1, 10), "44    4444");

  // Screen column 5 of row 3, so only columns 5 and 6 are cleared.
  console.GotoXY(3, 2);
  console.ClearToLineEnd();
  EXPECT_EQ(console.RowText(3, 1, 10), "3333  3333");
  console.ClearViewport();
  EXPECT_EQ(console.RowText(2, 1, 10), "22    2222");
  EXPECT_EQ(console.CursorColumn(), 3);
  EXPECT_EQ(console.CursorRow(), 2);
}

TEST_F(ConsoleTest, TextModesSetTheRowsAndClear) {
  // Sets the height the small font will give, so it comes before the mode change.
  machine.SetSmallFontRows(43);
  console.SetViewport(5, 5, 10, 10);
  console.WriteText("x");
  console.SetTextMode(kTextModeSmallFont);
  EXPECT_EQ(console.rows(), 43);
  EXPECT_EQ(console.CurrentTextMode(), kTextModeSmallFont);
  EXPECT_EQ(console.viewport().y2, 43);
  EXPECT_EQ(console.CharAt(5, 5), ' ');
  console.SetViewport(1, 40, 80, 43);  // valid only in the taller mode
  EXPECT_EQ(console.viewport().y1, 40);

  // The viewport must be reset too, as it reached down to row 43.
  console.SetTextMode(kTextMode80x25);
  EXPECT_EQ(console.rows(), 25);
  EXPECT_EQ(console.viewport().y2, 25);
  EXPECT_EQ(console.WhereY(), 1);
}

TEST_F(ConsoleTest, ReadLineEchoesEditsAndEndsOnEnter) {
  // Backspace takes back the "x"; Up and Esc neither add a character nor end the line.
  machine.AddKeys(KeyScript().Text("abx").Char(ctrl::kBackspace).Key(scan::kUp).Text("c").Char(ctrl::kEscape).Char(ctrl::kEnter));
  console.GotoXY(5, 3);
  EXPECT_EQ(console.ReadLine(), "abc");
  EXPECT_EQ(console.RowText(3, 5, 8), "abc ");
  EXPECT_EQ(console.WhereX(), 1);
  EXPECT_EQ(console.WhereY(), 4);
}

TEST_F(ConsoleTest, ReadLineTakesAtMost126Characters) {
  machine.AddKeys(KeyScript().Text(std::string(130, 'k')).Char(ctrl::kEnter));
  EXPECT_EQ(console.ReadLine(), std::string(126, 'k'));
  // The four surplus characters are read and dropped, so they do not turn up in the next read.
  EXPECT_EQ(machine.KeysLeft(), 0u);
}

}  // namespace
}  // namespace scrivo
