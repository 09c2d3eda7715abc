#pragma once
// The desktop's clipboard programs: wl-copy on Wayland, xclip or xsel on X. Each is found
// along PATH and run without a shell, the text on its input, and waited for through the
// machine's watch, so that Esc ends one that hangs.

#include <string_view>

#include "platform/machine.h"

namespace scrivo {

enum class DesktopClipboard {
  kNone,     // no program took the text (none there, none with its display, or all failed)
  kX,        // xclip or xsel took it
  kWayland,  // wl-copy took it
};

// Hands the text to the first program that takes it: wl-copy where WAYLAND_DISPLAY is set,
// then xclip and xsel where DISPLAY is set. A wait the user stops ends the search. What the
// program leaves running to serve the text outlives the editor, as a clipboard must.
DesktopClipboard CopyToDesktopClipboard(Machine& machine, std::string_view text);

}  // namespace scrivo
