#pragma once
// The progressive keyboard protocol of kitty, foot, WezTerm, Ghostty and recent Alacritty. Its
// first level (disambiguate escape codes) sends Esc as a whole sequence (Esc [ 27 u), and Alt
// and Ctrl with a key as Esc [ code ; modifiers u, so that a lone Esc needs no wait to be told
// from the start of a key's sequence.
//
// The terminal is asked at start for its keyboard flags and then for its primary device
// attributes, which every terminal answers: one that speaks the protocol answers the first
// question before the second. The answers come among the keys and are read with them (the key
// reader never waits for them), so a terminal that answers neither costs nothing. Once the
// flags' answer has come, the first level is pushed on the terminal's stack of keyboard modes,
// and popped again on every way out, before full-screen mode ends, as the other modes are.

#include <string_view>

namespace scrivo {

// The keyboard flags (Esc [ ? u), then the primary device attributes (Esc [ c).
inline constexpr std::string_view kKeyboardQuestion = "\x1b[?u\x1b[c";
inline constexpr std::string_view kKeyboardProtocolOn = "\x1b[>1u";
inline constexpr std::string_view kKeyboardProtocolOff = "\x1b[<u";

}  // namespace scrivo
