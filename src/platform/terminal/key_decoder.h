#pragma once
// Terminal input to PC keys: a pure function over the bytes that have arrived. It answers
// with one key and the bytes it took, or that it needs more bytes, or that it skipped bytes
// that are no key (an unknown sequence, a mouse report, a character code page 437 lacks), or
// with the plain text that stands for a typographic character.
// The read loop that waits for bytes lives apart (terminal_input.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/terminal/pc_keys.h"

namespace scrivo {

inline constexpr std::uint8_t kEscape = 0x1B;

struct KeyDecoding {
  // kText: a typed character that code page 437 lacks, which stands as the characters of
  // `text` (Cp437Fold), each a key of its own.
  enum class Outcome { kKey, kNeedMore, kSkipped, kText };
  Outcome outcome = Outcome::kNeedMore;
  std::size_t consumed = 0;
  DosKey key;
  bool beep = false;  // the skipped bytes were a character the code page lacks
  // The skipped bytes began an over-long sequence that has not ended: the bytes that follow
  // belong to it, up to and with its final byte (see SequenceTail).
  bool unfinished = false;
  std::string_view text;

  static KeyDecoding Key(DosKey key, std::size_t consumed) {
    return {Outcome::kKey, consumed, key, false, false, {}};
  }
  static KeyDecoding NeedMore() { return {}; }
  static KeyDecoding Skip(std::size_t consumed, bool beep = false) {
    return {Outcome::kSkipped, consumed, {}, beep, false, {}};
  }
  static KeyDecoding SkipUnfinished(std::size_t consumed) {
    return {Outcome::kSkipped, consumed, {}, false, true, {}};
  }
  static KeyDecoding Text(std::string_view text, std::size_t consumed) {
    return {Outcome::kText, consumed, {}, false, false, text};
  }
};

// How many bytes at the front of `input` still belong to an unfinished sequence: its
// parameter and intermediate bytes and its final byte. `ended` tells whether the final byte
// (or a byte that no sequence holds, which is left for the decoder) was among them.
struct SequenceTail {
  std::size_t length = 0;
  bool ended = false;
};
SequenceTail MeasureSequenceTail(std::span<const std::uint8_t> input);

// Decodes the key at the front of `input` (which is not empty). `stalled` says that no more
// bytes came within the Esc wait, so whatever has arrived is taken as it stands: a lone Esc
// is the Esc key, a lone high byte is a Meta key, a cut-off sequence is skipped. A stalled
// decoding never needs more.
KeyDecoding DecodeKey(std::span<const std::uint8_t> input, bool stalled);

// The part of the decoder for input that starts with Esc (escape_sequences.cpp).
KeyDecoding DecodeEscape(std::span<const std::uint8_t> input, bool stalled);

}  // namespace scrivo
