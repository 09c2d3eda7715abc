#include "platform/terminal/glyph_table.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

// A character set of ASCII, the box bars and a control character's bytes for the smiley.
std::optional<std::string> SmallSet(char32_t c) {
  if (c < 0x7F) return std::string(1, static_cast<char>(c));
  if (c == U'║') return "|";
  if (c == U'═') return "=";
  if (c == U'☺') return "\x01";
  return std::nullopt;
}

struct GlyphCase {
  std::uint8_t byte;
  const char* text;
  std::uint8_t looksLike;
};

const GlyphCase kGlyphCases[] = {
    {'A', "A", 'A'},  {0xBA, "|", '|'},  // shown as the bar that ASCII has
    {0xCD, "=", '='}, {0x00, " ", ' '},  // the PC's blanks are one
    {0xFF, "?", '?'},                    // not in the set
    {0x01, "?", '?'},                    // a control byte would act instead of showing
    {0xDB, "?", '?'},
};

TEST(GlyphTable, ShowsEachByteAsTheTerminalCan) {
  const GlyphTable table = MakeGlyphTable(SmallSet);
  for (const GlyphCase& c : kGlyphCases) {
    EXPECT_EQ(table.text[c.byte], c.text) << int(c.byte);
    EXPECT_EQ(table.lookAlike[c.byte], table.lookAlike[c.looksLike]) << int(c.byte);
  }
  EXPECT_NE(table.lookAlike['A'], table.lookAlike['?']);
  EXPECT_TRUE(table.Blank(0x00));
  EXPECT_FALSE(table.Blank(0xFF)) << "a question mark is no blank";
}

}  // namespace
}  // namespace scrivo
