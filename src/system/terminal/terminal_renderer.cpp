#include "system/terminal/terminal_renderer.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "system/terminal/cp437.h"
#include "system/terminal/terminal_signals.h"

namespace scrivo {
namespace {

static_assert(COLOR_BLACK == ansi::kBlack && COLOR_RED == ansi::kRed &&
              COLOR_GREEN == ansi::kGreen && COLOR_YELLOW == ansi::kYellow &&
              COLOR_BLUE == ansi::kBlue && COLOR_MAGENTA == ansi::kMagenta &&
              COLOR_CYAN == ansi::kCyan && COLOR_WHITE == ansi::kWhite);

// The glyphs need a multibyte character set. The plain C locale of a bare environment has
// none, though the terminal almost always speaks UTF-8; any other locale is the user's choice.
// Only the character type is taken from the locale: the program's texts are code page 437
// bytes, and numbers must not change their form with the user's language.
void UseTerminalCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  const std::string name = std::setlocale(LC_CTYPE, nullptr);
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0 && (name == "C" || name == "POSIX")) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
}

// A terminal capability string, or empty when the terminal lacks it.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

}  // namespace

TerminalRenderer::TerminalRenderer() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  tcgetattr(STDIN_FILENO, &original_);
  UseTerminalCharacterSet();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* type = std::getenv("TERM");
    throw std::runtime_error(std::string("cannot drive the terminal of type \"") +
                             (type ? type : "") + "\"");
  }
  set_term(screen_);
  open_ = true;
  SetUpModes();
  SetUpColours();
  SaveResetForCrashes();
  FillGlyphs();
}

TerminalRenderer::~TerminalRenderer() { Shutdown(); }

void TerminalRenderer::SetUpModes() {
  raw();     // Ctrl/C, Ctrl/Z, Ctrl/S and Ctrl/Q are keys, not signals or flow control
  noecho();
  nonl();    // Enter stays CR
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the key decoder reads the bytes itself
  meta(stdscr, TRUE);
  typeahead(-1);  // a show must finish even while keys wait
  idlok(stdscr, TRUE);  // scrolled text moves by the terminal's insert and delete line
  idcok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
}

void TerminalRenderer::SetUpColours() {
  if (!has_colors() || start_color() != OK) return;
  colours_ = COLORS;
  pairs_ = std::make_unique<ColourPairs>(std::min(COLOR_PAIRS, 32767),
                                         [](short pair, short foreground, short background) {
                                           init_pair(pair, foreground, background);
                                         });
}

void TerminalRenderer::SaveResetForCrashes() {
  const std::string reset =
      Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
  terminal_signals::SaveTerminalReset(STDIN_FILENO, original_, reset);
}

void TerminalRenderer::FillGlyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    wchar_t glyph = static_cast<wchar_t>(Cp437Glyph(static_cast<std::uint8_t>(byte)));
    // A character set without the glyph (or a font that draws it two cells wide) would
    // shift the rest of the row.
    if (wcwidth(glyph) != 1) glyph = L'?';
    glyphs_[byte] = glyph;
  }
}

void TerminalRenderer::Show(Console& console) {
  if (!open_) return;
  if (console.rows() != shownGridRows_) {
    shown_.Invalidate();
    shownGridRows_ = console.rows();
  }
  if (!shown_.valid()) erase();  // rows below a shorter grid must not keep old text
  const int visibleRows = std::min(console.rows(), LINES);
  const int visibleColumns = std::min(kScreenColumns, COLS);
  const auto changes = shown_.TakeChanges(console.video(), visibleRows, visibleColumns,
                                          [&console](int row) { return console.RowTouched(row); });
  for (const CellChange& cell : changes) DrawCell(cell);
  console.ClearTouched();
  // Hidden before the update and shown after it, so the cursor never flashes elsewhere.
  const bool cursorSeen = PlaceCursor(console, visibleRows, visibleColumns);
  if (!cursorSeen) SetCursorVisible(false);
  refresh();
  if (cursorSeen) SetCursorVisible(true);
}

void TerminalRenderer::DrawCell(const CellChange& cell) {
  const CellStyle style = StyleForAttribute(cell.attribute, colours_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.blink) attributes |= A_BLINK;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.underline) attributes |= A_UNDERLINE;
  const short pair = pairs_ ? pairs_->PairFor(style.foreground, style.background) : 0;
  const wchar_t text[2] = {glyphs_[cell.character], L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  mvadd_wch(cell.row - 1, cell.column - 1, &shown);
}

bool TerminalRenderer::PlaceCursor(const Console& console, int visibleRows, int visibleColumns) {
  const int column = console.CursorColumn();
  const int row = console.CursorRow();
  const bool onScreen =
      column >= 1 && column <= visibleColumns && row >= 1 && row <= visibleRows;
  if (onScreen) move(row - 1, column - 1);
  return onScreen && console.CursorVisible();
}

void TerminalRenderer::SetCursorVisible(bool visible) {
  const int wanted = visible ? 1 : 0;  // 1: the terminal's normal cursor
  if (wanted == cursorVisibility_) return;
  curs_set(wanted);
  cursorVisibility_ = wanted;
}

void TerminalRenderer::Resize() {
  if (!open_) return;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  clearok(curscr, TRUE);
  shown_.Invalidate();
}

void TerminalRenderer::Bell() {
  if (open_) beep();
}

int TerminalRenderer::Rows() const { return open_ ? LINES : 0; }

void TerminalRenderer::Shutdown() {
  if (!open_) return;
  open_ = false;
  terminal_signals::ForgetTerminalReset();
  curs_set(1);
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &original_);
}

}  // namespace scrivo
