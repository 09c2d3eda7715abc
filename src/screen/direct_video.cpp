// Writing straight into video memory, and the keyboard and speaker helpers beside it.

#include <algorithm>
#include <string>

#include "screen/window_toolkit.h"

namespace scrivo {

namespace {
// A cell takes two bytes, character then attribute, and columns and rows count from 1: column 14,
// row 8 gives 7 * 160 + 26 = 1146.
int CellOffset(int column, int row) { return (row - 1) * kScreenColumns * 2 + (column - 1) * 2; }
}  // namespace

void WindowToolkit::WriteVideo(int offset, std::uint8_t byte) {
  // Bytes outside video memory are dropped, so a popup shadow that falls below the last row needs
  // no check by its caller.
  if (offset < 0 || offset >= kVideoBytes) return;
  console_.video()[static_cast<std::size_t>(offset)] = byte;
}

void WindowToolkit::PutText(std::string_view text, int column, int row, std::uint8_t attribute) {
  text = text.substr(0, std::min<std::size_t>(text.size(), 80));
  int offset = CellOffset(column, row);
  for (char c : text) {
    WriteVideo(offset, static_cast<std::uint8_t>(c));
    WriteVideo(offset + 1, attribute);
    offset += 2;
  }
}

std::string RightAligned(long value, int width) {
  std::string digits = std::to_string(value);
  // Padding can only widen: 42 in width 3 gets one leading blank, while 1234 stays whole.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

void WindowToolkit::PutNumber(long value, int width, int column, int row, std::uint8_t attribute) {
  PutText(RightAligned(value, width), column, row, attribute);
}

void WindowToolkit::PaintAttribute(int column, int row, std::uint8_t attribute) {
  column &= 0xFF;
  row &= 0xFF;
  // The + 1 picks the attribute byte, so the character in the cell stays and only its colours
  // change.
  int offset = CellOffset(column, row) + 1;
  WriteVideo(offset, attribute);
}

void WindowToolkit::SetCursorShape(std::uint8_t start, std::uint8_t end) {
  console_.SetCursorShape(start, end);
}

std::uint16_t WindowToolkit::WaitForKey() {
  std::uint8_t key = machine_.ReadKey();
  if (key != 0) return key;
  // A first 0 announces an extended key, whose scan code moves to the high byte: F1, scan code 59,
  // returns 0x3B00, while a plain A returns 0x0041.
  return static_cast<std::uint16_t>(machine_.ReadKey() << 8);
}

// A terminal sounds its bell by itself, for as long as it likes: waiting out the length of
// the old speaker tone would only hold the editor, and keys typed meanwhile would pile up
// and run together (an Esc and the next key's bytes read as one Alt key).
void WindowToolkit::Beep() {
  machine_.Tone(150);
  machine_.Silence();
}

void WindowToolkit::Chirp() {
  machine_.Tone(2000);
  machine_.Tone(1000);
  machine_.Silence();
}

std::string StripLeading(std::string_view text, char c) {
  text = text.substr(0, std::min<std::size_t>(text.size(), 80));
  std::size_t first = text.find_first_not_of(c);
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace scrivo
