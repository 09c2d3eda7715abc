#pragma once
// The screen grid made visible through curses: at each show only the cells that changed are
// drawn, each byte as its code page 437 glyph and each attribute as colours, and the
// hardware cursor is put where the console's cursor is.

#include <termios.h>

#include <array>
#include <memory>

#include "system/console.h"
#include "system/terminal/colour_map.h"
#include "system/terminal/screen_diff.h"

struct screen;  // curses' SCREEN, kept out of this header

namespace scrivo {

class TerminalRenderer {
 public:
  // Puts the terminal of standard input and output into full-screen mode. Throws
  // std::runtime_error when they are no terminal that curses can drive.
  TerminalRenderer();
  ~TerminalRenderer();
  TerminalRenderer(const TerminalRenderer&) = delete;
  TerminalRenderer& operator=(const TerminalRenderer&) = delete;

  // Sends what changed in the grid since the last show, places the cursor, refreshes once.
  void Show(Console& console);
  // Takes the terminal's new size; the next show redraws everything.
  void Resize();
  void Bell();
  // Rows of the terminal as it is now.
  int Rows() const;
  // Gives the terminal back as it was before full-screen mode. Idempotent.
  void Shutdown();

 private:
  void SetUpModes();
  void SetUpColours();
  void SaveResetForCrashes();
  void FillGlyphs();
  void DrawCell(const CellChange& cell);
  // Moves the hardware cursor to the console's; returns whether it is to be seen.
  bool PlaceCursor(const Console& console, int visibleRows, int visibleColumns);
  void SetCursorVisible(bool visible);

  termios original_{};
  screen* screen_ = nullptr;
  bool open_ = false;
  int colours_ = 0;
  std::unique_ptr<ColourPairs> pairs_;
  std::array<wchar_t, 256> glyphs_{};
  ShownScreen shown_;
  int shownGridRows_ = 0;
  int cursorVisibility_ = -1;  // unknown at first
};

}  // namespace scrivo
