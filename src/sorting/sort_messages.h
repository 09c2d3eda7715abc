#pragma once
// What the SORT popup tells the user when the sorter could not start or failed.

#include "editor/editor_state.h"

namespace scrivo {

// The sorter did not start: the explanation with the DOS error code, then a key.
void ReportSorterNotStarted(EditorState& state, int dosError);
// The current folder's sorter was not trusted and none other was found: why, then a key.
void ReportSorterNotTrusted(EditorState& state);
// The sorter ran and failed: its own message stays above, then a key.
void ReportSorterFailed(EditorState& state);
// The user stopped the sorter with Esc: the sort is abandoned, then a key.
void ReportSorterStopped(EditorState& state);
// The sorter ended well but its file does not hold the lines it was given: nothing of it
// is taken, then a key.
void ReportSortedFileWrong(EditorState& state);

}  // namespace scrivo
