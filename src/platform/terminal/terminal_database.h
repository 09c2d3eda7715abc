#pragma once
// The terminal database (terminfo, through curses' lower layer): the codes of the terminal
// that TERM names. Nothing of curses stays open afterwards; the codes are plain strings.

#include "platform/terminal/terminal_codes.h"

namespace scrivo {

// The codes of the terminal on `fd` as TERM names it. Throws std::runtime_error when the
// database has no such terminal, or when it cannot place the cursor.
TerminalCodes LoadTerminalCodes(int fd);

}  // namespace scrivo
