/*
 * Checks the code page 437 table in both directions, from byte to Unicode and back. The loops
 * cover the byte values for printable and distinct glyphs, for the round trip and for a width of
 * one cell, while short lists pin down chosen glyphs and refusals. Byte 0 stands apart: it shows
 * the same blank as 0x20, so the reverse map cannot give it back.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>

namespace scrivo {
namespace {

TEST(Cp437, EveryByteHasItsOwnPrintableGlyph) {
  std::set<char32_t> glyphs;
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = Cp437Glyph(static_cast<std::uint8_t>(byte));
    // These ranges are the C0 controls, DEL and the C1 controls, which a terminal obeys instead of
    // drawing.
    EXPECT_FALSE(glyph < 0x20 || (glyph >= 0x7F && glyph <= 0x9F))
        << "byte " << byte << " would send a control character";
    glyphs.insert(glyph);
  }
  EXPECT_EQ(glyphs.size(), 255u) << "two bytes share a glyph";
  // Byte 0 is the one exception: a blank, as on the PC.
  EXPECT_EQ(Cp437Glyph(0), U' ');
}

TEST(Cp437, KnownGlyphs) {
  struct Row {
    std::uint8_t byte;
    char32_t glyph;
  };
  for (const Row& row : {Row{0x01, U'☺'}, Row{0x0C, U'♀'}, Row{0x1B, U'←'}, Row{0x7F, U'⌂'},
                         Row{0x82, U'é'}, Row{0x9C, U'£'}, Row{0xAB, U'½'}, Row{0xB3, U'│'},
                         Row{0xC9, U'╔'}, Row{0xCD, U'═'}, Row{0xDB, U'█'}, Row{0xE1, U'ß'},
                         Row{0xFE, U'■'}, Row{0xFF, U'\u00A0'}}) {
    EXPECT_EQ(Cp437Glyph(row.byte), row.glyph) << "byte " << int(row.byte);
  }
}

TEST(Cp437, ReverseMapRoundTripsEveryByteButZero) {
  for (int byte = 1; byte < 256; ++byte) {
    const auto back = Cp437FromUnicode(Cp437Glyph(static_cast<std::uint8_t>(byte)));
    ASSERT_TRUE(back.has_value()) << "byte " << byte;
    EXPECT_EQ(*back, byte);
  }
  EXPECT_EQ(Cp437FromUnicode(U' '), 0x20) << "the blank is 0x20, never 0";
}

TEST(Cp437, ReverseMapTakesLookAlikesAndRefusesTheRest) {
  EXPECT_EQ(Cp437FromUnicode(U'β'), 0xE1);
  EXPECT_EQ(Cp437FromUnicode(U'μ'), 0xE6);
  // U+0080 is here because a byte 0x80 exists: the map must go by glyph and not pass small code
  // points through.
  for (char32_t missing : {U'€', U'ø', U'日', U'\u0080', U'\U0001F600'}) {
    EXPECT_FALSE(Cp437FromUnicode(missing).has_value()) << std::hex << int(missing);
  }
}

// A glyph that a UTF-8 terminal draws two cells wide, or not at all, would shift the row.
TEST(Cp437, EveryGlyphTakesOneCell) {
  const char* previous = std::setlocale(LC_CTYPE, nullptr);
  // A later setlocale call may overwrite the returned string, so the name is copied first.
  const std::string saved = previous ? previous : "C";
  // wcwidth answers by the LC_CTYPE locale. A failed setlocale changes nothing, so the skip has
  // nothing to put back.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int byte = 0; byte < 256; ++byte) {
    const wchar_t glyph = static_cast<wchar_t>(Cp437Glyph(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(wcwidth(glyph), 1) << "byte " << byte;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace scrivo
