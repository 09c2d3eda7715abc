#include "editor/key_saver.h"

#include <string>

#include "editor/editing_screen.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state) {
  if (state.recording) {
    state.recording = false;
    state.savedKeysCountText = RightAligned(static_cast<long>(state.savedKeys.size()), 3);
  } else {
    state.recording = true;
    state.savedKeys.clear();
  }
  UpdateStatus(state);
}

void StartReplay(EditorState& state) {
  if (!state.recording) state.replaying = true;
}

bool RecordKeyByte(EditorState& state, std::uint8_t byte) {
  if (state.savedKeys.full()) return false;
  state.savedKeys.append(static_cast<char>(byte));
  return true;
}

}  // namespace scrivo
