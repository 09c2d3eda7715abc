// F3 Get, also used by the directory browser to retrieve the file it shows.

#include <string>

#include "screen/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_commands.h"
#include "documents/file_name_entry.h"
#include "documents/file_origin.h"

namespace scrivo {

namespace {

constexpr PopupLook kGetPopup = CommandPopup(0x1E, 0x51);

bool AskToReplace(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(3, 3);
  console.WriteLine("     This GET will replace your current work.");
  console.WriteLine("         Is it OK to get the file now?");
  console.WriteLine();
  return AskYesNo(console, state.machine, "                   Y or N => ");
}

// The refused name's line goes under row 3, as in the SAVE popup.
void ReportNotRead(EditorState& state, std::string_view reason, bool belowRow3) {
  Console& console = state.console();
  console.GotoXY(4, 3);
  state.toolkit.Beep();
  if (belowRow3) console.WriteLine();
  console.WriteLine(reason);
  console.WriteLine();
  console.WriteText("                  Press any key....");
  ReadWholeKey(state.machine);
}

// True when the file was read into the Document; `held` is then the file read.
bool RetrieveNamedFile(EditorState& state, std::string_view name, HeldFile& held) {
  Console& console = state.console();
  TextFile file(state.files);
  LimitToADocument(file);
  console.ClearViewport();
  console.GotoXY(6, 1);
  console.WriteText("  Get: " + std::string(name));
  bool confirmed = false;
  if (!SafeFileName(name)) {
    // A name that would have to be cut, or that holds a control character, could lead to
    // another file than the one named, so nothing is opened for it.
    std::string reason = "     >>" + std::string(name) + "<< IS PROBABLY AN INVALID FILENAME!";
    ReportNotRead(state, reason, true);
    // An empty name (the browser's list emptied by a delete, F3 with an empty field), an
    // extension alone or a folder alone finds no file, like any name that is not there.
  } else if (NamesAFile(name) && state.fileSearch.FileExists(name, file)) {
    confirmed = AskToReplace(state);
  } else {
    ReportNotRead(state, "          That file does not exist!", false);
  }
  if (confirmed) {
    held = FileOpenIn(file);
    ReadDocumentInItsFormat(state, file);
  } else {
    file.Abandon();
  }
  return confirmed;
}

}  // namespace

void GetCommand(EditorState& state, bool askForName, std::string_view givenName,
                std::string_view givenFile) {
  state.lineLimitReached = false;
  state.linesTruncated = false;
  state.document.block.blockBegin = 0;
  state.document.block.blockEnd = 0;
  state.toolkit.OpenWindow(kGetPopup, "GET");

  Text<81> typedName;
  bool named = true;
  std::string name(givenName);
  if (askForName) {
    named = AskForFileName(state, " Enter file name to retrieve: ", typedName);
    name = typedName.str();
  }
  const FileOfName file(state, named ? name : std::string(), givenFile);
  HeldFile held;
  const bool read = named && RetrieveNamedFile(state, name, held);
  state.toolkit.CloseWindow();
  if (read) {
    state.currentFileName = name;
    RememberOrigin(state, name, file.posixPath(), held);
  }
  FinishDocumentLoad(state, read);
}

void GetCommandAskingForName(EditorState& state) { GetCommand(state, true, ""); }

}  // namespace scrivo
