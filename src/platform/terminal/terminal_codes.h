#pragma once
// The bytes that make a terminal do each thing the screen painter needs, taken from the
// terminal database at start, or made up by a test. A code the terminal lacks is empty (an
// empty string, an empty function), and the painter then does without it. Rows and columns
// count from 0 here, as the database's parameters do.

#include <functional>
#include <string>

namespace scrivo {

struct TerminalCodes {
  using Code = std::string;
  using Code1 = std::function<std::string(int)>;
  using Code2 = std::function<std::string(int, int)>;

  // --- the cursor: cursorTo is the one move every terminal must have ---
  Code2 cursorTo;                       // cup (row, column)
  Code home, carriageReturn;            // home, cr
  Code down, up, left, right;           // cud1, cuu1, cub1, cuf1
  Code1 downBy, upBy, leftBy, rightBy;  // cud, cuu, cub, cuf
  Code1 toColumn, toRow;                // hpa, vpa

  // --- moving rows ---
  Code2 scrollRegion;                      // csr (top, bottom)
  Code scrollForward, scrollReverse;       // ind, ri
  Code1 scrollForwardBy, scrollReverseBy;  // indn, rin
  Code insertLine, deleteLine;             // il1, dl1
  Code1 insertLines, deleteLines;          // il, dl

  // --- erasing: what it leaves behind takes the pen's background only with bce ---
  Code clearScreen;              // clear, which also homes the cursor
  Code clearToLineEnd;           // el
  Code1 eraseCharacters;         // ech
  bool backColourErase = false;  // bce

  // --- writing in the last column ---
  bool autoMargins = false;    // am
  bool newlineGlitch = false;  // xenl: the last column does not wrap yet

  // --- the pen: colours only when both setaf and setab are there ---
  int colours = 0;
  Code1 foreground, background;                 // setaf, setab
  Code plain, bold, blink, reverse, underline;  // sgr0, bold, blink, rev, smul

  // --- the rest ---
  Code hideCursor, showCursor;                // civis, cnorm
  Code enterFullScreen, leaveFullScreen;      // smcup, rmcup
  Code ringBell;                              // bel
  int databaseRows = 0, databaseColumns = 0;  // lines, cols: for a terminal that cannot
                                              // tell its size
};

}  // namespace scrivo
