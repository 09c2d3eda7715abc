#pragma once
// The printer font menus, run inside the PRINT popup: one font type and any number of
// styles become printerCodes and printerFontName.

#include "editor/editor_state.h"

namespace scrivo {

// Both return on Enter (print with printerCodes as they stand) or Esc (printerCodes "n").
// The Epson menu also toggles formfeedOn.
void EpsonFontMenu(EditorState& state);
void ProprinterFontMenu(EditorState& state);

}  // namespace scrivo
