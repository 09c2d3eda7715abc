#pragma once
// F8 and Ctrl/G: the files of a folder in a pick list, sorted by name or extension, deleted
// one by one, or one of them picked and retrieved with Get.

#include <optional>
#include <string>

#include "directories/directory_entries.h"
#include "editor/editor_state.h"

namespace scrivo {

// chosenName holds at most this many characters; a longer name is refused, never cut.
inline constexpr std::size_t kChosenNameLength = 64;
// The longest name D deletes: the test for the file takes no more.
inline constexpr std::size_t kDeletableNameLength = 80;

// A picked file: the name the list showed, and the file it was listed for.
struct ChosenFile {
  std::string name;
  std::string posixPath;
};

// Lists the current folder, or (otherDirectory) asks for a folder and a pattern first,
// inside the DIRECTORY popup; then Get for a picked file.
void DirectoryCommand(EditorState& state);
// F8 and Ctrl/G.
void DirectoryOfCurrentFolder(EditorState& state);
void DirectoryOfOtherFolder(EditorState& state);

// The browser inside the open DIRECTORY popup: the chosen file when one was picked, nothing
// when cancelled. `currentFolder` is the whole current path.
std::optional<ChosenFile> DirectoryBrowser(EditorState& state, const std::string& currentFolder);

// The title for the popup's top frame: cut so that it ends inside the frame.
std::string DirectoryTitle(std::string_view currentFolder);

}  // namespace scrivo
