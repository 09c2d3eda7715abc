#pragma once
// The commands that move the Document between memory and disk: Save (F2), Get (F3) and, in
// enhanced mode, Zip Save (Alt/Z).

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// F2: asks for a name, asks before overwriting, writes; the Current File becomes the name
// only when the file was written.
void SaveCommand(EditorState& state);
// Writes to the Current File as it is, asking nothing.
void ZipSave(EditorState& state);
// Alt/Z: ZipSave in enhanced mode; in normal mode the key does nothing.
void ZipSaveInEnhancedMode(EditorState& state);

// Replaces the Document with a file after asking. With askForName the name is typed into
// the GET popup; otherwise givenName (at most 80 characters, as the directory browser gives
// it) is taken as if typed; `givenFile`, when not empty, is the POSIX file that name was shown
// for, and is the one read whatever the name has come to mean. The block marks are dropped
// whatever happens.
void GetCommand(EditorState& state, bool askForName, std::string_view givenName,
                std::string_view givenFile = {});
// F3.
void GetCommandAskingForName(EditorState& state);

}  // namespace scrivo
