#pragma once
// The one warning window for the line limits.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

enum class BufferLimitKind {
  kNoMoreLines = 0,
  kTooManyLines = 1,
  kLinesTruncated = 2,
  kReformatStopped = 3
};
// Shows the warning of `kind` and waits for ESC. After a load, the warnings of a cut file
// (kinds 1 and 2) also count what the document lacks (document.cut).
void ShowBufferLimit(EditorState& state, BufferLimitKind kind);

// The first row of a load warning: the Current File between quotes, cut to the window's row
// (its last column left free, as writing there moves on to the next row) so that a long name
// never pushes the message down.
std::string QuotedFileNameLine(EditorState& state);

// "1 line", "177 lines"; with `atLeast` "177+ lines".
std::string CountOfLines(int count, bool atLeast = false);

}  // namespace scrivo
