/*
 * Packs what a cell visibly shows into one number, so that looks compare as integers. The
 * constructor works out the style of all 256 attributes once, and Written leaves out what the
 * glyph cannot show.
 */
#include "platform/terminal/cell_looks.h"

namespace scrivo {
namespace {

// Glyph 0x41 with foreground 15 and background 4 gives 0x41004F.
constexpr int kBackgroundShift = 4, kBoldBit = 7, kBlinkBit = 8, kReverseBit = 9,
              kUnderlineBit = 10, kGlyphShift = 16;

Look Bit(bool on, int bit) { return on ? Look{1} << bit : 0; }

}  // namespace

CellLooks::CellLooks(const GlyphTable& glyphs, int colours)
    : lookAlike_(glyphs.lookAlike), colours_(colours > 0) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    styles_[attribute] = StyleForAttribute(static_cast<std::uint8_t>(attribute), colours);
  }
}

Look CellLooks::Written(std::uint8_t character, const CellStyle& style) const {
  // A negative colour cast to Look would set bits across the other fields.
  if (colours_ && (style.foreground < 0 || style.background < 0)) return kUnknownLook;
  const std::uint8_t glyph = lookAlike_[character];
  Look look = Look{glyph} << kGlyphShift;
  if (colours_) look |= static_cast<Look>(style.background) << kBackgroundShift;
  look |= Bit(style.reverse, kReverseBit) | Bit(style.underline, kUnderlineBit) |
          Bit(style.blink, kBlinkBit);
  if (glyph == ' ') return look;
  if (colours_) look |= static_cast<Look>(style.foreground);
  return look | Bit(style.bold, kBoldBit);
}

}  // namespace scrivo
