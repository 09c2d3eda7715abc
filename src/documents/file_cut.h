#pragma once
// A file that the reading rules cut (lines behind line 497 or behind a 26, lines wider than
// the window): the load's warning for lines left out where the line limit's warning does not
// count them, and the words that name the loss before a save writes the cut text over it.

#include <string>
#include <vector>

#include "editor/editor_state.h"

namespace scrivo {

// After a load that left lines out before the line limit (at a 26, or at the most that is
// read of a file): names currentFileName, counts the lines, says that a save over the file
// asks first, and waits for ESC.
void ShowFileCutShort(EditorState& state);

// Whether writing to `posixPath` would put the document over the file it was cut from.
bool WritesOverCutFile(const EditorState& state, const std::string& posixPath);

// The question's lines that name what such a save loses.
std::vector<std::string> CutFileLoss(const FileCut& cut);

}  // namespace scrivo
