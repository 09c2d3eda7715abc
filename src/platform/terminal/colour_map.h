#pragma once
// PC attribute bytes to terminal colours: foreground in bits 0-3 (bit 3 bright), background in
// bits 4-6, blink in bit 7. The colour numbers are the terminal's ANSI ones, as setaf and
// setab take them.

#include <cstdint>

namespace scrivo {

namespace ansi {
inline constexpr short kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5,
                       kCyan = 6, kWhite = 7;
inline constexpr short kBright = 8;  // added to a colour on terminals of 16 colours or more
}  // namespace ansi

struct CellStyle {
  short foreground = ansi::kWhite;
  short background = ansi::kBlack;
  bool bold = false;
  bool blink = false;
  bool reverse = false;    // only without colours
  bool underline = false;  // only without colours
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// How a cell of `attribute` looks on a terminal of `colours` colours (0: none at all, where
// the monochrome display's rules apply: light backgrounds reverse, blue underlines, bright
// is bold). With fewer than 16 colours, a bright foreground is bold instead.
CellStyle StyleForAttribute(std::uint8_t attribute, int colours);

}  // namespace scrivo
