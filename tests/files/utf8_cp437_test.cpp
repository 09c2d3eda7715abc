#include "files/utf8_cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace scrivo {
namespace {

Utf8Kind KindOf(std::string_view bytes) {
  Utf8Classifier classifier;
  for (char c : bytes) classifier.Feed(static_cast<std::uint8_t>(c));
  return classifier.Kind();
}

TEST(Utf8Classifier, TellsWhichTextsCodePage437CanShow) {
  struct Case {
    std::string bytes;
    Utf8Kind kind;
  };
  const Case cases[] = {
      {"", Utf8Kind::kNotUtf8},
      {"ASCII alone\r\n\x0C", Utf8Kind::kNotUtf8},
      {"Caf\xC3\xA9 \xC2\xBD \xE2\x94\x9C \xCE\xB1 \xE2\x96\x88", Utf8Kind::kCp437Glyphs},
      {"\xC2\xA0", Utf8Kind::kCp437Glyphs},  // the no-break space is byte 0xFF
      {"\xF0\x9F\x98\x80", Utf8Kind::kBeyondCp437},  // an emoji
      {"\xD0\x96", Utf8Kind::kBeyondCp437},          // Cyrillic
      // Glyphs of the lower half and look-alikes would not come back as the same bytes.
      {"\xE2\x98\xBA", Utf8Kind::kBeyondCp437},  // the smiling face of byte 1
      {"\xE2\x8C\x82", Utf8Kind::kBeyondCp437},  // the house of byte 0x7F
      {"\xCE\xB2", Utf8Kind::kBeyondCp437},      // Greek beta, not the sharp s
      {"Caf\x82", Utf8Kind::kNotUtf8},            // code page 437 é
      {"\xC3", Utf8Kind::kNotUtf8},               // cut short at the end
      {"\xC3(", Utf8Kind::kNotUtf8},
      {"\xC0\x80", Utf8Kind::kNotUtf8},            // overlong
      {"\xE0\x80\xA9", Utf8Kind::kNotUtf8},        // overlong
      {"\xED\xA0\x80", Utf8Kind::kNotUtf8},        // a surrogate
      {"\xF4\x90\x80\x80", Utf8Kind::kNotUtf8},    // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", Utf8Kind::kNotUtf8},
      {"\xA9", Utf8Kind::kNotUtf8},                // a lone continuation
      {"\xF0\x9F\x98\x80 then \x82", Utf8Kind::kNotUtf8},
  };
  for (const Case& c : cases) EXPECT_EQ(KindOf(c.bytes), c.kind) << c.bytes;
}

TEST(Utf8Cp437, EveryUpperHalfByteGoesToUtf8AndBack) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string one(1, static_cast<char>(byte));
    const std::string utf8 = Utf8FromCp437(one);
    EXPECT_EQ(utf8.size() == 1, byte < 0x80) << byte;
    EXPECT_EQ(KindOf(utf8), byte < 0x80 ? Utf8Kind::kNotUtf8 : Utf8Kind::kCp437Glyphs) << byte;
    EXPECT_EQ(Cp437FromUtf8(utf8), one) << byte;
  }
}

TEST(Utf8Cp437, ConvertsTextsBothWays) {
  EXPECT_EQ(Cp437FromUtf8("Caf\xC3\xA9 \xE2\x94\x9C\xE2\x8C\x90!"), "Caf\x82 \xC3\xA9!");
  EXPECT_EQ(Utf8FromCp437("Caf\x82 \xC3\xA9!"), "Caf\xC3\xA9 \xE2\x94\x9C\xE2\x8C\x90!");
  // A character cut at the end of a line stays as its bytes.
  EXPECT_EQ(Cp437FromUtf8("ab\xE2\x94"), "ab\xE2\x94");
  EXPECT_EQ(Utf8FromCp437("\x01\x0C\x7F"), "\x01\x0C\x7F");
}

}  // namespace
}  // namespace scrivo
