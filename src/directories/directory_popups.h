#pragma once
// The small popups the directory browser opens over its list.

#include <string>

#include "editor/editor_state.h"

namespace scrivo {

// F1: what the keys do; closed by any key, an extended one read whole.
void DirectoryHelp(EditorState& state);

// D: asks and deletes the file `posixPath` that the list shows as `name`, whatever that name
// has come to mean since; true when the file is gone afterwards, so its entry leaves the list.
// A file already gone when D is pressed is left alone: no popup, the entry stays. A read-only
// file is refused, and so is a delete the file system refuses; a file that went while the
// question waited is told, and nothing is deleted.
bool DeleteListedFile(EditorState& state, const std::string& name, const std::string& posixPath);

// What a name too long for it was picked for.
enum class LongNameUse { kGet, kDelete };
// A name longer than the `longest` characters its use allows: told, with a Beep.
void RefuseLongName(EditorState& state, std::size_t longest, LongNameUse use);

}  // namespace scrivo
