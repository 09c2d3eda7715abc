#pragma once
// The bytes that turn what the terminal shows into the wanted grid, as few as its codes
// allow: bands of rows that moved are scrolled by the terminal itself, then the cells that
// still differ are sent row by row, left to right, with a cursor move only where the cursor
// is not already (or the cells between sent again, where that is shorter), pen codes only for
// the fields that change, and never a reset at the end. Nothing here writes: the renderer
// sends what a paint gives, in one write.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/terminal/cell_looks.h"
#include "platform/terminal/cursor_moves.h"
#include "platform/terminal/glyph_table.h"
#include "platform/terminal/pen.h"
#include "platform/terminal/row_shifts.h"
#include "platform/terminal/screen_diff.h"
#include "platform/terminal/terminal_bytes.h"
#include "platform/terminal/terminal_codes.h"

namespace scrivo {

struct WantedScreen {
  const VideoGrid& cells;
  int rows = 25;                        // of the grid
  int cursorColumn = 1, cursorRow = 1;  // from 1, as on the console
  bool cursorVisible = true;
};

class ScreenPainter {
 public:
  ScreenPainter(TerminalCodes codes, GlyphTable glyphs, int terminalRows, int terminalColumns);

  // A terminal of this size, whose screen is anyone's guess: the next paint clears it and
  // draws everything. A terminal smaller than the grid shows what fits.
  void Resize(int terminalRows, int terminalColumns);
  // The bytes that make the terminal show `wanted`; afterwards they count as shown.
  std::string Paint(const WantedScreen& wanted);

  const TerminalCodes& codes() const { return codes_; }
  int terminalRows() const { return terminalRows_; }

 private:
  void TakeWanted(const WantedScreen& wanted);
  bool RowIsShown(int row) const;
  void PaintInShorterOrder(bool cursorSeen, const WantedScreen& wanted);
  void ClearScreen();
  void ShiftMovedRows();
  bool ShiftMatches(int top, int bottom, int by) const;
  void ChooseErasedBackground(const RowShift& shift);
  // The cells that differ, those of the style `first` before all others; then the cursor.
  void PaintCells(const std::optional<CellStyle>& first, bool cursorSeen,
                  const WantedScreen& wanted);
  // The cells that differ in `row`, only those of the style `only` unless it is null.
  void PaintRow(int row, const CellStyle* only);
  bool EraseRun(int row, int& column);
  void WriteCell(int row, int column);
  std::optional<std::string> Resent(int row, int from, int to, const CellStyle& style) const;
  void PlaceCursor(const WantedScreen& wanted);
  Look ErasedLook() const;
  // The shortest move, remembered: a paint weighs the same few moves again and again.
  const std::string& Move(std::optional<Position> from, Position to);

  std::uint8_t Character(int row, int column) const;
  std::uint8_t Attribute(int row, int column) const;
  Look Wanted(int row, int column) const { return wanted_[row * kScreenColumns + column]; }

  // The terminal as the bytes gathered so far leave it.
  struct Terminal {
    ShownScreen shown;
    Pen pen;
    std::optional<Position> cursor;  // nothing: not known
    int cursorShown = -1;            // 0 hidden, 1 shown, -1 not known
    TerminalBytes out;
  };

  TerminalCodes codes_;
  GlyphTable glyphs_;
  CellLooks looks_;
  Terminal now_;
  int terminalRows_, terminalColumns_;
  int gridRows_ = 0;
  // Of the paint under way:
  const VideoGrid* cells_ = nullptr;
  std::array<Look, kScreenCells> wanted_{};
  // The cells whose looks wanted_ holds, so that a row alike is not looked up again.
  VideoGrid lastCells_{};
  bool lastCellsKnown_ = false;
  int rows_ = 0, columns_ = 0;  // of the grid that the terminal shows
  std::unordered_map<std::uint32_t, std::string> moves_;
};

}  // namespace scrivo
