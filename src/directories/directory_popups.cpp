#include "directories/directory_popups.h"

#include <string_view>

#include "screen/answer_keys.h"

namespace scrivo {

namespace {

constexpr std::string_view kPressAnyKey = "Press any key ... ";

void OpenSmallPopup(EditorState& state, std::string_view title) {
  state.toolkit.OpenWindow(
      PopupLook{.x1 = 15, .y1 = 9, .x2 = 62, .y2 = 13, .interiorAttribute = 0x4F,
                .frameAttribute = 0x70},
      title);
}

// A message of two lines and a key, with a Beep; the popup closes afterwards.
void Refuse(EditorState& state, std::string_view first, std::string_view second) {
  Console& console = state.console();
  console.WriteLine(first);
  console.WriteLine(second);
  console.WriteText(kPressAnyKey);
  state.toolkit.Beep();
  state.toolkit.WaitForKey();
  state.toolkit.CloseWindow();
}

// Whether the name still stands for a file; a question that never ends the program.
bool StillThere(DosFiles& files, const std::string& name) {
  files.GetFileAttributes(name);
  return files.LastIoError() == 0;
}

}  // namespace

void DirectoryHelp(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  toolkit.OpenWindow(kListHelpPopup, "Directory Help");
  Console& console = state.console();
  console.WriteLine(" Use \x1B/\x1A/\x18/\x19/PgUp/PgDn to HiLit file.");
  console.WriteLine(" F - sort directory by FileName.");
  console.WriteLine(" E - sort directory by Extension.");
  console.WriteLine(" G (or ENTER) -  \"GET\" HiLited file.");
  // Written without a line end, so that the five rows of the inside do not scroll.
  console.WriteText(" D - Delete HiLited file.");
  toolkit.PutText(" Hit any key to return to Directory.", 21, 15, 0x70);
  ReadWholeKey(state.machine);
  toolkit.CloseWindow();
}

bool DeleteListedFile(EditorState& state, const std::string& name) {
  DosFiles& files = state.machine.files();
  Console& console = state.console();
  state.toolkit.ShowCursor();
  OpenSmallPopup(state, "FILE DELETE!");
  if ((files.GetFileAttributes(name) & file_attribute::kReadOnly) != 0) {
    Refuse(state, name + " is a READ ONLY file!", "It cannot be deleted.");
    return false;
  }
  console.WriteLine("You are about to delete the following file:");
  console.WriteText("\"" + name + "\"");
  console.WriteLine();
  console.WriteText("Are you sure? (Y/N) => ");
  if (!IsYes(ReadWholeKey(state.machine))) {
    console.WriteText(name + " - KEPT");
    state.machine.Pause(1000);
    state.toolkit.CloseWindow();
    return false;
  }
  int error = 0;
  {
    UncheckedIo unchecked(files);
    files.DeleteFile(name);
    error = files.LastIoError();
  }
  // Only a file that is really gone leaves the list.
  if (StillThere(files, name)) {
    console.ClearViewport();
    Refuse(state, name + " - NOT DELETED!",
           "The disk refused it (DOS error " + std::to_string(error) + ").");
    return false;
  }
  console.WriteText(name + " - DELETED");
  state.machine.Pause(1000);
  state.toolkit.CloseWindow();
  return true;
}

void RefuseLongName(EditorState& state, std::size_t longest) {
  OpenSmallPopup(state, "GET");
  Refuse(state, "This name with its path is longer than " + std::to_string(longest),
         "characters, so it cannot be retrieved.");
}

}  // namespace scrivo
