#include "platform/pasted_text.h"

#include "platform/cp437.h"

namespace scrivo {
namespace {

constexpr std::uint8_t kCarriageReturn = 13, kLineFeed = 10, kTab = 9, kDelete = 0x7F;
constexpr std::uint8_t kEndOfFile = 0x1A;

struct Utf8Character {
  char32_t codePoint = 0;
  std::size_t length = 0;  // 0: no valid character starts here
};

// The character at the front of `bytes` (whose first byte is 0x80 or above); overlong forms,
// surrogates and code points past U+10FFFF are no characters.
Utf8Character DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || bytes.size() < length) return {};
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if ((byte & 0xC0) != 0x80) return {};
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (codePoint < smallest || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return {};
  }
  return {codePoint, length};
}

void AddUnknown(PastedText& pasted) {
  pasted.text += '?';
  ++pasted.unknownCharacters;
}

// A glyph whose byte the paste or a document file gives another meaning (○ is the Tab, ◙ and
// ♪ end lines, → ends a file) cannot be typed as that byte.
bool TypableGlyphByte(std::uint8_t byte) {
  return byte != kTab && byte != kLineFeed && byte != kCarriageReturn && byte != kEndOfFile;
}

void AddCharacter(PastedText& pasted, char32_t codePoint) {
  if (const std::string_view fold = Cp437Fold(codePoint); !fold.empty()) {
    pasted.text += fold;
  } else if (const auto byte = Cp437FromUnicode(codePoint); byte && TypableGlyphByte(*byte)) {
    pasted.text += static_cast<char>(*byte);
  } else {
    AddUnknown(pasted);
  }
}

}  // namespace

std::string PastedText::FirstLine() const {
  std::string line = text.substr(0, text.find(kPastedLineEnd));
  for (char& c : line) {
    if (c == kPastedTab) c = ' ';
  }
  return line;
}

PastedText ReadPastedBytes(std::string_view bytes, PasteEncoding encoding) {
  PastedText pasted;
  pasted.text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    if (byte == kCarriageReturn || byte == kLineFeed) {
      pasted.text += kPastedLineEnd;
      const bool crLf = byte == kCarriageReturn && at + 1 < bytes.size() &&
                        static_cast<std::uint8_t>(bytes[at + 1]) == kLineFeed;
      at += crLf ? 2 : 1;
    } else if (byte == kTab) {
      pasted.text += kPastedTab;
      ++at;
    } else if (byte < 0x20 || byte == kDelete) {
      ++at;  // a control byte is no text, and no command either
    } else if (byte < 0x80 || encoding == PasteEncoding::kBytes) {
      pasted.text += static_cast<char>(byte);
      ++at;
    } else if (const Utf8Character character = DecodeUtf8(bytes.substr(at));
               character.length > 0) {
      AddCharacter(pasted, character.codePoint);
      at += character.length;
    } else {
      AddUnknown(pasted);
      ++at;
    }
  }
  return pasted;
}

}  // namespace scrivo
