#pragma once
// The clock texts of the status bar and the typed date, read from the machine's clock.

#include "editor/editor_state.h"

namespace scrivo {

// Rebuilds timeText, dateLong and dateShort from the machine's clock.
void ReadClock(EditorState& state);

}  // namespace scrivo
