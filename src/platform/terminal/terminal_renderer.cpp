#include "platform/terminal/terminal_renderer.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/terminal/alt_key_mode.h"
#include "platform/terminal/bracketed_paste.h"
#include "platform/terminal/clipboard_code.h"
#include "platform/terminal/glyph_table.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_database.h"
#include "platform/terminal/terminal_signals.h"

namespace scrivo {
namespace {

constexpr int kFallbackRows = 24, kFallbackColumns = 80;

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

struct Size {
  int rows, columns;
};

// The terminal's own word first; the database's for a terminal that gives none.
Size TerminalSize(const TerminalCodes& codes) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return {size.ws_row, size.ws_col};
  }
  return {codes.databaseRows > 0 ? codes.databaseRows : kFallbackRows,
          codes.databaseColumns > 0 ? codes.databaseColumns : kFallbackColumns};
}

// All of it, through signals that cut a write short; a terminal that has gone is left to
// the input side to notice.
void Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = write(STDOUT_FILENO, bytes.data() + sent, bytes.size() - sent);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EAGAIN) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      poll(&out, 1, -1);
    } else if (count == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

TerminalRenderer::TerminalRenderer() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw std::runtime_error("standard input and output must be a terminal");
  }
  UseTerminalCharacterSet();
  TerminalCodes codes = LoadTerminalCodes(STDOUT_FILENO);
  const Size size = TerminalSize(codes);
  painter_.emplace(std::move(codes), MakeGlyphTable(EncodeInLocale), size.rows, size.columns);
  const char* type = std::getenv("TERM");
  asksForAlt_ = AsksForAltAsEscape(type != nullptr ? type : "");
  columns_ = size.columns;
  tcgetattr(STDIN_FILENO, &original_);
  EnterRawMode();
  open_ = true;
  SaveResetForCrashes();
  Send(painter_->codes().enterFullScreen + ModesStart());
}

TerminalRenderer::~TerminalRenderer() { Shutdown(); }

// Ctrl/C, Ctrl/Z, Ctrl/S and Ctrl/Q are keys, not signals or flow control; Enter stays CR;
// and the output goes out as it is sent, since the painter places every line itself.
void TerminalRenderer::EnterRawMode() {
  termios raw = original_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

// The scroll region too: a crash could cut a show short between setting and resetting it.
std::string TerminalRenderer::Reset() const {
  const TerminalCodes& codes = painter_->codes();
  std::string reset = codes.plain;
  if (codes.scrollRegion) reset += codes.scrollRegion(0, painter_->terminalRows() - 1);
  return reset + codes.showCursor + ModesEnd() + codes.leaveFullScreen;
}

std::string TerminalRenderer::ModesStart() const {
  return (asksForAlt_ ? std::string(kAltSendsEscape) : std::string()) +
         std::string(kPasteMarksOn);
}

std::string TerminalRenderer::ModesEnd() const {
  return std::string(kPasteMarksOff) +
         (asksForAlt_ ? std::string(kAltAsBefore) : std::string());
}

bool TerminalRenderer::SpeaksUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

void TerminalRenderer::SaveResetForCrashes() {
  terminal_signals::SaveTerminalReset(STDIN_FILENO, original_, Reset());
}

// A terminal too small for the screen shows the notice of the size needed instead; the
// program goes on meanwhile (the machine holds the keys typed blind), and the next show on a terminal large enough again draws the
// whole screen, as the notice's grid has other rows (or other cells) than the screen's.
void TerminalRenderer::Show(Console& console) {
  if (!open_) return;
  showsNotice_ = TooSmallForScreen(console.rows(), painter_->terminalRows(), columns_);
  if (showsNotice_) {
    const int rows = MakeSizeNotice(notice_, console.rows(), painter_->terminalRows(), columns_);
    Send(painter_->Paint({notice_, rows, 1, 1, false}));
  } else {
    const WantedScreen wanted{console.video(), console.rows(), console.CursorColumn(),
                              console.CursorRow(), console.CursorVisible()};
    Send(painter_->Paint(wanted));
  }
}

void TerminalRenderer::Resize() {
  if (!open_) return;
  const Size size = TerminalSize(painter_->codes());
  painter_->Resize(size.rows, size.columns);
  columns_ = size.columns;
  SaveResetForCrashes();
}

void TerminalRenderer::Bell() {
  if (!open_) return;
  const std::string& bell = painter_->codes().ringBell;
  Send(bell.empty() ? std::string("\a") : bell);
}

void TerminalRenderer::SendToClipboard(std::string_view text) {
  if (open_) Send(ClipboardCode(text));
}

void TerminalRenderer::Suspend() {
  if (!open_) return;
  Send(Reset());
  tcsetattr(STDIN_FILENO, TCSADRAIN, &original_);
}

void TerminalRenderer::Resume() {
  if (!open_) return;
  EnterRawMode();
  Send(painter_->codes().enterFullScreen + ModesStart());
  Resize();
}

int TerminalRenderer::Rows() const { return open_ ? painter_->terminalRows() : 0; }

void TerminalRenderer::Shutdown() {
  if (!open_) return;
  open_ = false;
  terminal_signals::ForgetTerminalReset();
  Send(Reset());
  tcsetattr(STDIN_FILENO, TCSADRAIN, &original_);
}

}  // namespace scrivo
