// F8 and Ctrl/G: the DIRECTORY popup around the browser, and Get for the file picked there.

#include "directories/directory_browser.h"
#include "documents/file_commands.h"
#include "editor/editing_screen.h"

namespace scrivo {

void DirectoryCommand(EditorState& state) {
  // The whole current folder: currentPath holds only its first 80 characters.
  const std::string currentFolder = state.files.GetCurrentDirectory();
  state.directory.currentPath = currentFolder;
  state.toolkit.OpenWindow(CommandPopup(0x50, 0x1E), DirectoryTitle(currentFolder));
  std::optional<ChosenFile> chosen = DirectoryBrowser(state, currentFolder);
  state.toolkit.CloseWindow();
  if (chosen) GetCommand(state, false, chosen->name, chosen->posixPath);
  UpdateStatus(state);
}

void DirectoryOfCurrentFolder(EditorState& state) {
  state.directory.otherDirectory = false;
  DirectoryCommand(state);
}

void DirectoryOfOtherFolder(EditorState& state) {
  state.directory.otherDirectory = true;
  DirectoryCommand(state);
}

}  // namespace scrivo
