#pragma once
// What the PRINT popup shows while a job is sent and when the printer is not ready.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// The printer with a sheet coming out of it, drawn over the cleared popup.
void ShowPrinterPicture(EditorState& state);
// Beeps, shows the not-ready message in the cleared popup and waits for a key. `reason` is
// the spooler's own explanation (UTF-8, possibly empty), shown in the message's empty row.
void ShowPrinterNotReady(EditorState& state, std::string_view reason = {});

}  // namespace scrivo
