#pragma once
// The code that asks a terminal to put a text on the system clipboard: OSC 52 with the
// selection "c" (the clipboard) and the text in base64, ended by ST. xterm, kitty, foot,
// WezTerm, iTerm2 and tmux (with set-clipboard on) understand it; a terminal that does not
// passes over it as over any other operating system command.

#include <string>
#include <string_view>

namespace scrivo {

// The base64 of the bytes (RFC 4648, with the "=" padding).
std::string Base64(std::string_view bytes);

// ESC ] 52 ; c ; base64 of `text` ESC \.
std::string ClipboardCode(std::string_view text);

}  // namespace scrivo
