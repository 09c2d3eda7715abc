#pragma once
// How the terminal is asked to mark a paste (xterm's bracketed paste, private mode 2004): it
// then sends the pasted text between Esc [ 200 ~ and Esc [ 201 ~, so that the program can type
// it as text instead of taking each byte for a key. The mode is asked for once full-screen mode
// is on and turned off again on every way out, before full-screen mode ends, where the shell
// the user goes back to expects pastes unmarked; a terminal without the mode ignores both and
// sends pastes as keys, as before.

#include <string_view>

namespace scrivo {

inline constexpr std::string_view kPasteMarksOn = "\x1b[?2004h";
inline constexpr std::string_view kPasteMarksOff = "\x1b[?2004l";

inline constexpr std::string_view kPasteStart = "\x1b[200~";
inline constexpr std::string_view kPasteEnd = "\x1b[201~";

}  // namespace scrivo
