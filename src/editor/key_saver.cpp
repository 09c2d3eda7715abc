#include "editor/key_saver.h"

#include <string>

#include "editor/editing_screen.h"

namespace scrivo {

void ToggleKeySaver(EditorState& state) {
  if (state.recording) {
    state.recording = false;
    std::string count = std::to_string(state.savedKeys.size());
    state.savedKeysCountText = std::string(3 - std::min<std::size_t>(count.size(), 3), ' ') + count;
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
