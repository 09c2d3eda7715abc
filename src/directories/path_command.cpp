#include "directories/path_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "editor/editing_screen.h"
#include "screen/answer_keys.h"
#include "screen/fitted_text.h"

namespace scrivo {

namespace {

constexpr int kRed = 4, kLightGrey = 7, kBlack = 0, kMagenta = 5;

void ReportMissingFolder(EditorState& state) {
  Console& console = state.console();
  console.SetTextColor(kRed);
  console.SetTextBackground(kLightGrey);
  console.WriteText(" <= DOES NOT EXIST!");
  console.SetTextColor(kBlack);
  console.SetTextBackground(kMagenta);
  WindowToolkit& toolkit = state.toolkit;
  toolkit.Beep();
  state.machine.Pause(400);
  toolkit.Beep();
  state.machine.Pause(400);
  toolkit.Beep();
}

// Changes to the typed folder; true when it exists. The whole answer is used: a folder name
// cut to fit the field could name another folder.
bool ChangeToTypedFolder(DosFiles& files, const std::string& typed) {
  UncheckedIo unchecked(files);
  return files.ChangeDirectory(typed) == 0;
}

// Back where the command started. That folder may have been removed meanwhile by another
// program; the program then stays in it (Save and Get say what fails there) and says so, on
// the empty row under the message, so that the rows below stay where they are. True when it
// said so.
bool ReturnToStartFolder(EditorState& state, const std::string& previousPath) {
  if (ChangeToTypedFolder(state.files, previousPath)) return false;
  Console& console = state.console();
  console.WriteLine();
  console.WriteText("  The current folder itself no longer exists.");
  return true;
}

// A folder line of the popup within one row: a folder too long for it shows its end, the
// folders nearest to the current one. A wrapped line would scroll the popup and lift every
// row under it. The last column stays free, since a character written there moves the
// cursor on to the next row.
std::string FolderLine(const Console& console, std::string_view label, std::string_view folder) {
  const Viewport& inside = console.viewport();
  const std::size_t room = static_cast<std::size_t>(inside.x2 - inside.x1);
  return std::string(label) + KeepingTheEnd(folder, room - std::min(room, label.size()));
}

}  // namespace

void PathCommand(EditorState& state) {
  DosFiles& files = state.files;
  // The real folders, which may be longer than the 80 characters currentPath holds.
  const std::string previousPath = files.GetCurrentDirectory();
  state.directory.currentPath = previousPath;
  state.toolkit.OpenWindow(CommandPopup(0x50, 0x1E), "PATH");

  Console& console = state.console();
  console.GotoXY(1, 2);
  console.WriteText(FolderLine(console, "  Current Path: ", previousPath));
  console.WriteLine();
  console.WriteLine();
  console.WriteText("  Change to: ");
  const std::string typed = console.ReadLine();
  state.directory.currentPath = typed;

  bool startFolderGone = false;
  if (!ChangeToTypedFolder(files, typed)) {
    ReportMissingFolder(state);
    state.directory.currentPath = previousPath;
    startFolderGone = ReturnToStartFolder(state, previousPath);
  }
  const std::string newPath = files.GetCurrentDirectory();
  state.directory.currentPath = newPath;
  console.WriteLine();
  if (!startFolderGone) console.WriteLine();
  console.WriteText(FolderLine(console, "  New Path: ", newPath));
  console.WriteLine();
  console.WriteLine();
  console.WriteText("  Press any key to continue...");
  ReadWholeKey(state.machine);
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
