#pragma once
// The screen grid made visible on the terminal: at each show the bytes that bring the
// terminal's screen to the grid (see ScreenPainter) go out in one write, in the codes of the
// terminal database's entry for TERM.

#include <termios.h>

#include <optional>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal/screen_painter.h"

namespace scrivo {

class TerminalRenderer {
 public:
  // Puts the terminal of standard input and output into full-screen mode. Throws
  // std::runtime_error when they are no terminal that the database knows how to drive.
  TerminalRenderer();
  ~TerminalRenderer();
  TerminalRenderer(const TerminalRenderer&) = delete;
  TerminalRenderer& operator=(const TerminalRenderer&) = delete;

  // Sends what changed in the grid since the last show and places the cursor.
  void Show(Console& console);
  // Takes the terminal's new size; the next show clears it and redraws everything.
  void Resize();
  void Bell();
  // Asks the terminal to put the text (UTF-8) on its clipboard (clipboard_code.h).
  void SendToClipboard(std::string_view text);
  // Gives the terminal back for a stop of the program, as Shutdown does, but to be resumed.
  void Suspend();
  // Takes the terminal again after a stop, whatever it holds now: full-screen raw mode again,
  // the size as it is now, and the next show redraws everything.
  void Resume();
  // Rows of the terminal as it is now.
  int Rows() const;
  // The last show put up the notice of a terminal too small for the screen.
  bool ShowsSizeNotice() const { return showsNotice_; }
  // The character set of the terminal, as the locale chosen at start says: UTF-8, or another
  // one of single bytes.
  static bool SpeaksUtf8();
  // Gives the terminal back as it was before full-screen mode. Idempotent.
  void Shutdown();

 private:
  void EnterRawMode();
  void SaveResetForCrashes();
  std::string Reset() const;
  // What asks the terminal for Alt as Esc and the key and for marked pastes, sent once in
  // full-screen mode, and what gives those settings back, sent before it ends.
  std::string ModesStart() const;
  std::string ModesEnd() const;

  termios original_{};
  std::optional<ScreenPainter> painter_;
  int columns_ = 0;      // of the terminal as it is now
  VideoGrid notice_{};   // what a terminal too small for the screen shows
  bool showsNotice_ = false;
  bool open_ = false;
  bool asksForAlt_ = true;
};

}  // namespace scrivo
