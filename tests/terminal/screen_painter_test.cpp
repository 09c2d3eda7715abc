// The painter's bytes, read through a made-up terminal: what a show sends for typical
// changes, and, for every paint, that replaying the bytes gives the wanted screen.

#include "platform/terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "fake_terminal.h"

namespace scrivo {
namespace {

using testing::FakeCodes;
using testing::FakeTerminal;
using testing::Readable;
using testing::Utf8Glyphs;

// The low four bits of an attribute are the foreground, the next three the background and the top
// bit is blink: 0x20 is sent as fg(0)bg(2), and 0xA0 is the same with blink.
constexpr std::uint8_t kScreen = 0x07, kFrame = 0x4F, kText = 0x20, kStatus = 0x70;
constexpr std::uint8_t kDoubleBar = 0xBA;

// Columns and rows count from 1, and a cell is two bytes, character before attribute: column 9 of
// row 6 starts at byte (5 * 80 + 8) * 2 = 816. Nothing checks the range, so callers must stay
// within the grid.
void Put(VideoGrid& grid, int column, int row, std::uint8_t character, std::uint8_t attribute) {
  grid[((row - 1) * kScreenColumns + column - 1) * 2] = character;
  grid[((row - 1) * kScreenColumns + column - 1) * 2 + 1] = attribute;
}

// Does not stop at the right edge: text past the last column runs on into the next row, as the
// cells of the two rows are adjacent.
void Write(VideoGrid& grid, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char c : text) Put(grid, column++, row, static_cast<std::uint8_t>(c), attribute);
}

// The editing screen in small: a status row, and the text window (rows 6..18, columns
// 9..70) between the frame's bars, one numbered line in each row.
VideoGrid EditingScreen(int firstLine = 1) {
  // Zeroed because the loops write rows 1 to 25 only; the test with 43 rows shows some of the rows
  // below as well.
  VideoGrid grid{};
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) Put(grid, column, row, ' ', kScreen);
  }
  for (int column = 9; column <= 70; ++column) Put(grid, column, 5, ' ', kStatus);
  Write(grid, 60, 5, "row:  1", kStatus);
  for (int row = 6; row <= 18; ++row) {
    Put(grid, 8, row, kDoubleBar, kFrame);
    Put(grid, 71, row, kDoubleBar, kFrame);
    for (int column = 9; column <= 70; ++column) Put(grid, column, row, ' ', kText);
    Write(grid, 9, row, "Line " + std::to_string(firstLine + row - 6), kText);
  }
  return grid;
}

// The cursor defaults to the top left of the text window, so Screen{EditingScreen()} is complete
// with its cells alone.
struct Screen {
  VideoGrid cells;
  int rows = 25;
  int cursorColumn = 9, cursorRow = 6;
  bool cursorVisible = true;
};

// Joins a painter to a made-up terminal with the same codes and size. The painter sends only
// differences from what it painted before, so one Painting must serve a whole sequence of shows,
// and each paint must be replayed to keep the two in step.
class Painting {
 public:
  explicit Painting(TerminalCodes codes = FakeCodes(), int rows = 25, int columns = 80)
      : painter_(codes, Utf8Glyphs(), rows, columns), terminal_(rows, columns, codes) {}

  // Paints and replays; the bytes sent.
  std::string Show(const Screen& screen) {
    const std::string bytes = painter_.Paint(
        {screen.cells, screen.rows, screen.cursorColumn, screen.cursorRow, screen.cursorVisible});
    terminal_.Play(bytes);
    return bytes;
  }
  // Compares what the replays have left on the terminal with the wanted cells and cursor; it means
  // something only for the screen shown last.
  std::string Mismatch(const Screen& screen) const {
    return terminal_.Mismatch(screen.cells, screen.rows, screen.cursorColumn, screen.cursorRow,
                              screen.cursorVisible);
  }

 private:
  ScreenPainter painter_;
  FakeTerminal terminal_;
};

// The change is made to a screen already shown, and the bytes of the second show must equal the
// expected text exactly, so an extra move or pen fails too.
struct ChangeCase {
  const char* name;
  std::function<void(Screen&)> change;
  const char* expected;  // Readable()
};

// After the first show, the pen is the frame's (bright white on red, from the last bar) and
// the cursor at the top left of the text window.
const ChangeCase kChangeCases[] = {
    {"nothing changed sends nothing", [](Screen&) {}, ""},
    {"one changed cell: cursor, pen, glyph; the cursor is then where the console's is",
     [](Screen& s) {
       Put(s.cells, 20, 10, 'x', kText);
       s.cursorColumn = 21, s.cursorRow = 10;
     },
     "cup(10,20)fg(0)bg(2)x"},
    {"the next cell needs no move, the same colours no pen",
     [](Screen& s) {
       Write(s.cells, 20, 10, "xy", kText);
       s.cursorColumn = 22, s.cursorRow = 10;
     },
     "cup(10,20)fg(0)bg(2)xy"},
    {"a cell further on in the row is reached by its column",
     [](Screen& s) {
       Put(s.cells, 20, 10, 'x', kText);
       Put(s.cells, 40, 10, 'y', kText);
       s.cursorColumn = 41, s.cursorRow = 10;
     },
     "cup(10,20)fg(0)bg(2)xcol(40)y"},
    {"a gap of two cells is sent again rather than moved over",
     [](Screen& s) {
       // Columns 21 and 22 are unchanged blanks in the pen's colours, so sending them is shorter
       // than a move.
       Put(s.cells, 20, 10, 'x', kText);
       Put(s.cells, 23, 10, 'y', kText);
       s.cursorColumn = 24, s.cursorRow = 10;
     },
     "cup(10,20)fg(0)bg(2)x  y"},
    {"the cursor goes back to the console's cursor",
     [](Screen& s) { Put(s.cells, 20, 10, 'x', kText); }, "cup(10,20)fg(0)bg(2)xcup(6,9)"},
    {"a colour change sends the field that changed only",
     [](Screen& s) {
       // 0x21 keeps background 2 and changes the foreground to 1, blue in the attribute's order
       // but colour 4 in the terminal's.
       Put(s.cells, 20, 10, 'x', kText);
       Put(s.cells, 21, 10, 'y', 0x21);
       s.cursorColumn = 22, s.cursorRow = 10;
     },
     "cup(10,20)fg(0)bg(2)xfg(4)y"},
    {"blink ends with the plain pen, which then needs both colours",
     [](Screen& s) {
       // 0xA0 and kText differ in the blink bit alone. Leaving blink resets the whole pen, which
       // is why the same two colours are sent twice.
       Put(s.cells, 20, 10, 'x', 0xA0);
       Put(s.cells, 21, 10, 'y', kText);
       s.cursorColumn = 22, s.cursorRow = 10;
     },
     "cup(10,20)blink()fg(0)bg(2)xplain()fg(0)bg(2)y"},
    {"a hidden cursor is hidden first and not moved",
     [](Screen& s) {
       Put(s.cells, 20, 10, 'x', kText);
       s.cursorVisible = false;
     },
     "hide()cup(10,20)fg(0)bg(2)x"},
    {"the next row's start is a carriage return and a line feed",
     [](Screen& s) {
       Put(s.cells, 80, 20, 'x', kScreen);
       Put(s.cells, 1, 21, 'y', kScreen);
       s.cursorColumn = 2, s.cursorRow = 21;
     },
     "cup(20,80)fg(7)bg(0)xcup(21,1)y"},
};

TEST(ScreenPainter, SendsTheFewestBytesForEachChange) {
  for (const ChangeCase& c : kChangeCases) {
    // A new Painting for each case, since the expected bytes depend on the pen and cursor the
    // first show leaves.
    Painting painting;
    Screen screen{EditingScreen()};
    painting.Show(screen);
    ASSERT_EQ(painting.Mismatch(screen), "") << "the first show";
    c.change(screen);
    EXPECT_EQ(Readable(painting.Show(screen)), c.expected) << c.name;
    EXPECT_EQ(painting.Mismatch(screen), "") << c.name;
  }
}

// urxvt shows blink as a bright background, so a blank that starts or stops blinking looks
// different there: the KeySaver's bottom line, whose blinking blanks around the count stop
// blinking when a recording ends, must not keep bright patches.
struct BlankBlinkCase {
  const char* name;
  std::uint8_t before, after;  // the attribute of the blanks
};

// The two attributes of a case differ only in the top bit, so comparing the colours of blanks
// would miss the change.
const BlankBlinkCase kBlankBlinkCases[] = {
    {"blink goes away", 0xF0, 0x70},
    {"blink comes", 0x70, 0xF0},
    {"blink goes away, the colours stay those of the text", 0xA0, 0x20},
};

TEST(ScreenPainter, BlanksWhoseBlinkChangesArePaintedAgain) {
  for (const BlankBlinkCase& c : kBlankBlinkCases) {
    for (const int colours : {16, 8, 0}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(colours) + " colours");
      // Only the round with 8 colours runs without back colour erase.
      const TerminalCodes codes = FakeCodes(colours, colours != 8);
      Painting painting(codes);
      Screen screen{EditingScreen()};
      // The title fills columns 9 to 23, the blanks 24 to 26 and 29 to 31, and the count 27 and
      // 28. The second show thus differs in the two runs of blanks only.
      Write(screen.cells, 9, 20, " KeySaver Mode ", 0x70);
      Write(screen.cells, 24, 20, "   ", c.before);
      Write(screen.cells, 27, 20, "13", 0x70);
      Write(screen.cells, 29, 20, "   ", c.before);
      painting.Show(screen);
      ASSERT_EQ(painting.Mismatch(screen), "");
      Write(screen.cells, 24, 20, "   ", c.after);
      Write(screen.cells, 29, 20, "   ", c.after);
      const std::string sent = Readable(painting.Show(screen));
      EXPECT_EQ(painting.Mismatch(screen), "") << sent;
      EXPECT_NE(sent.find("   "), std::string::npos) << "the blanks were not sent: " << sent;
    }
  }
}

// The search resumes one character after each find, so overlapping finds count too: "aa" is in
// "aaa" twice.
int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct ScrollCase {
  const char* name;
  std::function<void(TerminalCodes&)> lacking;
  int firstLineAfter;  // was 10
  const char* scroll;  // a code the scroll must use; nullptr: none can
};

const ScrollCase kScrollCases[] = {
    {"up one row, by the cheapest code", [](TerminalCodes&) {}, 11, ""},
    {"down one row", [](TerminalCodes&) {}, 9, ""},
    {"up three rows", [](TerminalCodes&) {}, 13, ""},
    {"in a scroll region when lines cannot be inserted",
     [](TerminalCodes& c) { c.insertLine.clear(), c.insertLines = nullptr; }, 11, "csr(6,18)"},
    {"by lines without a scroll region", [](TerminalCodes& c) { c.scrollRegion = nullptr; }, 11,
     "dl("},
    {"down by lines", [](TerminalCodes& c) { c.scrollRegion = nullptr; }, 9, "il("},
    {"with one-step codes only",
     [](TerminalCodes& c) {
       // The scroll region is left, but without counts or line codes two rows down take two single
       // reverse scrolls.
       c.scrollForwardBy = c.scrollReverseBy = c.insertLines = c.deleteLines = nullptr;
       c.insertLine.clear(), c.deleteLine.clear();
     },
     8, "ri()ri()"},
    {"on a terminal whose erase leaves its own colours",
     [](TerminalCodes& c) { c.backColourErase = false; }, 11, ""},
    {"not at all without the codes",
     [](TerminalCodes& c) {
       // Deleting lines is still possible, but alone it would pull the rows below the window up
       // with the text, and nothing could push them back.
       c.scrollRegion = nullptr;
       c.insertLine.clear(), c.insertLines = nullptr;
     },
     11, nullptr},
};

TEST(ScreenPainter, ScrolledTextWindowSendsOnlyTheNewRows) {
  for (const ScrollCase& c : kScrollCases) {
    TerminalCodes codes = FakeCodes();
    // Must come before the Painting is built, which hands the codes to painter and terminal alike.
    c.lacking(codes);
    Painting painting(codes);
    Screen screen{EditingScreen(10)};
    painting.Show(screen);
    screen.cells = EditingScreen(c.firstLineAfter);
    // A change outside the moving band, as the status row has when the cursor moves on; the scroll
    // must be found despite it.
    Write(screen.cells, 60, 5, "row:  2", kStatus);
    const std::string sent = Readable(painting.Show(screen));
    EXPECT_EQ(painting.Mismatch(screen), "") << c.name << ": " << sent;
    const int moved = c.firstLineAfter > 10 ? c.firstLineAfter - 10 : 10 - c.firstLineAfter;
    if (c.scroll == nullptr) {
      for (const char* scroll : {"csr(", "ind(", "ri(", "il(", "dl("}) {
        EXPECT_EQ(sent.find(scroll), std::string::npos) << c.name << ": " << sent;
      }
      // Rows redrawn in place may send just their changed digits, so counting "Line " would prove
      // nothing here.
      continue;
    }
    // A moved row sent again would add to the count, a new row left out would lower it.
    EXPECT_EQ(Count(sent, "Line "), moved) << c.name << ": " << sent;
    EXPECT_NE(sent.find(c.scroll), std::string::npos) << c.name << ": " << sent;
  }
}

TEST(ScreenPainter, ShiftedRowsNeedNotBeInTheTextWindow) {
  Painting painting;
  Screen screen{EditingScreen(10)};
  painting.Show(screen);
  // A line deleted at row 9: rows 10..18 move up, rows 6..8 stay.
  const VideoGrid after = EditingScreen(11);
  std::copy(after.begin() + 8 * kScreenColumns * 2, after.begin() + 18 * kScreenColumns * 2,
            screen.cells.begin() + 8 * kScreenColumns * 2);
  const std::string sent = Readable(painting.Show(screen));
  EXPECT_EQ(painting.Mismatch(screen), "") << sent;
  EXPECT_EQ(Count(sent, "Line "), 1) << sent;
}

TEST(ScreenPainter, NewGridHeightClearsAndRedraws) {
  // Tall enough for both heights, so that just the grid's height changes, from 25 rows to 43.
  Painting painting(FakeCodes(), 50, 80);
  Screen screen{EditingScreen()};
  painting.Show(screen);
  screen.rows = 43;
  Write(screen.cells, 1, 43, "bottom", kScreen);
  const std::string sent = Readable(painting.Show(screen));
  EXPECT_NE(sent.find("clear()"), std::string::npos) << sent;
  EXPECT_EQ(painting.Mismatch(screen), "");
}

// --- random screens, replayed ---------------------------------------------------------------

class RandomScreens {
 public:
  // A seed gives the same screens again in the same build, so the terminal, seed and step in a
  // failure message are enough to repeat it.
  explicit RandomScreens(unsigned seed) : random_(seed) {}

  void Fill(Screen& screen) {
    for (int row = 1; row <= screen.rows; ++row) RandomRow(screen, row);
  }

  // A few of the changes a program makes: cells, blanked spans, and bands of rows moved.
  void Change(Screen& screen) {
    // Changes may overlap, a later one writing over an earlier one.
    const int changes = Pick(1, 4);
    for (int i = 0; i < changes; ++i) {
      switch (Pick(0, 3)) {
        case 0:
          MoveBand(screen);
          break;
        case 1:
          BlankSpan(screen);
          break;
        case 2:
          RandomRow(screen, Pick(1, screen.rows));
          break;
        default:
          for (int n = Pick(1, 6); n > 0; --n) {
            Put(screen.cells, Pick(1, 80), Pick(1, screen.rows), Character(), Attribute());
          }
      }
    }
    screen.cursorColumn = Pick(1, 80);
    screen.cursorRow = Pick(1, screen.rows);
    screen.cursorVisible = Pick(0, 3) != 0;
  }

 private:
  // Both ends are included, and low must not be above high.
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Few kinds, so that blanks in runs and rows alike are common.
  std::uint8_t Character() {
    static constexpr std::uint8_t kCharacters[] = {' ',  ' ',  ' ',  'a',  'b',  0xBA, 0xCD,
                                                   0x00, 0xFF, 0x01, 0x1B, 0x7F, 0xDB};
    return kCharacters[Pick(0, sizeof kCharacters - 1)];
  }
  std::uint8_t Attribute() {
    static constexpr std::uint8_t kAttributes[] = {0x07, 0x07, 0x20, 0x4F, 0x70,
                                                   0x1E, 0x8F, 0x08, 0xF1, 0x01};
    return kAttributes[Pick(0, sizeof kAttributes - 1)];
  }
  // The row gets one attribute; about one cell in six gets a character and attribute of its own,
  // the others stay blank. That leaves runs of equal blanks broken at random places.
  void RandomRow(Screen& screen, int row) {
    const std::uint8_t attribute = Attribute();
    for (int column = 1; column <= 80; ++column) {
      const bool odd = Pick(0, 5) == 0;
      Put(screen.cells, column, row, odd ? Character() : ' ', odd ? Attribute() : attribute);
    }
  }
  void MoveBand(Screen& screen) {
    // The band has at least three rows, and the shift is at most bottom - top, so at least one row
    // keeps its contents and moves.
    const int top = Pick(1, screen.rows - 3), bottom = Pick(top + 2, screen.rows);
    const int by = Pick(1, std::min(3, bottom - top));
    const bool up = Pick(0, 1) == 0;
    // The first byte of row r; row(bottom + 1) is thus the end of the band.
    auto row = [&](int r) { return screen.cells.begin() + (r - 1) * kScreenColumns * 2; };
    if (up) {
      std::copy(row(top + by), row(bottom + 1), row(top));
    } else {
      // Source and target overlap, so a move down must copy from the end, or rows would be
      // overwritten before they are read.
      std::copy_backward(row(top), row(bottom + 1 - by), row(bottom + 1));
    }
    // Fills the rows the move left free: for rows 5 to 10 moved by 2, rows 9 and 10 after a move
    // up, 5 and 6 after a move down.
    for (int r = up ? bottom - by + 1 : top; r <= (up ? bottom : top + by - 1); ++r) {
      RandomRow(screen, r);
    }
  }
  void BlankSpan(Screen& screen) {
    // Starting the second choice at from keeps the span at one cell or more; it may reach the last
    // column.
    const int row = Pick(1, screen.rows), from = Pick(1, 80), to = Pick(from, 80);
    const std::uint8_t attribute = Attribute();
    for (int column = from; column <= to; ++column) Put(screen.cells, column, row, ' ', attribute);
  }

  std::mt19937 random_;
};

// The size is the terminal's own and may differ from the grid's 25 rows of 80 columns.
struct TerminalCase {
  const char* name;
  TerminalCodes codes;
  int rows, columns;
};

TEST(ScreenPainter, RandomChangesReplayToTheWantedScreen) {
  TerminalCodes noRegion = FakeCodes();
  noRegion.scrollRegion = nullptr;
  TerminalCodes noAutoWrapGlitch = FakeCodes(8);
  noAutoWrapGlitch.newlineGlitch = false;
  const TerminalCase terminals[] = {
      {"16 colours, bce", FakeCodes(), 25, 80},
      {"8 colours, no bce", FakeCodes(8, false), 25, 80},
      {"monochrome", FakeCodes(0), 25, 80},
      {"smaller than the grid", FakeCodes(), 24, 79},
      {"larger than the grid", FakeCodes(16, false), 30, 100},
      {"no scroll region", noRegion, 25, 80},
      {"wrapping at the last column at once", noAutoWrapGlitch, 25, 80},
  };
  for (const TerminalCase& terminal : terminals) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
      // Seeded anew for each terminal, so all of them go through the same screens.
      RandomScreens random(seed);
      Painting painting(terminal.codes, terminal.rows, terminal.columns);
      Screen screen{EditingScreen()};
      random.Fill(screen);
      painting.Show(screen);
      // Changes pile up on one screen and one painter, so a wrong record of what is shown can also
      // come to light some steps later.
      for (int step = 0; step < 15; ++step) {
        random.Change(screen);
        const std::string sent = painting.Show(screen);
        const std::string mismatch = painting.Mismatch(screen);
        ASSERT_EQ(mismatch, "") << terminal.name << ", seed " << seed << ", step " << step << ": "
                                << ::testing::PrintToString(Readable(sent));
      }
    }
  }
}

}  // namespace
}  // namespace scrivo
