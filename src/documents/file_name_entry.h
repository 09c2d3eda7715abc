#pragma once
// The name field of the SAVE and GET popups, and what a file name must be to be used at all.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// FileExists looks at no more than this many characters of a name.
inline constexpr std::size_t kLongestFileName = 80;

// Reads the name typed at column 32 of popup row 5: at most 8 characters and ".SCV" appended
// in normal mode, at most 12 and nothing appended in enhanced mode. True when Enter ended the
// entry, false for Esc.
bool EnterFileName(EditorState& state, Text<81>& name);

// Writes the prompt (" Enter file name to save to : " or "... to retrieve: ") with the field
// for the mode on popup row 5, then reads the name with EnterFileName.
bool AskForFileName(EditorState& state, std::string_view prompt, Text<81>& name);

// A name that can only stand for itself: it fits whole where names are held and tested, and
// holds no control character (a NUL would cut it short on the way to the file system, and DOS
// refuses control characters in names anyway).
bool SafeFileName(std::string_view name);
// The name's last part (behind its folder) is a name, not empty and not an extension alone.
bool NamesAFile(std::string_view name);
// Safe, and naming a file: what Save may create.
bool UsableFileName(std::string_view name);
// Usable, and in normal mode of one extension at most: there ".SCV" is added to the name
// typed, and a dot typed into it gives a name of two ("authors..SCV"), which DOS cannot
// create. The work files have one.
bool UsableFileName(std::string_view name, EditorMode mode);

}  // namespace scrivo
