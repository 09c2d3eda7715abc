#pragma once
// What a terminal too small for the screen shows instead of a cut screen: a notice of the
// size the screen needs and the size there is, centred, in a grid of the terminal's own size.
// Painted like any screen, it gives way to the whole screen, redrawn, once the terminal is
// large enough again.

#include "platform/terminal/screen_diff.h"

namespace scrivo {

// True when a terminal of `terminalRows` x `terminalColumns` cannot show a grid of
// `gridRows` rows of 80 columns.
bool TooSmallForScreen(int gridRows, int terminalRows, int terminalColumns);

// Fills `notice` with the notice for that terminal; returns the rows it fills (those of the
// terminal, at most 50).
int MakeSizeNotice(VideoGrid& notice, int gridRows, int terminalRows, int terminalColumns);

}  // namespace scrivo
