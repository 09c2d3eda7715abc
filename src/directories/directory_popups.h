#pragma once
// The small popups the directory browser opens over its list.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

// F1: what the keys do; closed by any key, an extended one read whole.
void DirectoryHelp(EditorState& state);

// D: asks and deletes the named file; true when the file is gone afterwards, so its entry
// leaves the list. A read-only file is refused, and so is a delete the file system refuses.
bool DeleteListedFile(EditorState& state, const std::string& name);

// A picked name longer than the `longest` characters chosenName holds: told, with a Beep.
void RefuseLongName(EditorState& state, std::size_t longest);

}  // namespace scrivo
