/*
 * Switches recording and replaying on and off and stores the recorded bytes; the flags set here
 * only announce a replay.
 */
#include "editor/key_saver.h"

#include <string>

#include "editor/editing_screen.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state) {
  // Stopping keeps the keys and sets their count; starting discards the previous recording.
  if (state.keySaver.recording) {
    state.keySaver.recording = false;
    state.keySaver.savedKeysCountText =
        RightAligned(static_cast<long>(state.keySaver.savedKeys.size()), 3);
  } else {
    state.keySaver.recording = true;
    state.keySaver.savedKeys.clear();
  }
  UpdateStatus(state);
}

void StartReplay(EditorState& state) {
  if (!state.keySaver.recording) state.keySaver.replaying = true;
}

bool RecordKeyByte(KeySaver& keySaver, std::uint8_t byte) {
  if (keySaver.savedKeys.full()) return false;
  keySaver.savedKeys.append(static_cast<char>(byte));
  return true;
}

}  // namespace scrivo
