/*
 * Fills a TerminalCodes with literal xterm sequences, as plain strings for fixed codes and as
 * closures for those that take a number. Callers count rows and columns from 0, and the position
 * closures add the 1 that the terminal expects.
 */
#pragma once
// The codes of an xterm, written out, for tests that count real bytes.

#include <string>

#include "platform/terminal/terminal_codes.h"

namespace scrivo::testing {

inline TerminalCodes XtermCodes() {
  auto csi = [](const std::string& body) { return "\x1b[" + body; };
  // Holds `final` by value because the returned closure outlives this call; counted("B")(3) gives
  // ESC [ 3 B.
  auto counted = [csi](std::string final) {
    return [csi, final](int n) { return csi(std::to_string(n) + final); };
  };
  TerminalCodes codes;
  codes.cursorTo = [csi](int row, int column) {
    return csi(std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
  };
  codes.home = csi("H");
  codes.carriageReturn = "\r";
  codes.down = "\n";
  codes.up = csi("A");
  codes.left = "\b";
  codes.right = csi("C");
  codes.downBy = counted("B");
  codes.upBy = counted("A");
  codes.leftBy = counted("D");
  codes.rightBy = counted("C");
  codes.toColumn = [csi](int column) { return csi(std::to_string(column + 1) + "G"); };
  codes.toRow = [csi](int row) { return csi(std::to_string(row + 1) + "d"); };
  codes.colours = 256;
  // Colours 0 to 7 become 30 to 37 and 8 to 15 the bright 90 to 97, so 12 gives ESC [ 94 m.
  codes.foreground = [csi](int n) {
    return csi((n < 8 ? "3" : "9") + std::to_string(n % 8) + "m");
  };
  codes.background = [csi](int n) { return csi("4" + std::to_string(n) + "m"); };
  codes.plain = "\x1b(B" + csi("m");
  codes.bold = csi("1m");
  codes.blink = csi("5m");
  return codes;
}

}  // namespace scrivo::testing
