#pragma once
// How the mouse wheel comes to scroll the text: xterm's alternate-scroll mode (private mode
// 1007) makes the terminal send the wheel on the alternate screen as Up and Down keys, which
// the program reads as any other. No mouse report is asked for, so that selecting with the
// mouse stays the terminal's. As with the Alt mode, the terminal's own setting is saved before
// (XTSAVE) and put back at the end (XTRESTORE); a terminal that knows neither ignores both.

#include <string_view>

namespace scrivo {

// Sent after the terminal has entered full-screen mode.
inline constexpr std::string_view kWheelAsArrows = "\x1b[?1007s\x1b[?1007h";
// Sent before the terminal leaves full-screen mode, for the reason kAltAsBefore is.
inline constexpr std::string_view kWheelAsBefore = "\x1b[?1007r";

}  // namespace scrivo
