#pragma once
// What the terminal is sent for each code page 437 byte, in its own character set, and which
// bytes look alike there.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace scrivo {

struct GlyphTable {
  std::array<std::string, 256> text;
  // The first byte whose glyph looks the same; the blanks (0, the space, 0xFF) give the space.
  std::array<std::uint8_t, 256> lookAlike{};
  bool Blank(std::uint8_t byte) const { return lookAlike[byte] == ' '; }
};

// The bytes of a code point in the terminal's character set, or nothing when the set lacks it
// or shows it other than one cell wide.
using GlyphEncoder = std::function<std::optional<std::string>(char32_t codePoint)>;

// Each byte as its glyph through `encode`; "?" where that gives nothing or a control byte,
// which would upset the terminal instead of showing.
GlyphTable MakeGlyphTable(const GlyphEncoder& encode);

// The encoder of the C library's character set (LC_CTYPE), which is what the terminal speaks.
std::optional<std::string> EncodeInLocale(char32_t codePoint);

}  // namespace scrivo
