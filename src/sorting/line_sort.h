#pragma once
// Sorting the document's lines on the cursor's column. The editor does not sort itself: it
// writes the lines to a work file, starts the sorter program "scvsort.com" (in the current
// folder or along PATH) and reads back the file the sorter leaves.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

inline constexpr std::string_view kSortInputFile = "scvtemp.srt";
inline constexpr std::string_view kSortOutputFile = "scvsort.srt";
inline constexpr std::string_view kSorterProgram = "scvsort.com";

// The sorter's command tail for the direction letter ('a' or 'r') and the cursor column:
// " scvtemp.srt scvsort.srt /a/+12/c/q" for 'a' in column 12.
std::string SortCommandTail(char sortDirection, int cursorColumn);

// 'a' sorts ascending, 'r' descending. The Current File is the user's again afterwards, the
// work files are gone, and the Document changes only when the sorted file came back.
void SortLines(EditorState& state, char sortDirection);
// Alt/A and Alt/O.
void SortAscending(EditorState& state);
void SortDescending(EditorState& state);

}  // namespace scrivo
