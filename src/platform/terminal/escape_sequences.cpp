// The sequences terminals send for keys: CSI (Esc [) and SS3 (Esc O) with xterm's modifier
// parameter, the keyboard protocol's Esc [ code ; modifiers u, and the variants of rxvt, the
// Linux console, tmux and screen. Each terminal's quirk is a table row; anything that is no
// key here is skipped, never typed, but for the terminal's answers to the program's questions.

#include <array>
#include <optional>

#include "platform/terminal/key_decoder.h"

namespace scrivo {
namespace {

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

// A sequence that has not ended after this many bytes is garbage, not a slow key: it is
// swallowed whole, up to its final byte, however long it goes on.
constexpr std::size_t kLongestSequence = 32;

// Esc [ number ~ (and rxvt's ^ $ @ endings). The modifier parameter follows: Esc [ 5 ; 5 ~.
struct NumberedKey {
  int number;
  PcKey key;
  int impliedModifiers = 0;
};

constexpr std::array<NumberedKey, 28> kNumberedKeys = {{
    {1, PcKey::kHome},  // xterm's VT220 keys, tmux, screen, the Linux console
    {2, PcKey::kIns},
    {3, PcKey::kDel},
    {4, PcKey::kEnd},  // xterm's VT220 keys, tmux, screen, the Linux console
    {5, PcKey::kPgUp},
    {6, PcKey::kPgDn},
    {7, PcKey::kHome},  // rxvt
    {8, PcKey::kEnd},   // rxvt
    {11, PcKey::kF1},   // rxvt, PuTTY, old xterm
    {12, PcKey::kF2},   // rxvt, PuTTY, old xterm
    {13, PcKey::kF3},   // rxvt, PuTTY, old xterm
    {14, PcKey::kF4},   // rxvt, PuTTY, old xterm
    {15, PcKey::kF5},
    {17, PcKey::kF6},
    {18, PcKey::kF7},
    {19, PcKey::kF8},
    {20, PcKey::kF9},
    {21, PcKey::kF10},
    {23, PcKey::kF11},  // also rxvt's Shift-F1, which cannot be told apart
    {24, PcKey::kF12},  // also rxvt's Shift-F2
    {25, PcKey::kF3, kShift},  // rxvt
    {26, PcKey::kF4, kShift},  // rxvt
    {28, PcKey::kF5, kShift},  // rxvt
    {29, PcKey::kF6, kShift},  // rxvt
    {31, PcKey::kF7, kShift},  // rxvt
    {32, PcKey::kF8, kShift},  // rxvt
    {33, PcKey::kF9, kShift},  // rxvt
    {34, PcKey::kF10, kShift},  // rxvt
}};

// Keys named by the sequence's final byte.
struct LetterKey {
  char final;
  PcKey key;
  int impliedModifiers = 0;
};

// Esc [ letter, with xterm's modifier as the second parameter: Esc [ 1 ; 5 P is Ctrl/F1.
constexpr std::array<LetterKey, 15> kCsiLetterKeys = {{
    {'A', PcKey::kUp},
    {'B', PcKey::kDown},
    {'C', PcKey::kRight},
    {'D', PcKey::kLeft},
    {'H', PcKey::kHome},
    {'F', PcKey::kEnd},
    {'P', PcKey::kF1},  // xterm, when a modifier is held
    {'Q', PcKey::kF2},
    {'R', PcKey::kF3},
    {'S', PcKey::kF4},
    {'Z', PcKey::kTab, kShift},  // the back tab
    {'a', PcKey::kUp, kShift},  // rxvt
    {'b', PcKey::kDown, kShift},  // rxvt
    {'c', PcKey::kRight, kShift},  // rxvt
    {'d', PcKey::kLeft, kShift},  // rxvt
}};

// Esc O letter: xterm's F1..F4 and application cursor keys; a modifier may come before the
// letter (Esc O 5 P in old xterm and Konsole, Esc O 1 ; 5 P elsewhere).
constexpr std::array<LetterKey, 14> kSs3LetterKeys = {{
    {'P', PcKey::kF1},
    {'Q', PcKey::kF2},
    {'R', PcKey::kF3},
    {'S', PcKey::kF4},
    {'A', PcKey::kUp},
    {'B', PcKey::kDown},
    {'C', PcKey::kRight},
    {'D', PcKey::kLeft},
    {'H', PcKey::kHome},
    {'F', PcKey::kEnd},
    {'a', PcKey::kUp, kCtrl},  // rxvt
    {'b', PcKey::kDown, kCtrl},  // rxvt
    {'c', PcKey::kRight, kCtrl},  // rxvt
    {'d', PcKey::kLeft, kCtrl},  // rxvt
}};

// Esc [ [ letter: the Linux console's F1..F5.
constexpr std::array<LetterKey, 5> kLinuxConsoleKeys = {{
    {'A', PcKey::kF1},
    {'B', PcKey::kF2},
    {'C', PcKey::kF3},
    {'D', PcKey::kF4},
    {'E', PcKey::kF5},
}};

// rxvt ends a numbered key with ^ for Ctrl, $ for Shift and @ for both.
int ModifiersOfEnding(char final) {
  switch (final) {
    case '^': return kCtrl;
    case '$': return kShift;
    case '@': return kCtrl | kShift;
    default: return 0;
  }
}

// xterm sends 1 + the modifier bits; 1 or no parameter means none.
int XtermModifiers(int parameter) { return parameter >= 2 ? parameter - 1 : 0; }

// The parameters and final byte of a sequence, from the Esc through the final.
struct SequenceBody {
  enum class State { kComplete, kNeedMore, kMalformed, kTooLong };
  State state = State::kNeedMore;
  std::size_t length = 0;
  std::array<int, 4> parameters{};
  std::size_t parameterCount = 0;
  bool privateMarker = false;  // < = > ?: mouse reports and answers, never keys
  char marker = 0;             // the first of them
  char final = 0;
};

void EndParameter(SequenceBody& body, int value) {
  if (body.parameterCount < body.parameters.size()) body.parameters[body.parameterCount] = value;
  ++body.parameterCount;
}

SequenceBody ParseBody(std::span<const std::uint8_t> input, std::size_t start) {
  SequenceBody body;
  int value = 0;
  bool inParameter = false;
  for (std::size_t i = start; i < input.size(); ++i) {
    const std::uint8_t byte = input[i];
    if (byte >= '0' && byte <= '9') {
      value = std::min(value * 10 + (byte - '0'), 99999);
      inParameter = true;
    } else if (byte == ';' || byte == ':') {
      EndParameter(body, value);
      value = 0;
      inParameter = false;
    } else if (byte >= '<' && byte <= '?') {
      if (!body.privateMarker) body.marker = static_cast<char>(byte);
      body.privateMarker = true;
    } else if (byte == '$' || (byte >= 0x40 && byte <= 0x7E)) {  // '$' ends rxvt's Shift keys
      if (inParameter || body.parameterCount > 0) EndParameter(body, value);
      body.parameterCount = std::min(body.parameterCount, body.parameters.size());
      body.state = SequenceBody::State::kComplete;
      body.length = i + 1;
      body.final = static_cast<char>(byte);
      return body;
    } else if (byte < 0x20 || byte > 0x2F) {  // not an intermediate byte either
      body.state = SequenceBody::State::kMalformed;
      body.length = i;
      return body;
    }
  }
  if (input.size() >= kLongestSequence) {
    body.state = SequenceBody::State::kTooLong;
    body.length = input.size();
  }
  return body;
}

// What a sequence that is no key comes to: skipped whole, and when it has not ended yet,
// with the rest of it up to its final byte still to be swallowed.
std::optional<KeyDecoding> Garbage(const SequenceBody& body) {
  switch (body.state) {
    case SequenceBody::State::kMalformed:
      return KeyDecoding::Skip(body.length);
    case SequenceBody::State::kTooLong:
      return KeyDecoding::SkipUnfinished(body.length);
    case SequenceBody::State::kComplete:
      if (body.length > kLongestSequence) return KeyDecoding::Skip(body.length);
      return std::nullopt;
    case SequenceBody::State::kNeedMore:
      break;
  }
  return std::nullopt;
}

template <std::size_t N>
std::optional<LetterKey> FindLetter(const std::array<LetterKey, N>& table, char final) {
  for (const LetterKey& row : table) {
    if (row.final == final) return row;
  }
  return std::nullopt;
}

std::optional<NumberedKey> FindNumber(int number) {
  for (const NumberedKey& row : kNumberedKeys) {
    if (row.number == number) return row;
  }
  return std::nullopt;
}

KeyDecoding KeyOf(PcKey key, int modifiers, std::size_t length) {
  return KeyDecoding::Key(PcKeyWith(key, modifiers), length);
}

// Esc [ ? flags u and Esc [ ? attributes c; any other sequence with a private marker is no key
// (a mouse report, an answer to another program's question).
KeyDecoding DecodePrivate(const SequenceBody& body) {
  if (body.marker == '?' && body.final == 'u') {
    return KeyDecoding::Answered(KeyDecoding::Answer::kKeyboardFlags, body.length);
  }
  if (body.marker == '?' && body.final == 'c') {
    return KeyDecoding::Answered(KeyDecoding::Answer::kDeviceAttributes, body.length);
  }
  return KeyDecoding::Skip(body.length);
}

KeyDecoding DecodeCsiBody(const SequenceBody& body, int extraModifiers) {
  const int parameter2 = body.parameterCount >= 2 ? body.parameters[1] : 0;
  if (body.final == 'u' && body.parameterCount >= 1 && extraModifiers == 0) {
    return DecodeProtocolKey(body.parameters[0], parameter2, body.length);
  }
  if (body.final == '~' || ModifiersOfEnding(body.final) != 0) {
    auto row = body.parameterCount >= 1 ? FindNumber(body.parameters[0]) : std::nullopt;
    if (!row) return KeyDecoding::Skip(body.length);
    return KeyOf(row->key,
                 row->impliedModifiers | ModifiersOfEnding(body.final) |
                     XtermModifiers(parameter2) | extraModifiers,
                 body.length);
  }
  auto row = FindLetter(kCsiLetterKeys, body.final);
  if (!row) return KeyDecoding::Skip(body.length);  // focus reports, unknown keys
  return KeyOf(row->key, row->impliedModifiers | XtermModifiers(parameter2) | extraModifiers,
               body.length);
}

// `start` is the first byte after Esc [.
KeyDecoding DecodeCsi(std::span<const std::uint8_t> input, std::size_t start,
                      int extraModifiers) {
  if (input.size() <= start) return KeyDecoding::NeedMore();
  if (input[start] == '[') {
    if (input.size() <= start + 1) return KeyDecoding::NeedMore();
    auto row = FindLetter(kLinuxConsoleKeys, static_cast<char>(input[start + 1]));
    if (!row) return KeyDecoding::Skip(start + 2);
    return KeyOf(row->key, extraModifiers, start + 2);
  }
  if (input[start] == 'M') {  // an X10 mouse report: three raw bytes follow
    const std::size_t length = start + 4;
    return input.size() >= length ? KeyDecoding::Skip(length) : KeyDecoding::NeedMore();
  }
  const SequenceBody body = ParseBody(input, start);
  if (body.state == SequenceBody::State::kNeedMore) return KeyDecoding::NeedMore();
  // An answer that has all come is taken however long it is: xterm's device attributes run
  // past the longest key.
  if (body.state == SequenceBody::State::kComplete && body.privateMarker) {
    return DecodePrivate(body);
  }
  if (auto garbage = Garbage(body)) return *garbage;
  return DecodeCsiBody(body, extraModifiers);
}

// `start` is the first byte after Esc O.
KeyDecoding DecodeSs3(std::span<const std::uint8_t> input, std::size_t start,
                      int extraModifiers) {
  const SequenceBody body = ParseBody(input, start);
  if (body.state == SequenceBody::State::kNeedMore) return KeyDecoding::NeedMore();
  if (auto garbage = Garbage(body)) return *garbage;
  // The keypad's Enter in application keypad mode (xterm, rxvt), which another program may
  // have left on.
  if (body.final == 'M' && body.parameterCount == 0 && !body.privateMarker) {
    return KeyDecoding::Key(DosKey::Char(ctrl::kEnter), body.length);
  }
  auto row = FindLetter(kSs3LetterKeys, body.final);
  if (!row || body.privateMarker) return KeyDecoding::Skip(body.length);
  const int parameter = body.parameterCount > 0 ? body.parameters[body.parameterCount - 1] : 0;
  return KeyOf(row->key, row->impliedModifiers | XtermModifiers(parameter) | extraModifiers,
               body.length);
}

// input[introducer] is '[' or 'O'.
KeyDecoding DecodeIntroduced(std::span<const std::uint8_t> input, std::size_t introducer,
                             int extraModifiers, bool stalled) {
  const KeyDecoding decoded = input[introducer] == '['
                                  ? DecodeCsi(input, introducer + 1, extraModifiers)
                                  : DecodeSs3(input, introducer + 1, extraModifiers);
  if (decoded.outcome != KeyDecoding::Outcome::kNeedMore || !stalled) return decoded;
  // Nothing more came. Esc and one more byte were typed as keys (Esc then '[', or Alt/O);
  // anything longer is a sequence cut short.
  if (input.size() == introducer + 1) {
    if (introducer == 1) {
      if (auto alt = AltKeyFor(input[1])) return KeyDecoding::Key(*alt, 2);
    }
    return KeyDecoding::Key(DosKey::Char(kEscape), 1);
  }
  return KeyDecoding::Skip(input.size());
}

bool IsIntroducer(std::uint8_t byte) { return byte == '[' || byte == 'O'; }

}  // namespace

KeyDecoding DecodeEscape(std::span<const std::uint8_t> input, bool stalled) {
  const KeyDecoding escapeKey = KeyDecoding::Key(DosKey::Char(kEscape), 1);
  if (input.size() == 1) return stalled ? escapeKey : KeyDecoding::NeedMore();
  const std::uint8_t next = input[1];
  if (IsIntroducer(next)) return DecodeIntroduced(input, 1, 0, stalled);
  if (next == kEscape) {
    // rxvt sends Alt with a key as an Esc before the key's own sequence: Esc Esc [ 11 ~.
    if (input.size() == 2) return stalled ? escapeKey : KeyDecoding::NeedMore();
    if (IsIntroducer(input[2])) return DecodeIntroduced(input, 2, kAlt, stalled);
    return escapeKey;
  }
  // The Linux console's back tab (its terminfo kcbt). The PC's Alt/Tab, which it would be in
  // a terminal that sends Esc for Alt, is bound to nothing, and window managers take it.
  if (next == ctrl::kTab) return KeyDecoding::Key(PcKeyWith(PcKey::kTab, kShift), 2);
  // Esc before a character is how most terminals send Alt with it.
  if (auto alt = AltKeyFor(next)) return KeyDecoding::Key(*alt, 2);
  return escapeKey;
}

}  // namespace scrivo
