#pragma once
// The terminal's pen: the colours and attributes the next glyph will have.

#include "platform/terminal/colour_map.h"
#include "platform/terminal/terminal_bytes.h"
#include "platform/terminal/terminal_codes.h"

namespace scrivo {

struct Pen {
  bool known = false;  // at first the terminal's pen is anyone's guess
  CellStyle style;     // colours are -1 after the plain code: the terminal's own defaults
};

// Adds to `out` what turns `pen` into `wanted`, for the fields that differ only. Bold,
// blink, reverse and underline have no codes of their own to end them: the plain code ends
// them all, and the colours with them.
void ChangePen(const TerminalCodes& codes, const CellStyle& wanted, Pen& pen, TerminalBytes& out);

}  // namespace scrivo
