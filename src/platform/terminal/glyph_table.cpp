/*
 * Builds the terminal text for each code page 437 byte and groups the bytes whose text is the
 * same. The table is filled in byte order, since each search looks back over entries already made.
 * EncodeInLocale follows the current LC_CTYPE locale, which must be set before it is used.
 */
#include "platform/terminal/glyph_table.h"

#include <climits>
#include <cwchar>

#include "platform/cp437.h"

namespace scrivo {
namespace {

bool HoldsControlByte(const std::string& text) {
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes would be negative and pass for control bytes without the
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

bool BlankGlyph(char32_t codePoint) { return codePoint == U' ' || codePoint == U'\u00A0'; }

}  // namespace

GlyphTable MakeGlyphTable(const GlyphEncoder& encode) {
  GlyphTable table;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t codePoint = Cp437Glyph(static_cast<std::uint8_t>(byte));
    std::optional<std::string> text = encode(codePoint);
    const bool shown = text && !text->empty() && !HoldsControlByte(*text);
    table.text[byte] = shown ? *text : "?";
    const bool blank = shown && BlankGlyph(codePoint);
    int alike = blank ? ' ' : byte;
    // Fallbacks match too: if byte 1 is the first to become "?", the question mark itself (0x3F)
    // gets 1.
    for (int earlier = 0; !blank && earlier < byte; ++earlier) {
      if (table.text[earlier] == table.text[byte]) {
        alike = earlier;
        break;
      }
    }
    table.lookAlike[byte] = static_cast<std::uint8_t>(alike);
  }
  return table;
}

std::optional<std::string> EncodeInLocale(char32_t codePoint) {
  const auto wide = static_cast<wchar_t>(codePoint);
  // A glyph two cells wide (or none) would shift the rest of the row.
  if (wcwidth(wide) != 1) return std::nullopt;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, wide, &state);
  if (length == static_cast<std::size_t>(-1)) return std::nullopt;
  return std::string(bytes, length);
}

}  // namespace scrivo
