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
  std::uint8_t attributes = 0;
  return files.GetFileAttributes(name, attributes) == 0;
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

namespace {

void ReportGone(EditorState& state, const std::string& name) {
  Refuse(state, "That file does not exist!", name + " - nothing deleted.");
}

}  // namespace

bool DeleteListedFile(EditorState& state, const std::string& name, const std::string& posixPath) {
  DosFiles& files = state.files;
  Console& console = state.console();
  // Every question and the delete itself concern the listed file, not whatever file the name
  // (an alias above all) stands for by now.
  PinnedName listedFile(files, name, posixPath);
  if (!StillThere(files, name)) return false;
  state.toolkit.ShowCursor();
  OpenSmallPopup(state, "FILE DELETE!");
  std::uint8_t attributes = 0;
  files.GetFileAttributes(name, attributes);
  if ((attributes & file_attribute::kReadOnly) != 0) {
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
    error = files.DeleteFile(name);
  }
  if (error != dos_error::kNone) {
    console.ClearViewport();
    // The file may have gone while the question waited: then nothing was deleted here.
    if (!StillThere(files, name)) {
      ReportGone(state, name);
      return true;
    }
    Refuse(state, name + " - NOT DELETED!",
           "The disk refused it (DOS error " + std::to_string(error) + ").");
    return false;
  }
  console.WriteText(name + " - DELETED");
  state.machine.Pause(1000);
  state.toolkit.CloseWindow();
  return true;
}

void RefuseLongName(EditorState& state, std::size_t longest, LongNameUse use) {
  const bool get = use == LongNameUse::kGet;
  OpenSmallPopup(state, get ? "GET" : "FILE DELETE!");
  Refuse(state, "This name with its path is longer than " + std::to_string(longest),
         get ? "characters, so it cannot be retrieved." : "characters, so it cannot be deleted.");
}

}  // namespace scrivo
