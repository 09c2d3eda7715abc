#pragma once
// The clock texts of the status bar and the typed date, read from the machine's clock.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

// Rebuilds timeText, dateLong and dateShort from the machine's clock.
void ReadClock(EditorState& state);

// A reading as timeText (" 9:05:07 am") and dateShort ("1/5/89") show it.
std::string DialTimeText(const ClockReading& reading);
std::string ShortDateText(const ClockReading& reading);

}  // namespace scrivo
