/*
 * Turns text writes, clears and row shifts into changes to one array of character and attribute
 * bytes, which other code can read back. Positions are kept as 1-based screen coordinates; only
 * GotoXY, WhereX and WhereY translate them to the viewport. WriteText is the path for all text
 * output, echoed input included: it stores cells, moves the cursor and, at the viewport's bottom,
 * scrolls through DeleteRow. Written and cleared cells take the current attribute, while
 * construction and a mode switch use a fixed one.
 */
#include "platform/console.h"

#include <algorithm>

#include "platform/dos_keys.h"

namespace scrivo {

namespace {

constexpr int kRowBytes = kScreenColumns * 2;
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kModeSwitchAttribute = 0x07;  // what the video BIOS clears with
constexpr std::size_t kMaxInputLine = 126;
constexpr int kBellHertz = 800;

constexpr char kBell = 7;
constexpr char kBackspace = 8;
constexpr char kLineFeed = 10;
constexpr char kCarriageReturn = 13;

// Takes 1-based screen coordinates and checks no range. Column 80 of row 25 gives 24 * 160 + 79 *
// 2 = 3998, with its attribute at 3999.
int CellOffset(int column, int row) { return (row - 1) * kRowBytes + (column - 1) * 2; }

}  // namespace

Console::Console(ConsoleDevices& devices) : devices_(devices) {
  for (int offset = 0; offset < kVideoBytes; offset += 2) {
    video_[offset] = kBlank;
    video_[offset + 1] = kModeSwitchAttribute;
  }
}

std::uint8_t Console::CharAt(int column, int row) const { return video_[CellOffset(column, row)]; }

std::uint8_t Console::AttributeAt(int column, int row) const {
  return video_[CellOffset(column, row) + 1];
}

std::string Console::RowText(int row, int fromColumn, int toColumn) const {
  std::string text;
  for (int column = fromColumn; column <= toColumn; ++column) {
    text += static_cast<char>(CharAt(column, row));
  }
  return text;
}

void Console::SetTextMode(int mode) {
  textMode_ = mode;
  // Set before the viewport below, which takes its last row from it; SetViewport later checks
  // against it too.
  rows_ = mode == kTextModeSmallFont ? devices_.SmallFontRows() : 25;
  // Blanks the whole array, also the rows beyond the new mode's last one. The current attribute
  // stays as it was.
  for (int offset = 0; offset < kVideoBytes; offset += 2) {
    video_[offset] = kBlank;
    video_[offset + 1] = kModeSwitchAttribute;
  }
  viewport_ = Viewport{1, 1, kScreenColumns, rows_};
  cursorX_ = 1;
  cursorY_ = 1;
  cursorStart_ = 6;
  cursorEnd_ = 7;
}

void Console::SetCursorShape(std::uint8_t start, std::uint8_t end) {
  cursorStart_ = start;
  cursorEnd_ = end;
}

void Console::SetTextColor(int color) {
  // Colors from 16 up set the blink bit and keep their low four bits: color 20 on attribute 0x1F
  // gives 0x10 | 0x04 | 0x80 = 0x94.
  std::uint8_t blink = color >= 16 ? 0x80 : 0;
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (color & 0x0F) | blink);
}

void Console::SetTextBackground(int color) {
  // The mask 0x8F keeps blink and foreground. Only three bits of the color count, so 9 gives the
  // same background as 1.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((color & 0x07) << 4));
}

void Console::SetViewport(int x1, int y1, int x2, int y2) {
  bool valid = 1 <= x1 && x1 <= x2 && x2 <= kScreenColumns && 1 <= y1 && y1 <= y2 && y2 <= rows_;
  // A rejected viewport changes nothing: the old one stays, and so does the cursor.
  if (!valid) return;
  viewport_ = Viewport{x1, y1, x2, y2};
  cursorX_ = x1;
  cursorY_ = y1;
}

void Console::GotoXY(int x, int y) {
  int column = viewport_.x1 + x - 1;
  int row = viewport_.y1 + y - 1;
  // A target outside the viewport is ignored, not clamped. With x1 = 11, x = 5 means screen column
  // 15.
  if (x < 1 || y < 1 || column > viewport_.x2 || row > viewport_.y2) return;
  cursorX_ = column;
  cursorY_ = row;
}

void Console::ClearViewport() {
  for (int row = viewport_.y1; row <= viewport_.y2; ++row) {
    FillRow(row, viewport_.x1, viewport_.x2);
  }
  cursorX_ = viewport_.x1;
  cursorY_ = viewport_.y1;
}

void Console::ClearToLineEnd() { FillRow(cursorY_, cursorX_, viewport_.x2); }

void Console::InsertRow() {
  int width = (viewport_.x2 - viewport_.x1 + 1) * 2;
  // Runs from the bottom up, so that each row is copied down before it is overwritten.
  for (int row = viewport_.y2; row > cursorY_; --row) {
    std::copy_n(video_.begin() + CellOffset(viewport_.x1, row - 1), width,
                video_.begin() + CellOffset(viewport_.x1, row));
  }
  FillRow(cursorY_, viewport_.x1, viewport_.x2);
}

void Console::DeleteRow() {
  int width = (viewport_.x2 - viewport_.x1 + 1) * 2;
  // Runs from the top down, the reverse of InsertRow, for the same reason.
  for (int row = cursorY_; row < viewport_.y2; ++row) {
    std::copy_n(video_.begin() + CellOffset(viewport_.x1, row + 1), width,
                video_.begin() + CellOffset(viewport_.x1, row));
  }
  FillRow(viewport_.y2, viewport_.x1, viewport_.x2);
}

void Console::WriteText(std::string_view text) {
  for (char c : text) {
    switch (c) {
      case kCarriageReturn:
        cursorX_ = viewport_.x1;
        break;
      case kLineFeed:
        // The column stays as it is; a new line at the left edge needs the carriage return as
        // well.
        AdvanceLine();
        break;
      case kBackspace:
        // Only moves the cursor and erases nothing; it stops at the viewport's left edge.
        if (cursorX_ > viewport_.x1) --cursorX_;
        break;
      case kBell:
        // No wait for the tone's length: the terminal sounds its bell by itself.
        devices_.Tone(kBellHertz);
        devices_.Silence();
        break;
      default:
        PutCell(cursorX_, cursorY_, static_cast<std::uint8_t>(c));
        // Like the old console, the cursor leaves the last column at once, so a character
        // written in the viewport's bottom-right corner scrolls it.
        if (++cursorX_ > viewport_.x2) {
          cursorX_ = viewport_.x1;
          AdvanceLine();
        }
        break;
    }
  }
}

void Console::WriteNumber(long value) { WriteText(std::to_string(value)); }

void Console::WriteLine(std::string_view text) {
  WriteText(text);
  WriteText("\r\n");
}

std::string Console::ReadLine() {
  std::string line;
  while (true) {
    std::uint8_t key = devices_.ReadKey();
    if (key == kExtendedKeyPrefix) {
      devices_.ReadKey();  // the scan code: keys without a character type nothing
    } else if (key == kCarriageReturn) {
      WriteText("\r\n");
      return line;
    } else if (key == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        // Steps back, overwrites the character with a blank and steps back again, since a
        // backspace alone leaves it on screen.
        WriteText("\b \b");
      }
    } else if (key >= ' ' && line.size() < kMaxInputLine) {
      line += static_cast<char>(key);
      WriteText(static_cast<char>(key));
    }
  }
}

void Console::PutCell(int column, int row, std::uint8_t c) {
  int offset = CellOffset(column, row);
  video_[offset] = c;
  video_[offset + 1] = attribute_;
}

void Console::ScrollViewportUp() {
  // DeleteRow works from the cursor's row, so the cursor goes to the top for the call and then to
  // the freed bottom row. Its column is kept.
  cursorY_ = viewport_.y1;
  DeleteRow();
  cursorY_ = viewport_.y2;
}

void Console::AdvanceLine() {
  if (cursorY_ < viewport_.y2) {
    ++cursorY_;
  } else {
    ScrollViewportUp();
  }
}

void Console::FillRow(int row, int fromColumn, int toColumn) {
  for (int column = fromColumn; column <= toColumn; ++column) {
    int offset = CellOffset(column, row);
    video_[offset] = kBlank;
    video_[offset + 1] = attribute_;
  }
}

}  // namespace scrivo
