#include "directories/path_command.h"

#include <string>

#include "editor/editing_screen.h"
#include "screen/answer_keys.h"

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
  files.ChangeDirectory(typed);
  return files.LastIoError() == 0;
}

// Back where the command started. That folder may have been removed meanwhile by another
// program; the program then stays in it (Save and Get say what fails there) and says so.
void ReturnToStartFolder(EditorState& state, const std::string& previousPath) {
  if (ChangeToTypedFolder(state.files, previousPath)) return;
  Console& console = state.console();
  console.WriteLine();
  console.WriteText("  The current folder itself no longer exists.");
}

}  // namespace

void PathCommand(EditorState& state) {
  DosFiles& files = state.files;
  // The real folders, which may be longer than the 80 characters currentPath holds.
  const std::string previousPath = files.GetCurrentDirectory(0);
  state.directory.currentPath = previousPath;
  state.toolkit.OpenWindow(CommandPopup(0x50, 0x1E), "PATH");

  Console& console = state.console();
  console.GotoXY(1, 2);
  console.WriteText("  Current Path: " + previousPath);
  console.WriteLine();
  console.WriteLine();
  console.WriteText("  Change to: ");
  const std::string typed = console.ReadLine();
  state.directory.currentPath = typed;

  if (!ChangeToTypedFolder(files, typed)) {
    ReportMissingFolder(state);
    state.directory.currentPath = previousPath;
    ReturnToStartFolder(state, previousPath);
  }
  const std::string newPath = files.GetCurrentDirectory(0);
  state.directory.currentPath = newPath;
  console.WriteLine();
  console.WriteLine();
  console.WriteText("  New Path: " + newPath);
  console.WriteLine();
  console.WriteLine();
  console.WriteText("  Press any key to continue...");
  ReadWholeKey(state.machine);
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
