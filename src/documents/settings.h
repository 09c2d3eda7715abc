#pragma once
// The settings file "define.scv": eleven records read once at start-up.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// Reads "define.scv" from the current directory or along PATH and sets the frame, the mode,
// the printer letters, the ruler and the start-up file, which it opens in `startupFile`.
void ReadSettings(EditorState& state, TextFile& startupFile);
// A record read as a 16-bit signed number: leading blanks and one sign, then digits only;
// anything else, an empty record or a number out of range reads as 0.
int SettingsNumber(std::string_view record);

}  // namespace scrivo
