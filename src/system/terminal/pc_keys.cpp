#include "system/terminal/pc_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace scrivo {
namespace {

struct ShiftStates {
  DosKey plain, shift, ctrl, alt;
};

constexpr DosKey X(std::uint8_t scan) { return DosKey::Extended(scan); }

// Indexed by PcKey. On the PC, Shift with a grey cursor key gives the plain key.
constexpr std::array<ShiftStates, 23> kShiftStates = {{
    {X(59), X(84), X(94), X(104)},     // F1
    {X(60), X(85), X(95), X(105)},     // F2
    {X(61), X(86), X(96), X(106)},     // F3
    {X(62), X(87), X(97), X(107)},     // F4
    {X(63), X(88), X(98), X(108)},     // F5
    {X(64), X(89), X(99), X(109)},     // F6
    {X(65), X(90), X(100), X(110)},    // F7
    {X(66), X(91), X(101), X(111)},    // F8
    {X(67), X(92), X(102), X(112)},    // F9
    {X(68), X(93), X(103), X(113)},    // F10
    {X(133), X(135), X(137), X(139)},  // F11
    {X(134), X(136), X(138), X(140)},  // F12
    {X(71), X(71), X(119), X(151)},    // Home
    {X(72), X(72), X(141), X(152)},    // Up
    {X(73), X(73), X(132), X(153)},    // PgUp
    {X(75), X(75), X(115), X(155)},    // Left
    {X(77), X(77), X(116), X(157)},    // Right
    {X(79), X(79), X(117), X(159)},    // End
    {X(80), X(80), X(145), X(154)},    // Down
    {X(81), X(81), X(118), X(161)},    // PgDn
    {X(82), X(82), X(146), X(162)},    // Ins
    {X(83), X(83), X(147), X(163)},    // Del
    {DosKey::Char(9), X(15), X(148), X(165)},  // Tab; Shift-Tab is the back tab
}};

static_assert(kShiftStates.size() == static_cast<std::size_t>(PcKey::kTab) + 1);

// Scan codes follow the key rows of the PC keyboard.
constexpr std::string_view kTopLetterRow = "QWERTYUIOP";    // 16..25
constexpr std::string_view kHomeLetterRow = "ASDFGHJKL";    // 30..38
constexpr std::string_view kBottomLetterRow = "ZXCVBNM";    // 44..50
constexpr std::string_view kDigitRow = "1234567890-=";      // 120..131

std::optional<DosKey> ScanInRow(std::string_view row, char c, int firstScan) {
  std::size_t position = row.find(c);
  if (position == std::string_view::npos) return std::nullopt;
  return X(static_cast<std::uint8_t>(firstScan + static_cast<int>(position)));
}

}  // namespace

DosKey PcKeyWith(PcKey key, int modifiers) {
  const ShiftStates& states = kShiftStates[static_cast<std::size_t>(key)];
  if (modifiers & modifier::kCtrl) return states.ctrl;
  if (modifiers & (modifier::kAlt | modifier::kMeta)) return states.alt;
  if (modifiers & modifier::kShift) return states.shift;
  return states.plain;
}

std::optional<DosKey> AltKeyFor(std::uint8_t ascii) {
  if (ascii == 0 || ascii >= 0x80) return std::nullopt;
  const char c = static_cast<char>(ascii >= 'a' && ascii <= 'z' ? ascii - 'a' + 'A' : ascii);
  for (auto [row, firstScan] : {std::pair{kTopLetterRow, 16}, std::pair{kHomeLetterRow, 30},
                                std::pair{kBottomLetterRow, 44}, std::pair{kDigitRow, 120}}) {
    if (auto key = ScanInRow(row, c, firstScan)) return key;
  }
  return std::nullopt;
}

}  // namespace scrivo
