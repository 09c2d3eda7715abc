#pragma once
// The text screen: an 80-column grid of 25, 43 or 50 rows held exactly as video memory is
// laid out (character byte, attribute byte, row after row), with the console's viewport,
// cursor and current attribute on top. Everything drawn lands here; the machine shows it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pasted_text.h"

namespace scrivo {

// What the console needs of the machine beside its grid: keys and pastes for line input, the
// speaker for the bell, and how many rows the small font gives. The machine is one.
class ConsoleDevices {
 public:
  // A key (a character byte, or 0 and then the scan code at the next call). A paste that
  // comes before it is dropped whole, so that no question takes a paste for its answer.
  virtual std::uint8_t ReadKey() = 0;
  // As ReadKey, but a paste comes too, as 0 and then scan::kPasted; TakePaste gives its text.
  virtual std::uint8_t ReadKeyOrPaste() = 0;
  // The text of the paste whose scan::kPasted was read last.
  virtual PastedText TakePaste() = 0;
  virtual void Tone(int hertz) = 0;
  virtual void Silence() = 0;
  virtual void Pause(int milliseconds) = 0;
  virtual int SmallFontRows() const = 0;

 protected:
  ~ConsoleDevices() = default;
};

inline constexpr int kScreenColumns = 80;
inline constexpr int kMaxScreenRows = 50;
inline constexpr int kVideoBytes = kScreenColumns * kMaxScreenRows * 2;  // 8000
inline constexpr int kTextMode80x25 = 3;
inline constexpr int kTextModeSmallFont = 259;

struct Viewport {
  int x1 = 1, y1 = 1, x2 = kScreenColumns, y2 = 25;
};

class Console {
 public:
  explicit Console(ConsoleDevices& devices);

  // --- the grid, as video memory ---
  std::array<std::uint8_t, kVideoBytes>& video() { return video_; }
  const std::array<std::uint8_t, kVideoBytes>& video() const { return video_; }
  std::uint8_t CharAt(int column, int row) const;
  std::uint8_t AttributeAt(int column, int row) const;
  // The text of one screen row between two columns (inclusive), for tests and tools.
  std::string RowText(int row, int fromColumn = 1, int toColumn = kScreenColumns) const;
  int rows() const { return rows_; }

  // --- text mode ---
  int CurrentTextMode() const { return textMode_; }
  // Mode 259 gives the small-font screen (43 or 50 rows, as the machine allows); any other
  // mode the 25-row screen. Like a mode switch, it clears the screen and resets the viewport.
  void SetTextMode(int mode);

  // --- cursor shape (scan lines; bit 5 of start hides it) ---
  void SetCursorShape(std::uint8_t start, std::uint8_t end);
  bool CursorVisible() const { return (cursorStart_ & 0x20) == 0; }

  // --- console state ---
  std::uint8_t currentAttribute() const { return attribute_; }
  void SetAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  void SetTextColor(int color);
  void SetTextBackground(int color);
  const Viewport& viewport() const { return viewport_; }
  void SetViewport(int x1, int y1, int x2, int y2);

  // Viewport-relative cursor.
  void GotoXY(int x, int y);
  int WhereX() const { return cursorX_ - viewport_.x1 + 1; }
  int WhereY() const { return cursorY_ - viewport_.y1 + 1; }
  // Absolute cursor position on the screen, for the machine that shows it.
  int CursorColumn() const { return cursorX_; }
  int CursorRow() const { return cursorY_; }

  void ClearViewport();
  void ClearToLineEnd();
  void InsertRow();
  void DeleteRow();

  void WriteText(std::string_view text);
  void WriteText(char c) { WriteText(std::string_view(&c, 1)); }
  void WriteNumber(long value);
  void WriteLine(std::string_view text = {});

  // Echoed line input of at most 126 characters; Enter ends it and moves to the next row. A
  // paste types its first line, as far as there is room.
  std::string ReadLine();

 private:
  void TypePastedLine(std::string& line, const PastedText& pasted);
  void PutCell(int column, int row, std::uint8_t c);
  void ScrollViewportUp();
  void AdvanceLine();
  void FillRow(int row, int fromColumn, int toColumn);

  ConsoleDevices& devices_;
  std::array<std::uint8_t, kVideoBytes> video_{};
  int rows_ = 25;
  int textMode_ = kTextMode80x25;
  std::uint8_t attribute_ = 0x07;
  Viewport viewport_;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t cursorStart_ = 6, cursorEnd_ = 7;
};

}  // namespace scrivo
