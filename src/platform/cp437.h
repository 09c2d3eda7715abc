#pragma once
// Code page 437, the PC's character set, against Unicode. The screen grid and the documents
// hold code page 437 bytes, while the terminal and many files speak Unicode; this is the one
// table both sides share.

#include <cstdint>
#include <optional>
#include <string_view>

namespace scrivo {

// The glyph the PC shows for a byte. Every byte has one: the control codes show as their
// pictures (1 ☺, 0x1B ←, 0x7F ⌂), and 0 shows as a blank, as on the PC.
char32_t Cp437Glyph(std::uint8_t byte);

// The byte whose glyph is `codePoint` (0x20 for the blank, never 0), or nothing when code page
// 437 has no such character. A few look-alike characters (β for ß, µ for μ) give the same byte.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint);

// The byte 0x80..0xFF whose glyph is exactly `codePoint`, or nothing. Without look-alikes, so
// that a byte found here turns back into the same code point.
std::optional<std::uint8_t> Cp437UpperHalfByte(char32_t codePoint);

// The plain text that stands in for a typographic character: curly quotes, primes, dashes,
// the ellipsis and the no-break space, which web pages and office documents are full of and
// which code page 437 lacks (or, for the no-break space, holds as a byte no reader takes for a
// blank). Empty for every other character. Asked before Cp437FromUnicode wherever text comes
// in from outside, typed or pasted, so that both come out the same.
std::string_view Cp437Fold(char32_t codePoint);

}  // namespace scrivo
