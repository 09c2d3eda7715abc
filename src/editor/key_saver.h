#pragma once
// The KeySaver: Alt/K records the keys the main loop reads, Alt/R replays them.

#include <cstdint>

#include "editor/editor_state.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state);
void StartReplay(EditorState& state);
// Appends a byte to the recording; an append that does not fit is dropped. True when kept.
bool RecordKeyByte(KeySaver& keySaver, std::uint8_t byte);

}  // namespace scrivo
