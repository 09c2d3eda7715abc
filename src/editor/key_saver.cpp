/*
 * Switches the KeySaver's recording and replay, and appends typed and pasted bytes to its one
 * bounded buffer.
 */
#include "editor/key_saver.h"

#include <string>

#include "editor/editing_screen.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state) {
  if (state.keySaver.recording) {
    state.keySaver.recording = false;
    // Made before the refresh below, which shows this text once recording is off.
    state.keySaver.savedKeysCountText =
        RightAligned(static_cast<long>(state.keySaver.savedKeys.size()), 3);
  } else {
    state.keySaver.recording = true;
    state.keySaver.savedKeys.clear();
  }
  UpdateStatus(state);
}

void StartReplay(EditorState& state) {
  // Ignored while recording, so a replay never starts from a buffer still being filled.
  if (!state.keySaver.recording) state.keySaver.replaying = true;
}

bool RecordPastedCharacter(EditorState& state, std::uint8_t c) {
  KeySaver& keySaver = state.keySaver;
  const bool readAsKey = c < ' ' || c == kKeySaverPrefix ||
                         (state.mode == EditorMode::kEnhanced && c == kQuickEndKey);
  if (!readAsKey) return RecordKeyByte(keySaver, c);
  // Checked before the first append: with 252 bytes held the three fit exactly, with 253 none is
  // recorded.
  if (keySaver.savedKeys.size() + 3 > kKeySaverBytes) return false;
  for (const std::uint8_t byte : {kKeySaverPrefix, scan::kPasted, c}) RecordKeyByte(keySaver, byte);
  return true;
}

bool RecordKeyByte(KeySaver& keySaver, std::uint8_t byte) {
  if (keySaver.savedKeys.full()) return false;
  keySaver.savedKeys.append(static_cast<char>(byte));
  return true;
}

}  // namespace scrivo
