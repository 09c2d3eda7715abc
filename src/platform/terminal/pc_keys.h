#pragma once
// The keys of the PC keyboard as the program reads them: a character byte, or 0 and a scan
// code. Terminal sequences name a key and its modifiers; these tables turn that into what the
// PC's keyboard service would have delivered.

#include <cstdint>
#include <optional>

#include "platform/dos_keys.h"

namespace scrivo {

// One key as ReadKey delivers it: a character byte, or (character 0) an extended key that
// ReadKey gives as 0 and then `scan`.
struct DosKey {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;

  static constexpr DosKey Char(std::uint8_t c) { return {c, 0}; }
  static constexpr DosKey Extended(std::uint8_t scanCode) { return {0, scanCode}; }
  constexpr bool extended() const { return character == 0; }
  friend constexpr bool operator==(const DosKey&, const DosKey&) = default;
};

// The keys that terminals send as sequences.
enum class PcKey : std::uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kTab,
};

// Modifier bits as xterm counts them in its modifier parameter (the parameter minus 1).
namespace modifier {
inline constexpr int kShift = 1;
inline constexpr int kAlt = 2;
inline constexpr int kCtrl = 4;
inline constexpr int kMeta = 8;  // taken as Alt: the PC had no Meta key
}  // namespace modifier

// The key the PC gives for `key` held with `modifiers`. Ctrl wins over Alt, Alt over Shift,
// since the PC had one code per key and shift state.
DosKey PcKeyWith(PcKey key, int modifiers);

// The extended key for Alt with a printable ASCII character: letters (either case), digits,
// '-' and '='. Nothing for the characters the PC gave no Alt code.
std::optional<DosKey> AltKeyFor(std::uint8_t ascii);

}  // namespace scrivo
