/*
 * Plays terminal output into a grid of cells, one character per cell, so that a test can read back
 * what the screen would show. Play splits the bytes into control bytes, escape sequences and UTF-8
 * characters; Escape parses a sequence and hands a CSI one to Csi, which moves the cursor, erases
 * or scrolls. They share a zero-based cursor, a scroll region whose two margins are both inside
 * it, and a flag for a wrap still to come. Input it does not know is noted as a fault and play
 * goes on. A sequence must lie whole within one Play call, since no half-read state is kept.
 */
#include "xterm_screen.h"

#include <algorithm>

namespace scrivo::testing {
namespace {

// Zero marks a byte that cannot start a character: a continuation byte, C0 and C1 (overlong
// forms), or anything above F4.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a well-formed UTF-8 character of `length` bytes.
char32_t CodePoint(std::string_view bytes, std::size_t length) {
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC gives
  // 2, then 0x82, then 0x20AC.
  char32_t c = static_cast<unsigned char>(bytes[0]) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (bytes[i] & 0x3F);
  return c;
}

int Parameter(const std::vector<int>& parameters, std::size_t i, int fallback) {
  // A zero counts as left out, so ESC [ 0 A moves up one row just as ESC [ A does.
  return i < parameters.size() && parameters[i] > 0 ? parameters[i] : fallback;
}

}  // namespace

XtermScreen::XtermScreen(int rows, int columns)
    : rows_(rows), columns_(columns),
      cells_(static_cast<std::size_t>(rows), std::vector<std::string>(columns, " ")),
      bottom_(rows - 1) {}

void XtermScreen::Resize(int rows, int columns) {
  cells_.resize(static_cast<std::size_t>(rows), std::vector<std::string>(columns, " "));
  // Rows that were already there still have the old width; they are cut or padded on the right.
  for (auto& line : cells_) line.resize(static_cast<std::size_t>(columns), " ");
  rows_ = rows;
  columns_ = columns;
  row_ = std::min(row_, rows - 1);
  column_ = std::min(column_, columns - 1);
  pendingWrap_ = false;
  // The old margins could lie outside the new grid, so the region is the whole screen again.
  top_ = 0;
  bottom_ = rows - 1;
}

void XtermScreen::Fault(std::string what) {
  // Only the first 20 faults are kept, so a garbled stream cannot flood the list.
  if (faults_.size() < 20) faults_.push_back(std::move(what));
}

void XtermScreen::Play(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const unsigned char byte = static_cast<unsigned char>(bytes[at]);
    if (byte == 0x1B) {
      at = Escape(bytes, at);
    } else if (byte == '\r') {
      column_ = 0, pendingWrap_ = false, ++at;
    } else if (byte == '\n') {
      // A line feed keeps the column; only CR goes back to the first one.
      LineFeed(), ++at;
    } else if (byte == '\b') {
      column_ = std::max(column_ - 1, 0), pendingWrap_ = false, ++at;
    } else if (byte == '\a') {
      ++at;
    } else if (byte < 0x20 || byte == 0x7F) {
      Fault("a control byte " + std::to_string(byte) + " outside a sequence");
      ++at;
    } else if (byte < 0x80) {
      Put(std::string(1, static_cast<char>(byte)));
      ++at;
    } else {
      const std::size_t length = Utf8Length(byte);
      // The length is checked first, so the loop never reads past the end of the bytes.
      bool whole = length != 0 && at + length <= bytes.size();
      for (std::size_t i = 1; whole && i < length; ++i) {
        whole = (static_cast<unsigned char>(bytes[at + i]) & 0xC0) == 0x80;
      }
      if (!whole) {
        Fault("broken UTF-8 at byte " + std::to_string(at));
        // Only the lead byte is skipped, so a good character right after it is still read.
        ++at;
        continue;
      }
      const char32_t c = CodePoint(bytes.substr(at), length);
      if (c >= 0x80 && c <= 0x9F) Fault("a C1 control character " + std::to_string(c));
      Put(std::string(bytes.substr(at, length)));
      at += length;
    }
  }
}

// Returns the index of the first byte after the sequence, where Play goes on.
std::size_t XtermScreen::Escape(std::string_view bytes, std::size_t at) {
  if (at + 1 >= bytes.size()) {
    Fault("a lone Esc at the end");
    return bytes.size();
  }
  const char kind = bytes[at + 1];
  if (kind == '(' && at + 2 < bytes.size()) return at + 3;  // the character set: ESC ( B
  if (kind == 'M') {  // reverse index
    // On the top margin the region scrolls down instead of the cursor moving up.
    if (row_ == top_) ScrollDown(top_, bottom_, 1);
    else row_ = std::max(row_ - 1, 0);
    pendingWrap_ = false;
    return at + 2;
  }
  if (kind != '[') {
    Fault(std::string("an unknown Esc ") + kind);
    return at + 2;
  }
  std::vector<int> parameters;
  bool privateMarker = false, inNumber = false;
  int value = 0;
  for (std::size_t i = at + 2; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0'), inNumber = true;
    } else if (c == ';') {
      // An empty parameter is stored as 0 to keep the later ones in place: ESC [ ; 5 H gives {0,
      // 5}, and the row falls back to 1.
      parameters.push_back(inNumber ? value : 0), value = 0, inNumber = false;
    } else if (c >= '<' && c <= '?') {
      privateMarker = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (inNumber || !parameters.empty()) parameters.push_back(inNumber ? value : 0);
      Csi(c, parameters, privateMarker);
      return i + 1;
    } else {
      Fault("a broken CSI sequence");
      // The offending byte is not consumed: Play reads it afresh, so an Esc here still starts its
      // own sequence.
      return i;
    }
  }
  Fault("a CSI sequence cut short");
  return bytes.size();
}

void XtermScreen::Csi(char final, const std::vector<int>& p, bool privateMarker) {
  if (privateMarker) {
    // Set, reset, save and restore modes (XTSAVE, XTRESTORE): cursor visibility, the
    // alternate screen, how Alt keys and the wheel are sent; the keyboard protocol's
    // question, push and pop.
    if (std::string_view("hlsru").find(final) == std::string_view::npos) {
      Fault(std::string("an unknown private CSI ") + final);
    }
    return;
  }
  auto clampRow = [this](int r) { return std::clamp(r, 0, rows_ - 1); };
  auto clampColumn = [this](int c) { return std::clamp(c, 0, columns_ - 1); };
  pendingWrap_ = false;
  switch (final) {
    // Positions are sent counting from 1: ESC [ 5 ; 3 H sets row_ 4 and column_ 2.
    case 'H': row_ = clampRow(Parameter(p, 0, 1) - 1), column_ = clampColumn(Parameter(p, 1, 1) - 1); break;
    // A margin stops the cursor only when it starts on the inner side. With top_ 5, ten up from
    // row 7 ends on row 5, but from row 3 on row 0.
    case 'A': row_ = std::max(row_ - Parameter(p, 0, 1), row_ >= top_ ? top_ : 0); break;
    case 'B': row_ = std::min(row_ + Parameter(p, 0, 1), row_ <= bottom_ ? bottom_ : rows_ - 1); break;
    case 'C': column_ = clampColumn(column_ + Parameter(p, 0, 1)); break;
    case 'D': column_ = clampColumn(column_ - Parameter(p, 0, 1)); break;
    case 'G': column_ = clampColumn(Parameter(p, 0, 1) - 1); break;
    case 'd': row_ = clampRow(Parameter(p, 0, 1) - 1); break;
    case 'J':
      if (Parameter(p, 0, 0) != 2) Fault("an erase other than the whole screen");
      for (auto& line : cells_) std::fill(line.begin(), line.end(), " ");
      break;
    case 'K':
      if (!p.empty() && p[0] != 0) Fault("an erase other than to the line end");
      std::fill(cells_[row_].begin() + column_, cells_[row_].end(), " ");
      break;
    case 'X':
      std::fill(cells_[row_].begin() + column_,
                cells_[row_].begin() + std::min(columns_, column_ + Parameter(p, 0, 1)), " ");
      break;
    case 'r':
      // Without parameters the region becomes the whole screen. The cursor then goes to the
      // screen's corner, not the region's.
      top_ = clampRow(Parameter(p, 0, 1) - 1), bottom_ = clampRow(Parameter(p, 1, rows_) - 1);
      row_ = 0, column_ = 0;
      break;
    case 'S': ScrollUp(top_, bottom_, Parameter(p, 0, 1)); break;
    case 'T': ScrollDown(top_, bottom_, Parameter(p, 0, 1)); break;
    case 'L':
      // Inserting pushes the rows from the cursor down towards the bottom margin, where the last
      // ones drop out; outside the region no row moves.
      if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, Parameter(p, 0, 1));
      column_ = 0;
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, Parameter(p, 0, 1));
      column_ = 0;
      break;
    case 'm': break;  // colours and looks
    case 't': break;  // the window title stack of smcup and rmcup
    case 'c': break;  // the device attributes asked for, after the keyboard flags
    default: Fault(std::string("an unknown CSI ") + final);
  }
}

void XtermScreen::Put(std::string glyph) {
  // The wrap waits for the next character: on 80 columns the 80th stays on its row and the 81st
  // moves on first. Filling the last row thus does not scroll by itself.
  if (pendingWrap_) {
    column_ = 0;
    LineFeed();
  }
  cells_[row_][column_] = std::move(glyph);
  if (column_ == columns_ - 1) pendingWrap_ = true;
  else ++column_;
}

void XtermScreen::LineFeed() {
  pendingWrap_ = false;
  // Only the bottom margin scrolls; below the region the cursor stops on the last row.
  if (row_ == bottom_) ScrollUp(top_, bottom_, 1);
  else if (row_ < rows_ - 1) ++row_;
}

void XtermScreen::ScrollUp(int top, int bottom, int by) {
  for (int i = 0; i < by; ++i) {
    // After the erase the rows below have moved up one, so inserting at bottom puts them back.
    // With top 2 and bottom 5, old rows 3 to 5 become 2 to 4, row 5 is blank and row 6 is
    // untouched.
    cells_.erase(cells_.begin() + top);
    cells_.insert(cells_.begin() + bottom, std::vector<std::string>(columns_, " "));
  }
}

void XtermScreen::ScrollDown(int top, int bottom, int by) {
  for (int i = 0; i < by; ++i) {
    // The bottom row goes first, so the blank one inserted at top shifts only rows within the
    // region.
    cells_.erase(cells_.begin() + bottom);
    cells_.insert(cells_.begin() + top, std::vector<std::string>(columns_, " "));
  }
}

std::string XtermScreen::Row(int r) const {
  std::string text;
  // Cells hold UTF-8, so the text can have more bytes than the row has columns.
  for (const std::string& cell : cells_[static_cast<std::size_t>(r)]) text += cell;
  return text;
}

std::string XtermScreen::Cells(int r, int c, int count) const {
  std::string text;
  const auto& line = cells_[static_cast<std::size_t>(r)];
  // A count that runs past the right edge is cut there, giving a shorter text.
  for (int i = c; i < std::min(c + count, columns_); ++i) text += line[static_cast<std::size_t>(i)];
  return text;
}

std::string XtermScreen::Text() const {
  std::string text;
  for (int r = 0; r < rows_; ++r) text += Row(r) + "\n";
  return text;
}

}  // namespace scrivo::testing
