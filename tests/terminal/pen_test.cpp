/*
 * Checks the bytes that ChangePen adds for a change of style, and that the pen afterwards holds
 * the wanted style as known. The joining that makes one code of several changes is tested by
 * itself at the end.
 */
#include "platform/terminal/pen.h"

#include <gtest/gtest.h>

#include "xterm_codes.h"

namespace scrivo {
namespace {

CellStyle Style(short foreground, short background, bool blink = false, bool bold = false) {
  CellStyle style;
  style.foreground = foreground;
  style.background = background;
  style.blink = blink;
  style.bold = bold;
  return style;
}

struct PenCase {
  const char* name;
  std::optional<CellStyle> before;  // nothing: not known
  CellStyle wanted;
  const char* expected;
};

// Colours 0 to 7 add their number to 30 or 40, and 15 becomes 90 + 7 = 97. The plain pen that ends
// blink or bold loses the colours too, so 37 and 40 are sent again although they did not change.
const PenCase kPenCases[] = {
    {"a pen not known starts plain, the colours in one code", std::nullopt, Style(0, 2),
     "\x1b(B\x1b[0;30;42m"},
    {"the same pen sends nothing", Style(0, 2), Style(0, 2), ""},
    {"a background alone", Style(0, 2), Style(0, 7), "\x1b[47m"},
    {"a bright foreground", Style(0, 2), Style(15, 2), "\x1b[97m"},
    {"blink and both colours in one code", Style(0, 2), Style(7, 0, true), "\x1b[5;37;40m"},
    {"blink ends only with the plain pen", Style(7, 0, true), Style(7, 0), "\x1b(B\x1b[0;37;40m"},
    {"bold ends only with the plain pen", Style(7, 0, false, true), Style(3, 0),
     "\x1b(B\x1b[0;33;40m"},
};

TEST(Pen, SendsOnlyWhatChanged) {
  const TerminalCodes codes = testing::XtermCodes();
  for (const PenCase& c : kPenCases) {
    Pen pen;
    if (c.before) pen = {true, *c.before};
    TerminalBytes out;
    ChangePen(codes, c.wanted, pen, out);
    EXPECT_EQ(out.bytes(), c.expected) << c.name;
    EXPECT_TRUE(pen.known && pen.style == c.wanted) << c.name;
  }
}

TEST(TerminalBytes, JoinsOnlyAttributeCodesThatFollowEachOther) {
  TerminalBytes out;
  out.AddAttribute("\x1b[30m");
  out.AddAttribute("\x1b[42m");
  out.Add("a");
  out.AddAttribute("\x1b[47m");
  out.AddAttribute("\x1b[?25h");  // not an attribute code
  out.AddAttribute("\x1b[5m");
  // Text or another kind of code ends a run, so 47 and 5 stay apart; Take also empties the buffer.
  EXPECT_EQ(out.Take(), "\x1b[30;42ma\x1b[47m\x1b[?25h\x1b[5m");
  EXPECT_EQ(out.bytes(), "");
}

}  // namespace
}  // namespace scrivo
