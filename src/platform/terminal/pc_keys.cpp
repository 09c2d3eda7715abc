/*
 * Turns a key and its modifiers, or Alt with a character, into the code the PC keyboard gave.
 * PcKeyWith looks its answer up in a table with one row per key and one column per shift state.
 * AltKeyFor instead works the scan code out from the character's place in its keyboard row.
 * Neither keeps any state between calls.
 */
#include "platform/terminal/pc_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace scrivo {
namespace {

using namespace scan;

struct ShiftStates {
  DosKey plain, shift, ctrl, alt;
};

constexpr DosKey X(std::uint8_t code) { return DosKey::Extended(code); }

// F1..F10 keep their order in each of the four rows of codes.
constexpr ShiftStates FunctionKey(int n) {
  return {X(NthOfRow(kF1, n)), X(NthOfRow(kShiftF1, n)), X(NthOfRow(kCtrlF1, n)),
          X(NthOfRow(kAltF1, n))};
}

// Indexed by PcKey. On the PC, Shift with a grey cursor key gives the plain key.
constexpr std::array<ShiftStates, 23> kShiftStates = {{
    FunctionKey(1), FunctionKey(2), FunctionKey(3), FunctionKey(4), FunctionKey(5),
    FunctionKey(6), FunctionKey(7), FunctionKey(8), FunctionKey(9), FunctionKey(10),
    {X(kF11), X(kShiftF11), X(kCtrlF11), X(kAltF11)},
    {X(kF12), X(kShiftF12), X(kCtrlF12), X(kAltF12)},
    {X(kHome), X(kHome), X(kCtrlHome), X(kAltHome)},
    {X(kUp), X(kUp), X(kCtrlUp), X(kAltUp)},
    {X(kPgUp), X(kPgUp), X(kCtrlPgUp), X(kAltPgUp)},
    {X(kLeft), X(kLeft), X(kCtrlLeft), X(kAltLeft)},
    {X(kRight), X(kRight), X(kCtrlRight), X(kAltRight)},
    {X(kEnd), X(kEnd), X(kCtrlEnd), X(kAltEnd)},
    {X(kDown), X(kDown), X(kCtrlDown), X(kAltDown)},
    {X(kPgDn), X(kPgDn), X(kCtrlPgDn), X(kAltPgDn)},
    {X(kIns), X(kIns), X(kCtrlIns), X(kAltIns)},
    {X(kDel), X(kDel), X(kCtrlDel), X(kAltDel)},
    {DosKey::Char(ctrl::kTab), X(kShiftTab), X(kCtrlTab), X(kAltTab)},  // Shift-Tab: back tab
}};

// PcKeyWith indexes the table unchecked. A key added before kTab without a row stops the build
// here, but rows in the wrong order would still compile.
static_assert(kShiftStates.size() == static_cast<std::size_t>(PcKey::kTab) + 1);

// Scan codes follow the key rows of the PC keyboard.
constexpr std::string_view kTopLetterRow = "QWERTYUIOP";
constexpr std::string_view kHomeLetterRow = "ASDFGHJKL";
constexpr std::string_view kBottomLetterRow = "ZXCVBNM";
// The 0 stands after the 9, as on the keyboard, so it gets kAlt1 + 9.
constexpr std::string_view kDigitRow = "1234567890-=";

std::optional<DosKey> ScanInRow(std::string_view row, char c, std::uint8_t firstScan) {
  std::size_t position = row.find(c);
  if (position == std::string_view::npos) return std::nullopt;
  return X(static_cast<std::uint8_t>(firstScan + static_cast<int>(position)));
}

}  // namespace

DosKey PcKeyWith(PcKey key, int modifiers) {
  const ShiftStates& states = kShiftStates[static_cast<std::size_t>(key)];
  // Modifiers 5 (Ctrl and Shift) stop here with the Ctrl code; bits that no test looks at leave
  // the plain key.
  if (modifiers & modifier::kCtrl) return states.ctrl;
  if (modifiers & (modifier::kAlt | modifier::kMeta)) return states.alt;
  if (modifiers & modifier::kShift) return states.shift;
  return states.plain;
}

std::optional<DosKey> AltKeyFor(std::uint8_t ascii) {
  if (ascii == 0 || ascii >= 0x80) return std::nullopt;
  // The rows hold capitals, so 'e' becomes 'E', found at position 2 of the top row: kAltQ + 2.
  const char c = static_cast<char>(ascii >= 'a' && ascii <= 'z' ? ascii - 'a' + 'A' : ascii);
  for (auto [row, firstScan] : {std::pair{kTopLetterRow, kAltQ}, std::pair{kHomeLetterRow, kAltA},
                                std::pair{kBottomLetterRow, kAltZ}, std::pair{kDigitRow, kAlt1}}) {
    if (auto key = ScanInRow(row, c, firstScan)) return key;
  }
  return std::nullopt;
}

}  // namespace scrivo
