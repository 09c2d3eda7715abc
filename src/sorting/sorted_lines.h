#pragma once
// The lines a sort hands to the sorter and takes back. The sorter is another program: what
// it leaves replaces the Document only when it holds exactly the lines it was given, in
// whatever order, so that no sort can lose, add or change a line.

#include <optional>
#include <string>
#include <vector>

#include "editor/editor_state.h"

namespace scrivo {

// Lines 1..lastLine, as the work file holds them.
std::vector<std::string> HandedLines(const EditorState& state);

// The lines of the sorted file, which the caller has opened in `file` (it is closed here),
// when they are `handed` reordered; nothing when they are not, or the file cannot be read.
std::optional<std::vector<std::string>> ReadSortedLines(EditorState& state, TextFile& file,
                                                        const std::vector<std::string>& handed);

// The sorted lines become the Document: lines 1..n, lastLine n, the cursor's line 1, and the
// possible-errors list no longer applies.
void PutSortedLines(EditorState& state, const std::vector<std::string>& sorted);

}  // namespace scrivo
