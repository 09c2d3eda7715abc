// The All Keys page: the program's key reference on one screen.

#include <array>
#include <string_view>

#include "help/help_pages.h"

namespace scrivo {

namespace {

// Draws a fixed table of keys in a popup, waits for one key and closes the popup, which hands
// control back to the help menu's loop. Table and popup must fit each other: columns 2 to 77 less
// two for the frame leave 74, and rows 4 to 21 less two leave 16.
constexpr int kAllKeysWidth = 74;  // the window's inside

// One entry for each row inside the popup, none longer than kAllKeysWidth; a longer one would wrap
// and push the page past the last row.
constexpr std::array<std::string_view, 16> kAllKeysRows{
    " Home      - start of line.  ALT/Q - execute speller.   F1  - help.      ",
    " End       - end of line.    ALT/X - spell error list.  F2  - save.      ",
    " PgUp      - up one page.    ALT/A - sort ascending.    F3  - get.       ",
    " PgDn      - down one page.  ALT/O - sort descending.   F4  - marg & tab.",
    " Tab       - next tab.       ALT/P - page break.        F5  - print.     ",
    " SHFT/Tab  - previous tab.   ALT/E - erase to end ln.   F6  - delete line.",
    " Insert    - toggle insert.  ALT/S - set search.        F7  - reformat.  ",
    " Delete    - delete char.    ALT/N - search for any.    F8  - directory. ",
    " ENTER     - new line.       ALT/F - search for exact.  F9  - reset.     ",
    " CTRL/T    - scroll to top.  ALT/K - keysaver toggle.   F10 - quit.      ",
    " CTRL/B    - scroll to bot.  ALT/R - replay keys.                        ",
    " CTRL/PgUp - move to top.    ALT/B - mark block.         `  - quit (enh).",
    " CTRL/PgDn - move to bot.    ALT/C - copy block.      ALT/Z - save (enh).",
    " CTRL/G    - get diff dir.   ALT/M - move block.      ALT/I - doc info.  ",
    " CTRL/P    - change dir.     ALT/D - delete block.    ALT/W - clipboard. ",
    " CTRL/D    - replay date.    ALT/U - unmark block.                       ",
};

}  // namespace

void ShowAllKeys(EditorState& state) {
  state.toolkit.OpenWindow(
      PopupLook{
          .x1 = 2, .y1 = 4, .x2 = 77, .y2 = 21, .interiorAttribute = 0x60, .frameAttribute = 0x70},
      "All Keys");
  state.toolkit.PutText(" Hit any key to Return to Help Menu ", 40, 21, 0x70);
  Console& console = state.console();
  for (std::size_t row = 0; row < kAllKeysRows.size(); ++row) {
    std::string_view text = kAllKeysRows[row];
    console.WriteText(text);
    // A row as wide as the window wraps the cursor by itself; a line end after the last
    // row would scroll the first one away.
    bool lastRow = row + 1 == kAllKeysRows.size();
    // The row ending in "delete line." has 74 characters and gets no line end, as the cursor has
    // wrapped already; the 73-character row above it needs one. A line end after both would leave
    // a blank row.
    if (!lastRow && text.size() < kAllKeysWidth) console.WriteLine();
  }
  state.toolkit.WaitForKey();
  state.toolkit.CloseWindow();
}

}  // namespace scrivo
