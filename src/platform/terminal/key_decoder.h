#pragma once
// Terminal input to PC keys: a pure function over the bytes that have arrived. It answers
// with one key and the bytes it took, or that it needs more bytes, or that it skipped bytes
// that are no key (an unknown sequence, a mouse report, a character code page 437 lacks), or
// with the plain text that stands for a typographic character, or that the bytes were the
// terminal's answer to a question of the program's.
// The read loop that waits for bytes lives apart (terminal_input.h).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/terminal/pc_keys.h"

namespace scrivo {

inline constexpr std::uint8_t kEscape = 0x1B;

struct KeyDecoding {
  // kText: keys given as the ReadKey bytes of `text`: the characters that stand for a typed
  // character code page 437 lacks (Cp437Fold), or Esc and the key that an Alt the PC had no
  // code for comes as. kAnswer: see `answer`.
  enum class Outcome { kKey, kNeedMore, kSkipped, kText, kAnswer };
  // The answers to the questions of keyboard_protocol.h.
  enum class Answer { kNone, kKeyboardFlags, kDeviceAttributes };
  Outcome outcome = Outcome::kNeedMore;
  std::size_t consumed = 0;
  DosKey key;
  bool beep = false;  // the skipped bytes were a character the code page lacks
  // The skipped bytes began an over-long sequence that has not ended: the bytes that follow
  // belong to it, up to and with its final byte (see SequenceTail).
  bool unfinished = false;
  std::string_view text;
  Answer answer = Answer::kNone;

  static KeyDecoding Key(DosKey key, std::size_t consumed) {
    return {Outcome::kKey, consumed, key, false, false, {}, Answer::kNone};
  }
  static KeyDecoding NeedMore() { return {}; }
  static KeyDecoding Skip(std::size_t consumed, bool beep = false) {
    return {Outcome::kSkipped, consumed, {}, beep, false, {}, Answer::kNone};
  }
  static KeyDecoding SkipUnfinished(std::size_t consumed) {
    return {Outcome::kSkipped, consumed, {}, false, true, {}, Answer::kNone};
  }
  static KeyDecoding Text(std::string_view text, std::size_t consumed) {
    return {Outcome::kText, consumed, {}, false, false, text, Answer::kNone};
  }
  static KeyDecoding Answered(Answer answer, std::size_t consumed) {
    return {Outcome::kAnswer, consumed, {}, false, false, {}, answer};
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

// The part for the keyboard protocol's reports, Esc [ code ; modifiers u, which took `length`
// bytes (protocol_keys.cpp). `code` is the key's Unicode code point (a letter's lower case) or
// one of the protocol's numbers for the keypad; `modifierParameter` is 1 + the modifier bits.
KeyDecoding DecodeProtocolKey(int code, int modifierParameter, std::size_t length);

// A typed character, as code page 437 has it: a key, the text that stands for it, or nothing
// and a beep.
KeyDecoding DecodeCodePoint(char32_t codePoint, std::size_t length);

// The key of a byte on its own: DEL is Backspace (as most terminals send it), LF is Enter (the
// PC's Enter is CR) and NUL is Ctrl-@ (Ctrl-Space), which the PC gave as an extended key.
constexpr DosKey KeyOfByte(std::uint8_t byte) {
  switch (byte) {
    case 0: return DosKey::Extended(scan::kCtrlAt);
    case 0x7F: return DosKey::Char(ctrl::kBackspace);
    case 10: return DosKey::Char(ctrl::kEnter);
    default: return DosKey::Char(byte);
  }
}

}  // namespace scrivo
