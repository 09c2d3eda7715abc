#pragma once
// What the PRINT popup shows while a job is sent and when the printer is not ready.

#include "editor/editor_state.h"

namespace scrivo {

// The printer with a sheet coming out of it, drawn over the cleared popup.
void ShowPrinterPicture(EditorState& state);
// Beeps, shows the not-ready message in the cleared popup and waits for a key.
void ShowPrinterNotReady(EditorState& state);

}  // namespace scrivo
