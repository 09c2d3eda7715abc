#pragma once
// How the terminal is asked to send Alt with a key as Esc and the key, the form the key
// decoder reads as Alt. xterm, as it comes, sends Alt with a key as the key's character with
// its eighth bit set, and in a UTF-8 locale that bit makes another letter of it: Alt/B comes
// as "â", which is a character to type. Its private mode 1036 (metaSendsEscape) makes it send
// Esc before the key instead. The terminal's own setting is saved before (XTSAVE) and put
// back at the end (XTRESTORE), so that a user whose resources already ask for Esc keeps it;
// a terminal that knows neither mode ignores both, and one that sends Esc for Alt already
// goes on doing so, a typed "â" staying a typed "â".

#include <string_view>

namespace scrivo {

// Sent after the terminal has entered full-screen mode.
inline constexpr std::string_view kAltSendsEscape = "\x1b[?1036s\x1b[?1036h";
// Sent before the terminal leaves full-screen mode: a terminal that took the restore for
// another code (a scroll region that homes the cursor) then does it on the alternate screen,
// which the user never sees again.
inline constexpr std::string_view kAltAsBefore = "\x1b[?1036r";

// Whether the terminal that TERM names is asked for xterm's modes at all, this one and the
// wheel's (wheel_scroll.h). kitty always sends Esc for Alt and the wheel on the alternate
// screen as arrow keys, and writes every mode it lacks to its own standard error as a parse
// error.
inline bool AsksForXtermModes(std::string_view terminalType) {
  return terminalType.substr(0, 11) != "xterm-kitty";
}

}  // namespace scrivo
