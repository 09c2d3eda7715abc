#pragma once
// The one warning window for the line limits.

#include "editor/editor_state.h"

namespace scrivo {

enum class BufferLimitKind {
  kNoMoreLines = 0,
  kTooManyLines = 1,
  kLinesTruncated = 2,
  kReformatStopped = 3
};
// Shows the warning of `kind` and waits for ESC.
void ShowBufferLimit(EditorState& state, BufferLimitKind kind);

}  // namespace scrivo
