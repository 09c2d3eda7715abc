/*
 * Checks StyleForAttribute against a table that pairs an attribute byte and a number of colours
 * with the CellStyle that should come out. With 256, 16 or 8 colours the rows expect colour
 * numbers; with 0 colours they expect reverse, bold and underline in their place. One loop walks
 * the table and prints the row's name when a style differs.
 */
#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

struct StyleCase {
  const char* name;
  std::uint8_t attribute;
  int colours;
  CellStyle expected;
};

CellStyle Colour(short foreground, short background, bool bold = false, bool blink = false) {
  CellStyle style;
  style.foreground = foreground;
  style.background = background;
  style.bold = bold;
  style.blink = blink;
  return style;
}

// Leaves the colours at CellStyle's defaults, so a mono row names attributes alone.
CellStyle Mono(bool reverse, bool bold, bool underline, bool blink = false) {
  CellStyle style;
  style.reverse = reverse;
  style.bold = bold;
  style.underline = underline;
  style.blink = blink;
  return style;
}

using namespace ansi;
// 0x1F is bright white on blue: 16 colours keep the brightness in the number (kWhite + kBright), 8
// colours turn it into bold. 0x9F is the same byte with the blink bit 0x80 added.
const StyleCase kStyleCases[] = {
    {"grey on black", 0x07, 256, Colour(kWhite, kBlack)},
    {"bright white on blue, 16 colours", 0x1F, 16, Colour(kWhite + kBright, kBlue)},
    {"bright white on blue, 8 colours", 0x1F, 8, Colour(kWhite, kBlue, true)},
    {"yellow on red", 0x4E, 256, Colour(kYellow + kBright, kRed)},
    {"brown on black", 0x06, 256, Colour(kYellow, kBlack)},
    {"cyan on magenta", 0x53, 256, Colour(kCyan, kMagenta)},
    {"green on cyan", 0x32, 256, Colour(kGreen, kCyan)},
    {"black on grey", 0x70, 256, Colour(kBlack, kWhite)},
    {"shadow dark grey, 8 colours", 0x08, 8, Colour(kBlack, kBlack, true)},
    {"light red on black, 16 colours", 0x0C, 16, Colour(kRed + kBright, kBlack)},
    {"blinking white on blue", 0x9F, 256, Colour(kWhite + kBright, kBlue, false, true)},
    {"mono normal", 0x07, 0, Mono(false, false, false)},
    {"mono inverse", 0x70, 0, Mono(true, false, false)},
    {"mono bright", 0x0F, 0, Mono(false, true, false)},
    {"mono underline", 0x01, 0, Mono(false, false, true)},
    {"mono blinking inverse", 0xF0, 0, Mono(true, false, false, true)},
};

TEST(ColourMap, AttributesBecomeTerminalStyles) {
  for (const StyleCase& c : kStyleCases) {
    EXPECT_EQ(StyleForAttribute(c.attribute, c.colours), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace scrivo
