#pragma once
// The keys as the PC keyboard service delivers them: a character byte, or 0 and then one of
// the scan codes below. The decoder, the dispatch tables, the popups and the tests all speak
// these names.

#include <cstdint>

namespace scrivo {

// The byte ReadKey gives before the scan code of a key without a character.
inline constexpr std::uint8_t kExtendedKeyPrefix = 0;

// Scan codes that ReadKey gives after a 0.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                              kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68, kF11 = 133,
                              kF12 = 134;
inline constexpr std::uint8_t kShiftF1 = 84, kShiftF5 = 88, kShiftF6 = 89, kShiftF11 = 135,
                              kShiftF12 = 136;
inline constexpr std::uint8_t kCtrlF1 = 94, kCtrlF11 = 137, kCtrlF12 = 138;
inline constexpr std::uint8_t kAltF1 = 104, kAltF11 = 139, kAltF12 = 140;

inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77,
                              kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr std::uint8_t kCtrlHome = 119, kCtrlUp = 141, kCtrlPgUp = 132,
                              kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117,
                              kCtrlDown = 145, kCtrlPgDn = 118, kCtrlIns = 146,
                              kCtrlDel = 147;
inline constexpr std::uint8_t kAltHome = 151, kAltUp = 152, kAltPgUp = 153, kAltLeft = 155,
                              kAltRight = 157, kAltEnd = 159, kAltDown = 154,
                              kAltPgDn = 161, kAltIns = 162, kAltDel = 163;
inline constexpr std::uint8_t kCtrlAt = 3;  // Ctrl-@ and Ctrl-Space
inline constexpr std::uint8_t kShiftTab = 15, kCtrlTab = 148, kAltTab = 165;

// Alt with a letter or digit: the scan codes follow the key rows of the PC keyboard.
inline constexpr std::uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20,
                              kAltY = 21, kAltU = 22, kAltI = 23, kAltO = 24, kAltP = 25;
inline constexpr std::uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34,
                              kAltH = 35, kAltJ = 36, kAltK = 37, kAltL = 38;
inline constexpr std::uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48,
                              kAltN = 49, kAltM = 50;
inline constexpr std::uint8_t kAlt1 = 120, kAltEquals = 131;  // 1234567890-= in between

// Not a key: what a paste comes as, to the readers that take pastes (Machine::ReadKeyOrPaste).
// No keyboard gives it.
inline constexpr std::uint8_t kPasted = 255;

// The n-th key of a row of consecutive codes, such as F1..F10 with one shift key.
constexpr std::uint8_t NthOfRow(std::uint8_t firstOfRow, int n) {
  return static_cast<std::uint8_t>(firstOfRow + n - 1);
}
}  // namespace scan

// Character codes of the keys that the program reads as control characters.
namespace ctrl {
inline constexpr std::uint8_t kCtrlB = 2, kCtrlD = 4, kCtrlG = 7, kBackspace = 8, kTab = 9,
                              kEnter = 13, kCtrlP = 16, kCtrlT = 20, kCtrlZ = 26,
                              kEscape = 27;
}  // namespace ctrl

}  // namespace scrivo
