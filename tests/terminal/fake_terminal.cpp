/*
 * Plays terminal output into a model screen of cells and tells where the result differs from the
 * wanted picture. FakeCodes supplies readable codes of the form ESC name(arguments); Play takes
 * them apart for Code, which hands cursor moves on to Move, and sends control characters to
 * Control and the rest to Glyph. These share the cursor, the pen, the scroll region and lost_,
 * which is set when the cursor's place can no longer be relied on. Faults are collected on the
 * way, and Mismatch reports the first of them before it compares any cell.
 */
#include "fake_terminal.h"

#include <algorithm>
#include <charconv>

#include "../support/utf8_text.h"
#include "platform/cp437.h"
#include "platform/terminal/colour_map.h"

namespace scrivo::testing {
namespace {

// Token("cup", {6, 9}) gives ESC cup(6,9). Without arguments the parentheses stay empty, which is
// how Code tells ind() from ind(1).
std::string Token(std::string_view name, std::initializer_list<int> arguments = {}) {
  std::string token = "\x1b" + std::string(name) + "(";
  bool first = true;
  for (int argument : arguments) {
    token += (first ? "" : ",") + std::to_string(argument);
    first = false;
  }
  return token + ")";
}

// The name is captured by value because the returned function outlives this call. Counts and
// colour numbers go out unchanged, whereas rows and columns get 1 added in FakeCodes.
TerminalCodes::Code1 Counted(std::string name) {
  return [name](int count) { return Token(name, {count}); };
}

// Expects the first byte of a character: 0xE2, which starts the three bytes of a box-drawing
// glyph, gives 3.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  return lead >= 0xE0 ? 3 : 2;
}

}  // namespace

TerminalCodes FakeCodes(int colours, bool backColourErase) {
  TerminalCodes codes;
  codes.cursorTo = [](int row, int column) { return Token("cup", {row + 1, column + 1}); };
  codes.home = Token("home");
  codes.carriageReturn = "\r";
  codes.down = "\n";
  codes.left = "\b";
  codes.up = Token("up");
  codes.right = Token("right");
  codes.downBy = Counted("down");
  codes.upBy = Counted("up");
  codes.leftBy = Counted("left");
  codes.rightBy = Counted("right");
  codes.toColumn = [](int column) { return Token("col", {column + 1}); };
  codes.toRow = [](int row) { return Token("row", {row + 1}); };
  codes.scrollRegion = [](int top, int bottom) { return Token("csr", {top + 1, bottom + 1}); };
  codes.scrollForward = Token("ind");
  codes.scrollReverse = Token("ri");
  codes.scrollForwardBy = Counted("ind");
  codes.scrollReverseBy = Counted("ri");
  codes.insertLine = Token("il");
  codes.deleteLine = Token("dl");
  codes.insertLines = Counted("il");
  codes.deleteLines = Counted("dl");
  codes.clearScreen = Token("clear");
  codes.clearToLineEnd = Token("el");
  codes.eraseCharacters = Counted("ech");
  codes.backColourErase = backColourErase;
  // These two flags together mean that the cursor waits at the right edge after the last column. A
  // test that wants a terminal that wraps at once must clear newlineGlitch before it builds the
  // FakeTerminal.
  codes.autoMargins = true;
  codes.newlineGlitch = true;
  codes.colours = colours;
  // With 0 colours both functions stay empty, as for a mono terminal.
  if (colours > 0) {
    codes.foreground = Counted("fg");
    codes.background = Counted("bg");
  }
  codes.plain = Token("plain");
  codes.bold = Token("bold");
  codes.blink = Token("blink");
  codes.reverse = Token("rev");
  codes.underline = Token("smul");
  codes.hideCursor = Token("hide");
  codes.showCursor = Token("show");
  codes.enterFullScreen = Token("smcup");
  codes.leaveFullScreen = Token("rmcup");
  codes.ringBell = "\a";
  return codes;
}

// Drops the Esc alone, so a failed comparison prints cup(6,9); other control characters stay in
// the text.
std::string Readable(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    if (c != '\x1b') text += c;
  }
  return text;
}

// The function has an answer for each character, so the table describes a terminal that can show
// them all.
GlyphTable Utf8Glyphs() {
  return MakeGlyphTable([](char32_t c) -> std::optional<std::string> { return Utf8(c); });
}

FakeTerminal::FakeTerminal(int rows, int columns, const TerminalCodes& codes)
    : rows_(rows),
      columns_(columns),
      colourErase_(codes.backColourErase),
      wrapsAtOnce_(codes.autoMargins && !codes.newlineGlitch),
      colours_(codes.colours),
      screen_(rows, std::vector<Cell>(columns)),
      bottom_(rows - 1) {
  // A cell that is never painted or erased keeps its # and shows up in Mismatch; a blank start
  // would hide it.
  for (auto& row : screen_) std::fill(row.begin(), row.end(), Cell{"#"});  // old contents
}

// Stops at ten, since one early fault can bring on many more.
void FakeTerminal::Fault(const std::string& what) {
  if (faults_.size() < 10) faults_.push_back(what);
}

// Records the fault and tells the caller to give up. The codes cup, home and clear do not ask,
// because they are what makes the cursor's place known again.
bool FakeTerminal::Lost(const char* doing) {
  if (lost_) Fault(std::string(doing) + " while the cursor is lost");
  return lost_;
}

// Only the background is taken from the pen, and only with back colour erase: after bg(4) an
// erased cell is a blank on colour 4, otherwise a blank on the default background.
FakeTerminal::Cell FakeTerminal::Erased() const {
  Cell cell;
  if (colourErase_) cell.background = pen_.background;
  return cell;
}

void FakeTerminal::Play(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b) {
      const std::size_t open = bytes.find('(', i), close = bytes.find(')', i);
      // A code must be whole within one call, as nothing is carried over to the next. After a
      // broken one the rest is dropped, since its end cannot be told.
      if (open == bytes.npos || close == bytes.npos || close < open) {
        Fault("a broken code at byte " + std::to_string(i));
        return;
      }
      std::vector<int> arguments;
      // For "6,9" the first number ends at the comma and the + 1 steps over it; the second ends at
      // the parenthesis, and the + 1 ends the loop. Text that is no number leaves a 0 and stops
      // the loop.
      for (std::size_t at = open + 1; at < close;) {
        int value = 0;
        const auto [end, error] = std::from_chars(bytes.data() + at, bytes.data() + close, value);
        arguments.push_back(value);
        at = static_cast<std::size_t>(end - bytes.data()) + 1;
        if (error != std::errc()) break;
      }
      Code(bytes.substr(i + 1, open - i - 1), arguments);
      i = close + 1;
    } else if (byte < 0x20 || byte == 0x7F) {
      Control(static_cast<char>(byte));
      ++i;
    } else {
      const std::size_t length = Utf8Length(byte);
      Glyph(std::string(bytes.substr(i, length)));
      i += length;
    }
  }
}

void FakeTerminal::Control(char byte) {
  switch (byte) {
    case '\r':
      if (!Lost("a carriage return")) column_ = 0;
      return;
    case '\n':
      if (Lost("a line feed")) return;
      // Only the region's bottom row scrolls. Below the region the cursor just stops at the last
      // row. The column stays in either case, which is what lets "\n" serve as the code for down.
      if (row_ == bottom_) {
        Scroll(top_, bottom_, 1);
      } else {
        row_ = std::min(row_ + 1, rows_ - 1);
      }
      return;
    case '\b':
      if (!Lost("a backspace")) column_ = std::max(column_ - 1, 0);
      return;
    default:
      Fault("the raw control byte " + std::to_string(static_cast<int>(byte)));
  }
}

void FakeTerminal::Glyph(std::string glyph) {
  if (Lost("a glyph")) return;
  Cell& cell = screen_[row_][column_];
  // The pen is copied whole, glyph included, so the glyph must be set after it.
  cell = pen_;
  cell.glyph = std::move(glyph);
  // After the last column the cursor is held there and counts as lost: on 80 columns, column_ goes
  // from 79 to 80 and back to 79. Terminals differ in where it stands now, so the next move must
  // be absolute.
  if (++column_ < columns_) return;
  column_ = columns_ - 1;
  lost_ = true;
  // A terminal that wraps at once scrolls when its last cell is written.
  if (wrapsAtOnce_ && row_ == bottom_) Scroll(top_, bottom_, 1);
}

// A positive count moves the rows up, a negative one down. With top 2 and bottom 5, one step up
// removes row 2, rows 3 to 5 become 2 to 4, and the new row goes in at 5, so the rows outside the
// region keep their places.
void FakeTerminal::Scroll(int top, int bottom, int by) {
  for (int step = 0; step < (by > 0 ? by : -by); ++step) {
    if (by > 0) {
      screen_.erase(screen_.begin() + top);
      screen_.insert(screen_.begin() + bottom, std::vector<Cell>(columns_, Erased()));
    } else {
      screen_.erase(screen_.begin() + bottom);
      screen_.insert(screen_.begin() + top, std::vector<Cell>(columns_, Erased()));
    }
  }
}

void FakeTerminal::Code(std::string_view name, const std::vector<int>& arguments) {
  const int count = arguments.empty() ? 1 : arguments[0];
  if (name == "plain") {
    pen_ = Cell{};
  } else if (name == "fg" && colours_ > 0) {
    pen_.foreground = count;
  } else if (name == "bg" && colours_ > 0) {
    pen_.background = count;
  } else if (name == "bold" || name == "blink" || name == "rev" || name == "smul") {
    (name == "bold"    ? pen_.bold
     : name == "blink" ? pen_.blink
     : name == "rev"   ? pen_.reverse
                       : pen_.underline) = true;
  } else if (name == "hide" || name == "show") {
    cursorVisible_ = name == "show";
  } else if (name == "clear") {
    for (auto& row : screen_) std::fill(row.begin(), row.end(), Erased());
    row_ = column_ = 0;
    lost_ = false;
  } else if (name == "el" || name == "ech") {
    if (Lost("an erase")) return;
    // Erasing stops at the row's end and leaves the cursor where it is.
    const int end = name == "el" ? columns_ : std::min(columns_, column_ + count);
    std::fill(screen_[row_].begin() + column_, screen_[row_].begin() + end, Erased());
  } else if (name == "csr") {
    if (arguments.size() != 2 || arguments[0] < 1 || arguments[1] > rows_ ||
        arguments[0] >= arguments[1]) {
      return Fault("a scroll region out of the screen");
    }
    top_ = arguments[0] - 1;
    bottom_ = arguments[1] - 1;
    // Setting a region moves the cursor on real terminals, so an absolute move has to follow.
    lost_ = true;
  } else if (name == "ind" || name == "ri") {
    if (Lost("a scroll")) return;
    const bool atEdge = row_ == (name == "ind" ? bottom_ : top_);
    // With a count the region scrolls wherever the cursor is. Without one it scrolls only from its
    // edge row; elsewhere the cursor moves by a row.
    if (!arguments.empty() || atEdge) {
      Scroll(top_, bottom_, name == "ind" ? count : -count);
    } else {
      row_ += name == "ind" ? 1 : -1;
    }
  } else if (name == "il" || name == "dl") {
    if (Lost("a line insert or delete")) return;
    if (row_ < top_ || row_ > bottom_) return Fault("a line insert or delete outside the region");
    // Both work on the rows from the cursor to the region's bottom. An insert is cut to that many
    // rows: at row_ 20 with bottom_ 23, il(9) scrolls by 4.
    Scroll(row_, bottom_, name == "dl" ? count : -std::min(count, bottom_ - row_ + 1));
    lost_ = true;
  } else {
    // With 0 colours fg and bg end up here too, and Move reports them as unknown, so colour sent
    // to a mono terminal is caught.
    Move(name, arguments);
  }
}

void FakeTerminal::Move(std::string_view name, const std::vector<int>& arguments) {
  const int count = arguments.empty() ? 1 : arguments[0];
  if (name == "cup" && arguments.size() == 2) {
    row_ = arguments[0] - 1;
    column_ = arguments[1] - 1;
    lost_ = false;
  } else if (name == "home") {
    row_ = column_ = 0;
    lost_ = false;
  } else if (name == "col" || name == "row") {
    // Sets one coordinate and keeps the other, so the cursor must not be lost.
    if (Lost("a move to a column or row")) return;
    (name == "col" ? column_ : row_) = count - 1;
  } else if (name == "up" || name == "down" || name == "left" || name == "right") {
    if (Lost("a relative move")) return;
    if (name == "up") row_ -= count;
    if (name == "down") row_ += count;
    if (name == "left") column_ -= count;
    if (name == "right") column_ += count;
  } else {
    return Fault("an unknown code " + std::string(name));
  }
  // Brings the cursor back onto the screen after the fault, because Glyph and the erases index
  // screen_ with it unchecked.
  if (row_ < 0 || row_ >= rows_ || column_ < 0 || column_ >= columns_) {
    Fault("a move off the screen to row " + std::to_string(row_ + 1) + ", column " +
          std::to_string(column_ + 1));
    row_ = std::clamp(row_, 0, rows_ - 1);
    column_ = std::clamp(column_, 0, columns_ - 1);
  }
}

// Gives an empty string when all is as wanted, otherwise the first difference. The wanted cursor
// counts from 1, row_ and column_ from 0.
std::string FakeTerminal::Mismatch(const VideoGrid& wanted, int gridRows, int cursorColumn,
                                   int cursorRow, bool cursorVisible) const {
  if (!faults_.empty()) return "fault: " + faults_.front();
  if (top_ != 0 || bottom_ != rows_ - 1) return "the scroll region was left set";
  const GlyphTable glyphs = Utf8Glyphs();
  for (int row = 0; row < std::min(gridRows, rows_); ++row) {
    for (int column = 0; column < std::min(kScreenColumns, columns_); ++column) {
      // The grid holds character and attribute in turn, and its rows are kScreenColumns wide even
      // when the terminal is narrower.
      const std::uint8_t character = wanted[(row * kScreenColumns + column) * 2];
      const std::uint8_t attribute = wanted[(row * kScreenColumns + column) * 2 + 1];
      const CellStyle style = StyleForAttribute(attribute, colours_);
      // The painter leaves out the last cell where writing it would scroll the screen.
      if (wrapsAtOnce_ && row == rows_ - 1 && column == columns_ - 1) continue;
      const Cell& cell = screen_[row][column];
      // Foreground and bold do not show on a blank, so they may differ there; background, reverse,
      // underline and blink must still match.
      const bool blank = glyphs.Blank(character);
      const bool right = (blank ? cell.glyph == " " || cell.glyph == "\u00A0"
                                : cell.glyph == glyphs.text[character]) &&
                         (colours_ == 0 || cell.background == style.background) &&
                         (blank || colours_ == 0 || cell.foreground == style.foreground) &&
                         cell.reverse == style.reverse && cell.underline == style.underline &&
                         cell.blink == style.blink && (blank || cell.bold == style.bold);
      if (!right) {
        return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1) +
               " shows '" + cell.glyph + "' " + std::to_string(cell.foreground) + " on " +
               std::to_string(cell.background) + (cell.blink ? ", blinking" : "");
      }
    }
  }
  // A cursor beyond what the terminal shows is hidden.
  const bool seen = cursorVisible && cursorRow <= std::min(gridRows, rows_) &&
                    cursorColumn <= std::min(kScreenColumns, columns_);
  // On a terminal of 24 rows, a cursor wanted in row 25 must be hidden, and its position is then
  // not compared.
  if (seen != cursorVisible_) return "the cursor's visibility is wrong";
  if (seen && (lost_ || row_ != cursorRow - 1 || column_ != cursorColumn - 1)) {
    return "the cursor is at row " + std::to_string(row_ + 1) + ", column " +
           std::to_string(column_ + 1) + (lost_ ? " (lost)" : "");
  }
  return {};
}

}  // namespace scrivo::testing
