#pragma once
// UTF-8 against code page 437. A UTF-8 file whose characters all have a code page 437 glyph
// (the ASCII bytes being themselves and every other character one of the upper half's glyphs)
// can be edited as code page 437 text and written back to the same bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace scrivo {

enum class Utf8Kind {
  kNotUtf8,      // not valid UTF-8, or ASCII alone: the bytes are the characters
  kCp437Glyphs,  // valid, with multi-byte characters, all of them upper-half glyphs
  kBeyondCp437,  // valid, with a character that code page 437 cannot show
};

// Tells the kind of a text fed to it byte by byte, as if it ended after the last byte.
class Utf8Classifier {
 public:
  void Feed(std::uint8_t byte);
  Utf8Kind Kind() const;

 private:
  void EndCharacter();

  char32_t codePoint_ = 0;
  char32_t smallestForLength_ = 0;
  int continuationsDue_ = 0;
  bool invalid_ = false;
  bool multiByte_ = false;
  bool beyondCp437_ = false;
};

// The kind of a whole text.
Utf8Kind KindOfUtf8(std::string_view text);

// The code page 437 text of a UTF-8 text of the kind kCp437Glyphs. A byte that does not start
// a complete character with a glyph (the cut end of a line) is kept as it is.
std::string Cp437FromUtf8(std::string_view utf8);

// The UTF-8 text of a code page 437 text: bytes below 0x80 stay, the others become their glyph.
std::string Utf8FromCp437(std::string_view cp437);

// The UTF-8 text of a code page 437 text as the screen shows it, for a reader of plain text:
// every byte becomes its glyph, the control codes their pictures (3 a heart), except the tab
// and the form feed of a page break, which stay what they mean in a text file.
std::string Utf8AsShownFromCp437(std::string_view cp437);

}  // namespace scrivo
