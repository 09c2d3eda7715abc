#pragma once
// How a cell looks on the terminal, as one number. Cells that look alike need not be sent
// again whatever their bytes: a blank shows only its background (on a monochrome terminal,
// its reverse and underline) and its blink, which some terminals (urxvt) show as a bright
// background; and bytes whose glyphs fall back to the same text are one.

#include <array>
#include <cstdint>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/glyph_table.h"

namespace scrivo {

using Look = std::uint32_t;
inline constexpr Look kUnknownLook = 0xFFFFFFFF;  // what the terminal shows is not known

class CellLooks {
 public:
  CellLooks(const GlyphTable& glyphs, int colours);

  Look Of(std::uint8_t character, std::uint8_t attribute) const {
    return Written(character, styles_[attribute]);
  }
  // `character` written with a pen of `style`; unknown while the pen has the terminal's own
  // colours (negative numbers), which are none of the PC's.
  Look Written(std::uint8_t character, const CellStyle& style) const;
  // A blank in the colours of `style` that does not blink: what an erase with such a pen
  // leaves on a terminal with bce. The painter erases with a blinking pen only where it does
  // not count on what that leaves (see ScreenPainter::ErasedLook).
  Look Erased(CellStyle style) const {
    style.blink = false;
    return Written(' ', style);
  }

  const CellStyle& Style(std::uint8_t attribute) const { return styles_[attribute]; }
  bool Blank(std::uint8_t character) const { return lookAlike_[character] == ' '; }

 private:
  std::array<std::uint8_t, 256> lookAlike_;
  std::array<CellStyle, 256> styles_;
  bool colours_;
};

}  // namespace scrivo
