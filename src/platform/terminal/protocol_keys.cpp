// The keyboard protocol's reports (keyboard_protocol.h), Esc [ code ; modifiers u, as the PC
// keys that the same key gives where the terminal sends the old forms: the report is turned
// into the byte the terminal would have sent for it (Ctrl with a letter its control
// character), and Alt into Esc before that byte unless the PC had an Alt code for the key.

#include <array>
#include <optional>

#include "platform/terminal/key_decoder.h"

namespace scrivo {
namespace {

// The protocol's modifier bits, beyond xterm's Shift, Alt, Ctrl and Meta (its Super).
constexpr int kProtocolMeta = 32;  // taken as Alt, as xterm's Meta is
constexpr int kLocks = 64 | 128;   // Caps Lock and Num Lock: they change no key here

constexpr int kEnterCode = 13, kTabCode = 9, kEscapeCode = 27, kBackspaceCode = 127;

// The keypad's keys have numbers of their own, from KP_0 on.
constexpr int kKeypadFirst = 57399;  // KP_0
struct KeypadKey {
  char character;                 // that the key types, or 0 for
  std::optional<PcKey> key = {};  // a key that terminals send as a sequence
};
constexpr std::array<KeypadKey, 28> kKeypad = {{
    {'0'}, {'1'}, {'2'}, {'3'}, {'4'}, {'5'}, {'6'}, {'7'}, {'8'}, {'9'},
    {'.'}, {'/'}, {'*'}, {'-'}, {'+'}, {'\r'}, {'='}, {','},
    {0, PcKey::kLeft}, {0, PcKey::kRight}, {0, PcKey::kUp}, {0, PcKey::kDown},
    {0, PcKey::kPgUp}, {0, PcKey::kPgDn}, {0, PcKey::kHome}, {0, PcKey::kEnd},
    {0, PcKey::kIns}, {0, PcKey::kDel},
}};

// What Ctrl with the key sends as a control character, as xterm has it; nothing for a key
// that has none, which then comes as itself.
std::optional<std::uint8_t> ControlCharacter(std::uint8_t key) {
  if (key >= 'a' && key <= 'z') return static_cast<std::uint8_t>(key - 'a' + 1);
  if (key >= '@' && key <= '_') return static_cast<std::uint8_t>(key & 0x1F);  // A-Z [ \ ] ^ _
  if (key >= '3' && key <= '7') return static_cast<std::uint8_t>(key - '3' + 27);
  switch (key) {
    case ' ': case '2': return 0;
    case '8': case '?': return 0x7F;
    case '/': return 0x1F;
    default: return std::nullopt;
  }
}

// Esc and the key of each byte, for Alt with a key the PC had no Alt code for: the two keys
// that the old forms, Esc before the key's byte, give.
struct EscapeThen {
  std::array<char, 3> bytes{};
  std::size_t length = 0;
};
constexpr std::array<EscapeThen, 128> kEscapeThen = [] {
  std::array<EscapeThen, 128> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const DosKey key = KeyOfByte(static_cast<std::uint8_t>(byte));
    EscapeThen& entry = table[byte];
    entry.bytes[entry.length++] = static_cast<char>(ctrl::kEscape);
    entry.bytes[entry.length++] = static_cast<char>(key.character);
    if (key.extended()) entry.bytes[entry.length++] = static_cast<char>(key.scan);
  }
  return table;
}();

// `byte` is an ASCII byte; `modifiers` are the bits without the locks.
KeyDecoding KeyOfReportedByte(std::uint8_t byte, int modifiers, std::size_t length) {
  const bool ctrl = (modifiers & modifier::kCtrl) != 0;
  const bool alt = (modifiers & (modifier::kAlt | modifier::kMeta | kProtocolMeta)) != 0;
  if (ctrl) {
    if (auto control = ControlCharacter(byte)) byte = *control;
  } else if ((modifiers & modifier::kShift) != 0 && byte >= 'a' && byte <= 'z') {
    byte = static_cast<std::uint8_t>(byte - 'a' + 'A');
  }
  if (!alt) return KeyDecoding::Key(KeyOfByte(byte), length);
  if (auto altKey = AltKeyFor(byte)) return KeyDecoding::Key(*altKey, length);
  const EscapeThen& keys = kEscapeThen[byte];
  return KeyDecoding::Text(std::string_view(keys.bytes.data(), keys.length), length);
}

}  // namespace

KeyDecoding DecodeProtocolKey(int code, int modifierParameter, std::size_t length) {
  const int modifiers = (modifierParameter >= 2 ? modifierParameter - 1 : 0) & ~kLocks;
  if (code >= kKeypadFirst && code < kKeypadFirst + static_cast<int>(kKeypad.size())) {
    const KeypadKey& keypad = kKeypad[static_cast<std::size_t>(code - kKeypadFirst)];
    if (keypad.key) return KeyDecoding::Key(PcKeyWith(*keypad.key, modifiers), length);
    // As terminals send them in the old forms: the character, whatever is held with it.
    return KeyDecoding::Key(KeyOfByte(static_cast<std::uint8_t>(keypad.character)), length);
  }
  if (code == kTabCode) return KeyDecoding::Key(PcKeyWith(PcKey::kTab, modifiers), length);
  const bool ascii = (code >= ' ' && code < kBackspaceCode) || code == kBackspaceCode ||
                     code == kEnterCode || code == kEscapeCode;
  if (ascii) return KeyOfReportedByte(static_cast<std::uint8_t>(code), modifiers, length);
  // The protocol's other functional keys (F13 and on, media keys, lone modifiers) lie in
  // the private use area, which is no character.
  constexpr int kPrivateUseFirst = 0xE000, kPrivateUseLast = 0xF8FF, kLastCodePoint = 0x10FFFF;
  if (code < 0xA0 || (code >= kPrivateUseFirst && code <= kPrivateUseLast) ||
      code > kLastCodePoint) {
    return KeyDecoding::Skip(length);
  }
  // Another character with a modifier: as typed, since code page 437 gives it no Alt or Ctrl.
  return DecodeCodePoint(static_cast<char32_t>(code), length);
}

}  // namespace scrivo
