#include "platform/terminal/screen_painter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace scrivo {
namespace {

// A paint seldom has more than one band that moved (a scroll); this bounds the search.
constexpr int kShiftsPerPaint = 3;
// Cells sent again between two changes, instead of a cursor move, are never more than this.
constexpr int kLongestResend = 8;

constexpr int kRowBytes = kScreenColumns * 2;
// Past this many bytes a paint is sent in reading order without trying the other.
constexpr std::size_t kLongestPaintToReorder = 400;
// Far more moves than a screen's paints need; beyond it the memory is given back.
constexpr std::size_t kMostMovesKept = 16384;

}  // namespace

ScreenPainter::ScreenPainter(TerminalCodes codes, GlyphTable glyphs, int terminalRows,
                             int terminalColumns)
    : codes_(std::move(codes)),
      glyphs_(std::move(glyphs)),
      looks_(glyphs_, codes_.colours),
      terminalRows_(terminalRows),
      terminalColumns_(terminalColumns) {}

void ScreenPainter::Resize(int terminalRows, int terminalColumns) {
  terminalRows_ = terminalRows;
  terminalColumns_ = terminalColumns;
  now_.shown.Forget();
}

std::uint8_t ScreenPainter::Character(int row, int column) const {
  return (*cells_)[row * kRowBytes + column * 2];
}

std::uint8_t ScreenPainter::Attribute(int row, int column) const {
  return (*cells_)[row * kRowBytes + column * 2 + 1];
}

std::string ScreenPainter::Paint(const WantedScreen& wanted) {
  TakeWanted(wanted);
  const bool cursorSeen = wanted.cursorVisible && wanted.cursorRow >= 1 &&
                          wanted.cursorRow <= rows_ && wanted.cursorColumn >= 1 &&
                          wanted.cursorColumn <= columns_;
  // Hidden before the cells are sent and shown after them, so it never flashes elsewhere.
  if (!cursorSeen && now_.cursorShown != 0) {
    now_.out.Add(codes_.hideCursor);
    now_.cursorShown = 0;
  }
  if (now_.shown.valid()) {
    ShiftMovedRows();
  } else {
    ClearScreen();
  }
  PaintInShorterOrder(cursorSeen, wanted);
  cells_ = nullptr;
  return now_.out.Take();
}

void ScreenPainter::TakeWanted(const WantedScreen& wanted) {
  cells_ = &wanted.cells;
  if (wanted.rows != gridRows_) {
    gridRows_ = wanted.rows;
    now_.shown.Forget();  // rows below a shorter grid must not keep old text
  }
  const int rows = std::clamp(std::min(wanted.rows, terminalRows_), 0, kMaxScreenRows);
  const int columns = std::clamp(terminalColumns_, 0, kScreenColumns);
  const bool sameShape = rows == rows_ && columns == columns_ && lastCellsKnown_;
  rows_ = rows;
  columns_ = columns;
  for (int row = 0; row < rows_; ++row) {
    // Most rows are as they were at the last paint, and so are their looks.
    const auto first = wanted.cells.begin() + row * kRowBytes;
    const auto last = lastCells_.begin() + row * kRowBytes;
    if (sameShape && std::equal(first, first + kRowBytes, last)) continue;
    std::copy(first, first + kRowBytes, last);
    for (int column = 0; column < columns_; ++column) {
      wanted_[row * kScreenColumns + column] =
          looks_.Of(Character(row, column), Attribute(row, column));
    }
  }
  lastCellsKnown_ = true;
}

bool ScreenPainter::RowIsShown(int row) const {
  const Look* const shown = now_.shown.Row(row);
  return std::equal(shown, shown + columns_, &wanted_[row * kScreenColumns]);
}

// Reading order moves the cursor least; first the cells that the pen in hand draws changes
// the pen least, which wins where two colours alternate, as the status row's and the text's
// do at every typed key.
void ScreenPainter::PaintInShorterOrder(bool cursorSeen, const WantedScreen& wanted) {
  const Terminal start = now_;
  PaintCells(std::nullopt, cursorSeen, wanted);
  // What the other order can save is a few pen codes; a paint of many rows (a popup, a
  // page) would spend more time on trying it than the bytes are worth.
  if (!start.pen.known || now_.out.bytes().size() > kLongestPaintToReorder) return;
  Terminal inReadingOrder = std::exchange(now_, start);
  PaintCells(start.pen.style, cursorSeen, wanted);
  if (inReadingOrder.out.bytes().size() <= now_.out.bytes().size()) {
    now_ = std::move(inReadingOrder);
  }
}

void ScreenPainter::PaintCells(const std::optional<CellStyle>& first, bool cursorSeen,
                               const WantedScreen& wanted) {
  if (first) {
    for (int row = 0; row < rows_; ++row) PaintRow(row, &*first);
  }
  for (int row = 0; row < rows_; ++row) PaintRow(row, nullptr);
  if (cursorSeen) PlaceCursor(wanted);
}

// What a cell erased with the pen in hand looks like: with bce, blank in the pen's
// background; otherwise in the terminal's own colours, which are none of the PC's. Whether
// an erase with a blinking pen leaves blinking cells differs from terminal to terminal.
Look ScreenPainter::ErasedLook() const {
  if (!now_.pen.known || now_.pen.style.blink) return kUnknownLook;
  const CellStyle& pen = now_.pen.style;
  if (codes_.colours > 0) return codes_.backColourErase ? looks_.Erased(pen) : kUnknownLook;
  const bool plain = !pen.bold && !pen.blink && !pen.reverse && !pen.underline;
  return plain ? looks_.Erased(pen) : kUnknownLook;
}

// The pen takes the background of most blanks first, so that the clear leaves them right.
void ScreenPainter::ClearScreen() {
  std::array<int, 8> blanks{};
  std::array<std::uint8_t, 8> blankAttribute{};
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      if (!looks_.Blank(Character(row, column))) continue;
      const std::uint8_t attribute = Attribute(row, column);
      ++blanks[(attribute >> 4) & 7];
      blankAttribute[(attribute >> 4) & 7] = attribute;
    }
  }
  const auto commonest = std::max_element(blanks.begin(), blanks.end()) - blanks.begin();
  const bool coloured = codes_.colours > 0 && blanks[commonest] > 0;
  CellStyle pen = coloured ? looks_.Style(blankAttribute[commonest]) : CellStyle{};
  pen.blink = false;  // see ErasedLook
  ChangePen(codes_, pen, now_.pen, now_.out);
  if (codes_.clearScreen.empty()) {
    now_.shown.Fill(kUnknownLook);
    return;
  }
  now_.out.Add(codes_.clearScreen);
  now_.shown.Fill(ErasedLook());
  now_.cursor = Position{};
}

void ScreenPainter::ShiftMovedRows() {
  for (int attempt = 0; attempt < kShiftsPerPaint; ++attempt) {
    // A shift scores the rows it makes right, which are rows that differ now and that another
    // row of the terminal shows. Most paints (a typed key: the line and the status bar) have
    // fewer than a shift needs, and the search for one is left out.
    std::vector<int> differing;
    for (int row = 0; row < rows_; ++row) {
      if (!RowIsShown(row)) differing.push_back(row);
    }
    if (static_cast<int>(differing.size()) < kNetRowsAtLeast) return;
    std::vector<std::uint64_t> wanted(rows_), shown(rows_);
    for (int row = 0; row < rows_; ++row) {
      wanted[row] = RowPrint(&wanted_[row * kScreenColumns], columns_);
      shown[row] = RowPrint(now_.shown.Row(row), columns_);
    }
    const auto shownSomewhere = [&shown, &wanted](int row) {
      return std::find(shown.begin(), shown.end(), wanted[row]) != shown.end();
    };
    if (std::count_if(differing.begin(), differing.end(), shownSomewhere) < kNetRowsAtLeast) return;
    const std::optional<RowShift> shift = FindRowShift(wanted, shown);
    if (!shift || !ShiftMatches(shift->top, shift->bottom, shift->by)) return;
    const std::optional<std::string> code = ShiftCode(codes_, *shift, terminalRows_, now_.cursor);
    if (!code) return;
    ChooseErasedBackground(*shift);
    now_.out.Add(*code);
    now_.cursor.reset();
    now_.shown.ShiftRows(shift->top, shift->bottom, shift->by, ErasedLook());
  }
}

// The rows that come in take the pen's background: best the one that most of their blanks
// want, when that saves more than the code that sets it.
void ScreenPainter::ChooseErasedBackground(const RowShift& shift) {
  CellStyle pen = now_.pen.style;
  if (codes_.colours <= 0 || !codes_.backColourErase || !now_.pen.known || pen.foreground < 0 ||
      pen.background < 0) {
    return;
  }
  const int count = shift.by > 0 ? shift.by : -shift.by;
  const int first = shift.by > 0 ? shift.bottom - count + 1 : shift.top;
  std::array<int, 8> blanks{};
  for (int row = first; row < first + count; ++row) {
    for (int column = 0; column < columns_; ++column) {
      if (looks_.Blank(Character(row, column))) {
        ++blanks[looks_.Style(Attribute(row, column)).background];
      }
    }
  }
  const auto best =
      static_cast<short>(std::max_element(blanks.begin(), blanks.end()) - blanks.begin());
  const int saved = blanks[best] - blanks[pen.background];
  if (saved <= static_cast<int>(codes_.background(best).size())) return;
  pen.background = best;
  ChangePen(codes_, pen, now_.pen, now_.out);
}

// Prints that match may still hide rows that differ.
bool ScreenPainter::ShiftMatches(int top, int bottom, int by) const {
  const int first = by > 0 ? top : top - by;
  const int last = by > 0 ? bottom - by : bottom;
  for (int row = first; row <= last; ++row) {
    const Look* const shown = now_.shown.Row(row + by);
    if (!std::equal(shown, shown + columns_, &wanted_[row * kScreenColumns])) return false;
  }
  return true;
}

void ScreenPainter::PaintRow(int row, const CellStyle* only) {
  // A terminal that wraps as soon as its last cell is written would scroll the screen for
  // that cell, which is therefore never sent.
  if (RowIsShown(row)) return;
  const bool lastRowWraps = codes_.autoMargins && !codes_.newlineGlitch &&
                            row == terminalRows_ - 1 && columns_ == terminalColumns_;
  for (int column = 0; column < columns_; ++column) {
    if (now_.shown.At(row, column) == Wanted(row, column)) continue;
    if (lastRowWraps && column == columns_ - 1) continue;
    if (only != nullptr && looks_.Style(Attribute(row, column)) != *only) continue;
    if (!EraseRun(row, column)) WriteCell(row, column);
  }
}

// A run of blanks alike is erased when that is shorter than sending it, which needs bce to
// leave the pen's background, and blanks that do not blink; `column` then becomes the run's
// last cell that differed.
bool ScreenPainter::EraseRun(int row, int& column) {
  if (!looks_.Blank(Character(row, column)) || codes_.colours <= 0 || !codes_.backColourErase) {
    return false;
  }
  const Look look = Wanted(row, column);
  const CellStyle& style = looks_.Style(Attribute(row, column));
  if (looks_.Erased(style) != look) return false;
  int end = column;
  while (end + 1 < columns_ && Wanted(row, end + 1) == look) ++end;
  int last = end;
  while (last > column && now_.shown.At(row, last) == look) --last;
  const int count = last - column + 1;
  std::string erase = codes_.eraseCharacters ? codes_.eraseCharacters(count) : std::string();
  const bool toLineEnd = end == columns_ - 1 && !codes_.clearToLineEnd.empty();
  if (toLineEnd && (erase.empty() || codes_.clearToLineEnd.size() < erase.size())) {
    erase = codes_.clearToLineEnd;
  }
  // Spaces would leave the cursor after the run, nearer the next change.
  const Position start{row, column};
  const std::size_t moveOn = last + 1 < columns_ ? Move(start, {row, last + 1}).size() : 0;
  if (erase.empty() || erase.size() + moveOn >= static_cast<std::size_t>(count)) return false;
  now_.out.Add(Move(now_.cursor, start));
  now_.cursor = start;
  if (!now_.pen.known || now_.pen.style.background != style.background || now_.pen.style.blink) {
    ChangePen(codes_, style, now_.pen, now_.out);
  }
  now_.out.Add(erase);
  for (int erased = column; erased <= last; ++erased) now_.shown.Set(row, erased, look);
  column = last;
  return true;
}

void ScreenPainter::WriteCell(int row, int column) {
  const Position target{row, column};
  const CellStyle& style = looks_.Style(Attribute(row, column));
  std::string move = Move(now_.cursor, target);
  if (!move.empty() && now_.cursor && now_.cursor->row == row && now_.cursor->column < column) {
    // The cells between, sent again with the pen in hand or with the one this cell needs.
    const auto withPen =
        now_.pen.known ? Resent(row, now_.cursor->column, column, now_.pen.style) : std::nullopt;
    const auto withNext = Resent(row, now_.cursor->column, column, style);
    if (withPen && withPen->size() < move.size() &&
        (!withNext || withPen->size() <= withNext->size())) {
      move = *withPen;
    } else if (withNext && withNext->size() < move.size()) {
      ChangePen(codes_, style, now_.pen, now_.out);
      move = *withNext;
    }
  }
  now_.out.Add(move);
  ChangePen(codes_, style, now_.pen, now_.out);
  now_.out.Add(glyphs_.text[Character(row, column)]);
  now_.shown.Set(row, column, Wanted(row, column));
  // After the last column terminals differ: some wrap at once, some when the next glyph comes.
  now_.cursor =
      column + 1 < terminalColumns_ ? std::optional(Position{row, column + 1}) : std::nullopt;
}

// The glyphs of the cells from..to-1 of `row`, when a pen of `style` shows them as they are.
std::optional<std::string> ScreenPainter::Resent(int row, int from, int to,
                                                 const CellStyle& style) const {
  if (to - from > kLongestResend) return std::nullopt;
  std::string glyphs;
  for (int column = from; column < to; ++column) {
    const Look look = looks_.Written(Character(row, column), style);
    if (look == kUnknownLook || look != now_.shown.At(row, column)) return std::nullopt;
    glyphs += glyphs_.text[Character(row, column)];
  }
  return glyphs;
}

const std::string& ScreenPainter::Move(std::optional<Position> from, Position to) {
  static const std::string kNoMove;
  if (from == to) return kNoMove;  // the commonest case by far: the next cell of a run
  // Rows and columns are below 256; a from row of 255 stands for a cursor not known.
  const auto part = [](int value) { return static_cast<std::uint32_t>(value) & 0xFF; };
  const std::uint32_t key =
      (from ? part(from->row) << 24 | part(from->column) << 16 : 0xFFu << 24) | part(to.row) << 8 |
      part(to.column);
  auto known = moves_.find(key);
  if (known != moves_.end()) return known->second;
  if (moves_.size() >= kMostMovesKept) moves_.clear();
  return moves_.emplace(key, CursorMove(codes_, from, to)).first->second;
}

void ScreenPainter::PlaceCursor(const WantedScreen& wanted) {
  const Position target{wanted.cursorRow - 1, wanted.cursorColumn - 1};
  now_.out.Add(Move(now_.cursor, target));
  now_.cursor = target;
  if (now_.cursorShown != 1) {
    now_.out.Add(codes_.showCursor);
    now_.cursorShown = 1;
  }
}

}  // namespace scrivo
