#include "platform/terminal/key_decoder.h"

#include <algorithm>

#include "platform/cp437.h"

namespace scrivo {
namespace {

KeyDecoding DecodeSingleByte(std::uint8_t byte) { return KeyDecoding::Key(KeyOfByte(byte), 1); }

// A terminal that marks Meta by setting the character's high bit.
KeyDecoding DecodeMetaByte(std::uint8_t byte) {
  if (auto key = AltKeyFor(byte & 0x7F)) return KeyDecoding::Key(*key, 1);
  return KeyDecoding::Skip(1);
}

std::size_t Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The second byte is narrowed for some leads, which rules out overlong forms, surrogates
// and code points past U+10FFFF.
bool IsContinuation(std::uint8_t lead, std::size_t index, std::uint8_t byte) {
  std::uint8_t low = 0x80, high = 0xBF;
  if (index == 1) {
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  return byte >= low && byte <= high;
}

KeyDecoding DecodeHighByte(std::span<const std::uint8_t> input, bool stalled) {
  const std::uint8_t lead = input[0];
  const std::size_t length = Utf8Length(lead);
  if (length == 0) return DecodeMetaByte(lead);
  const std::size_t present = std::min(length, input.size());
  for (std::size_t i = 1; i < present; ++i) {
    if (!IsContinuation(lead, i, input[i])) return DecodeMetaByte(lead);
  }
  if (input.size() < length) {
    if (!stalled) return KeyDecoding::NeedMore();
    // One byte on its own is a Meta key; more are a character cut short.
    return input.size() == 1 ? DecodeMetaByte(lead) : KeyDecoding::Skip(input.size());
  }
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (input[i] & 0x3F);
  return DecodeCodePoint(codePoint, length);
}

}  // namespace

KeyDecoding DecodeCodePoint(char32_t codePoint, std::size_t length) {
  if (const std::string_view fold = Cp437Fold(codePoint); !fold.empty()) {
    return KeyDecoding::Text(fold, length);
  }
  if (auto byte = Cp437FromUnicode(codePoint)) {
    return KeyDecoding::Key(DosKey::Char(*byte), length);
  }
  return KeyDecoding::Skip(length, /*beep=*/true);
}

SequenceTail MeasureSequenceTail(std::span<const std::uint8_t> input) {
  SequenceTail tail;
  for (const std::uint8_t byte : input) {
    // Parameters and intermediates go on; '$' is a final byte, as the parser takes rxvt's
    // Shift keys, so the sequence ends at the same byte however its bytes arrived.
    if (byte >= 0x20 && byte <= 0x3F && byte != '$') {
      ++tail.length;
      continue;
    }
    if (byte == '$' || (byte >= 0x40 && byte <= 0x7E)) ++tail.length;  // the final byte's
    tail.ended = true;
    break;
  }
  return tail;
}

KeyDecoding DecodeKey(std::span<const std::uint8_t> input, bool stalled) {
  const std::uint8_t first = input[0];
  if (first == kEscape) return DecodeEscape(input, stalled);
  if (first >= 0x80) return DecodeHighByte(input, stalled);
  return DecodeSingleByte(first);
}

}  // namespace scrivo
