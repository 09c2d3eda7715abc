#pragma once
// A made-up terminal for the painter's tests: codes that read plainly ("\x1b" "cup(6,9)", rows
// and columns from 1 as on the console), and a small interpreter of them that keeps the
// screen they make, so that a test can compare it with the grid that was wanted. It is
// strict where real terminals differ: after the last column, after a scroll region is set
// and after a line is inserted or deleted, the cursor is lost until it is placed again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/glyph_table.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/terminal_codes.h"

namespace scrivo::testing {

// Codes for all the painter knows; `colours` 0 makes the terminal monochrome.
TerminalCodes FakeCodes(int colours = 16, bool backColourErase = true);
// The bytes with the escapes left out, for expectations that read like the codes above.
std::string Readable(std::string_view bytes);
// Glyphs in UTF-8, as on a terminal that has them all.
GlyphTable Utf8Glyphs();

class FakeTerminal {
 public:
  FakeTerminal(int rows, int columns, const TerminalCodes& codes);

  // Applies the bytes; what they do wrong is noted in faults().
  void Play(std::string_view bytes);

  // Where the screen differs from the first `gridRows` rows of `wanted`, as the painter
  // should have shown them, or where the cursor or scroll region is not as it should be.
  // Empty when all is right.
  std::string Mismatch(const VideoGrid& wanted, int gridRows, int cursorColumn, int cursorRow,
                       bool cursorVisible) const;

  const std::vector<std::string>& faults() const { return faults_; }

 private:
  struct Cell {
    std::string glyph = " ";
    int foreground = -1, background = -1;  // -1: the terminal's own
    bool bold = false, blink = false, reverse = false, underline = false;
  };

  void Code(std::string_view name, const std::vector<int>& arguments);
  void Move(std::string_view name, const std::vector<int>& arguments);
  void Glyph(std::string glyph);
  void Control(char byte);
  void Scroll(int top, int bottom, int by);
  Cell Erased() const;
  void Fault(const std::string& what);
  bool Lost(const char* doing);

  int rows_, columns_;
  bool colourErase_;
  bool wrapsAtOnce_;
  int colours_;
  std::vector<std::vector<Cell>> screen_;
  Cell pen_;
  int row_ = 0, column_ = 0;
  bool lost_ = true;
  bool cursorVisible_ = true;
  int top_ = 0, bottom_;
  std::vector<std::string> faults_;
};

}  // namespace scrivo::testing
