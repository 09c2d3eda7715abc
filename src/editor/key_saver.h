#pragma once
// The KeySaver: Alt/K records the keys the main loop reads, Alt/R replays them.

#include <cstdint>

#include "editor/editor_state.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state);
void StartReplay(EditorState& state);
// Appends a byte to the recording; an append that does not fit is dropped. True when kept.
bool RecordKeyByte(KeySaver& keySaver, std::uint8_t byte);
// Records a character that a paste typed: as its byte, or, where the main loop would take the
// byte for something else (a control code, the KeySaver's prefix, the backtick of Quick End),
// as the prefix, scan::kPasted and the byte, which a replay types as it stands. What does not
// fit whole is not recorded, so that no replay meets half of it: false then.
bool RecordPastedCharacter(EditorState& state, std::uint8_t c);

}  // namespace scrivo
