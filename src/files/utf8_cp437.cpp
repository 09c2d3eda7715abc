/*
 * Converts text between UTF-8 and code page 437 and tells whether a UTF-8 text fits that code
 * page. Utf8Classifier decodes byte by byte and keeps its state between calls, so a text may
 * arrive in pieces cut inside a character. Cp437FromUtf8 decodes separately and reports no
 * failure: bytes it cannot map pass through. The two conversions to UTF-8 share Utf8Glyphs and
 * differ only in the bytes they exempt.
 */
#include "files/utf8_cp437.h"

#include <optional>

#include "platform/cp437.h"

namespace scrivo {

namespace {

// The length of the character a lead byte starts (0 for a byte that cannot start one) and the
// payload bits it carries.
struct LeadByte {
  int length;
  char32_t bits;
};

LeadByte ReadLeadByte(std::uint8_t byte) {
  if (byte < 0x80) return {1, byte};
  if ((byte & 0xE0) == 0xC0) return {2, static_cast<char32_t>(byte & 0x1F)};
  if ((byte & 0xF0) == 0xE0) return {3, static_cast<char32_t>(byte & 0x0F)};
  // F5 to F7 pass here too; in the classifier EndCharacter refuses them, as they decode to more
  // than 0x10FFFF.
  if ((byte & 0xF8) == 0xF0) return {4, static_cast<char32_t>(byte & 0x07)};
  return {0, 0};
}

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Indexed by sequence length; a smaller value is an overlong form. C0 80 decodes to 0, below 0x80,
// and is refused.
constexpr char32_t kSmallestForLength[5] = {0, 0, 0x80, 0x800, 0x10000};

// The character of the complete sequence at the start of `text` and its length, when it is
// a multi-byte character whose glyph lies in code page 437's upper half.
std::optional<std::uint8_t> UpperHalfCharacterAt(std::string_view text, int& length) {
  // `text` must not be empty. For C3 A9 the lead gives 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
  LeadByte lead = ReadLeadByte(static_cast<std::uint8_t>(text[0]));
  if (lead.length < 2 || static_cast<std::size_t>(lead.length) > text.size()) return std::nullopt;
  char32_t codePoint = lead.bits;
  for (int i = 1; i < lead.length; ++i) {
    auto byte = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
    if (!IsContinuation(byte)) return std::nullopt;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  if (codePoint < kSmallestForLength[lead.length]) return std::nullopt;
  length = lead.length;
  return Cp437UpperHalfByte(codePoint);
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    // Every glyph of code page 437 lies below U+10000.
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Each byte as its glyph, but those that `staysItself` keeps as the character of their code.
template <typename KeepsByte>
std::string Utf8Glyphs(std::string_view cp437, KeepsByte staysItself) {
  std::string out;
  out.reserve(cp437.size() * 2);
  for (char c : cp437) {
    auto byte = static_cast<std::uint8_t>(c);
    AppendUtf8(out, staysItself(byte) ? char32_t{byte} : Cp437Glyph(byte));
  }
  return out;
}

}  // namespace

void Utf8Classifier::Feed(std::uint8_t byte) {
  if (invalid_) return;
  if (continuationsDue_ > 0) {
    if (!IsContinuation(byte)) {
      // A broken sequence spoils the whole text, so the byte is not tried as a new lead.
      invalid_ = true;
      return;
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--continuationsDue_ == 0) EndCharacter();
    return;
  }
  LeadByte lead = ReadLeadByte(byte);
  if (lead.length == 0) {
    invalid_ = true;
  } else if (lead.length > 1) {
    codePoint_ = lead.bits;
    smallestForLength_ = kSmallestForLength[lead.length];
    continuationsDue_ = lead.length - 1;
  }
}

// Runs only after a last continuation byte, so ASCII never sets `multiByte_` and a text of ASCII
// alone stays kNotUtf8.
void Utf8Classifier::EndCharacter() {
  bool surrogate = codePoint_ >= 0xD800 && codePoint_ <= 0xDFFF;
  if (codePoint_ < smallestForLength_ || surrogate || codePoint_ > 0x10FFFF) {
    invalid_ = true;
    return;
  }
  multiByte_ = true;
  if (!Cp437UpperHalfByte(codePoint_)) beyondCp437_ = true;
}

Utf8Kind Utf8Classifier::Kind() const {
  // A sequence still waiting for bytes counts as invalid now, but more feeding can complete it.
  if (invalid_ || continuationsDue_ > 0 || !multiByte_) return Utf8Kind::kNotUtf8;
  return beyondCp437_ ? Utf8Kind::kBeyondCp437 : Utf8Kind::kCp437Glyphs;
}

Utf8Kind KindOfUtf8(std::string_view text) {
  Utf8Classifier classifier;
  for (char c : text) classifier.Feed(static_cast<std::uint8_t>(c));
  return classifier.Kind();
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t at = 0;
  while (at < utf8.size()) {
    int length = 1;
    if (auto byte = UpperHalfCharacterAt(utf8.substr(at), length)) {
      out += static_cast<char>(*byte);
    } else {
      // `length` may be set although no glyph was found: E2 82 AC (the euro sign) leaves 3.
      // Without the reset one byte would be copied and two skipped.
      length = 1;
      out += utf8[at];
    }
    at += static_cast<std::size_t>(length);
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  return Utf8Glyphs(cp437, [](std::uint8_t byte) { return byte < 0x80; });
}

std::string Utf8AsShownFromCp437(std::string_view cp437) {
  // CR and LF are not exempt and go through Cp437Glyph as well, so a caller that wants line ends
  // adds them after the conversion.
  return Utf8Glyphs(cp437, [](std::uint8_t byte) { return byte == '\t' || byte == '\f'; });
}

}  // namespace scrivo
