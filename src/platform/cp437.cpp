#include "platform/cp437.h"

#include <array>

namespace scrivo {
namespace {

// Bytes 0x20..0x7E are ASCII and need no table row.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

constexpr char32_t kDeleteGlyph = U'⌂';

constexpr std::array<char32_t, 128> kHighGlyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■',
    U'\u00A0',
};

struct LookAlike {
  char32_t codePoint;
  std::uint8_t byte;
};

// Characters that keyboards and pastes send for glyphs the PC drew with another code point.
constexpr std::array<LookAlike, 4> kLookAlikes = {{
    {U'β', 0xE1},       // Greek beta, for the sharp s the PC drew as beta
    {U'μ', 0xE6},       // Greek mu, for the micro sign
    {U'\u2126', 0xEA},  // the ohm sign, for Greek capital omega
    {U'∈', 0xEE},       // element-of, for Greek epsilon
}};

struct Fold {
  char32_t codePoint;
  std::string_view text;
};

constexpr std::array<Fold, 22> kFolds = {{
    {U'\u2018', "'"},    // left single quote
    {U'\u2019', "'"},    // right single quote, the apostrophe of typeset text
    {U'\u201A', "'"},    // low single quote
    {U'\u201B', "'"},    // reversed single quote
    {U'\u2032', "'"},    // prime
    {U'\u201C', "\""},   // left double quote
    {U'\u201D', "\""},   // right double quote
    {U'\u201E', "\""},   // low double quote
    {U'\u201F', "\""},   // reversed double quote
    {U'\u2033', "\""},   // double prime
    {U'\u2010', "-"},    // hyphen
    {U'\u2011', "-"},    // non-breaking hyphen
    {U'\u2012', "-"},    // figure dash
    {U'\u2013', "-"},    // en dash
    {U'\u2212', "-"},    // minus sign
    {U'\u2014', "--"},   // em dash
    {U'\u2015', "--"},   // horizontal bar
    {U'\u2026', "..."},  // ellipsis
    {U'\u00A0', " "},    // no-break space
    {U'\u202F', " "},    // narrow no-break space
    {U'\u2007', " "},    // figure space
    {U'\u2009', " "},    // thin space
}};

}  // namespace

char32_t Cp437Glyph(std::uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return kDeleteGlyph;
  return kHighGlyphs[byte - 0x80];
}

std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return static_cast<std::uint8_t>(codePoint);
  // Byte 0 shares the blank's glyph; the blank is 0x20, so the search starts at 1.
  for (int byte = 1; byte < 256; ++byte) {
    if (Cp437Glyph(static_cast<std::uint8_t>(byte)) == codePoint) {
      return static_cast<std::uint8_t>(byte);
    }
  }
  for (const LookAlike& look : kLookAlikes) {
    if (look.codePoint == codePoint) return look.byte;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> Cp437UpperHalfByte(char32_t codePoint) {
  if (codePoint < 0x80) return std::nullopt;
  for (std::size_t index = 0; index < kHighGlyphs.size(); ++index) {
    if (kHighGlyphs[index] == codePoint) return static_cast<std::uint8_t>(0x80 + index);
  }
  return std::nullopt;
}

std::string_view Cp437Fold(char32_t codePoint) {
  for (const Fold& fold : kFolds) {
    if (fold.codePoint == codePoint) return fold.text;
  }
  return {};
}

}  // namespace scrivo
