#pragma once
// What the SORT popup tells the user when the sorter could not start or failed.

#include "editor/editor_state.h"

namespace scrivo {

// The sorter did not start: the explanation with the DOS error code, then a key.
void ReportSorterNotStarted(EditorState& state, int dosError);
// The sorter ran and failed: its own message stays above, then a key.
void ReportSorterFailed(EditorState& state);

}  // namespace scrivo
