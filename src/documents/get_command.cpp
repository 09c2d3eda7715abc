// F3 Get, also used by the directory browser to retrieve the file it shows.

#include <string>

#include "editor/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_commands.h"
#include "documents/file_name_entry.h"

namespace scrivo {

namespace {

// The answer is 'Y' for yes, else the key as typed (0 for an extended key).
void AskToReplace(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(3, 3);
  console.WriteLine("     This GET will replace your current work.");
  console.WriteLine("         Is it OK to get the file now?");
  console.WriteLine();
  console.WriteText("                   Y or N => ");
  std::uint8_t key = ReadWholeKey(state);
  state.answer = IsYes(key) ? 'Y' : key;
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
  ReadWholeKey(state);
  state.answer = kEscapeKey;
}

void RetrieveNamedFile(EditorState& state, std::string_view name) {
  Console& console = state.console();
  console.ClearViewport();
  console.GotoXY(6, 1);
  console.WriteText("  Get: " + std::string(name));
  if (!UsableFileName(name)) {
    // A name that would have to be cut, or that holds a control character, could lead to
    // another file than the one named, so nothing is opened for it.
    std::string reason = "     >>" + std::string(name) + "<< IS PROBABLY AN INVALID FILENAME!";
    ReportNotRead(state, reason, true);
  } else if (state.toolkit.FileExists(name)) {
    AskToReplace(state);
  } else {
    ReportNotRead(state, "          That file does not exist!", false);
  }
  ReadDocumentInItsFormat(state);
  if (state.answer != 'Y') state.toolkit.workFile().Abandon();
}

}  // namespace

void GetCommand(EditorState& state, bool askForName, std::string_view givenName) {
  const Text<81> previousName = state.currentFileName;
  state.lineLimitReached = false;
  state.linesTruncated = false;
  state.blockBegin = 0;
  state.blockEnd = 0;
  state.toolkit.OpenWindow(11, 7, 66, 17, 0x1E, 0x51, 2, 1, 1, "GET");

  std::string name;
  if (askForName) {
    AskForFileName(state, " Enter file name to retrieve: ");
    name = state.currentFileName.str();
  } else {
    name = givenName;
    state.currentFileName = givenName;
    state.answer = kEnterKey;
  }
  if (state.answer != kEscapeKey) RetrieveNamedFile(state, name);
  state.toolkit.CloseWindow();
  if (state.answer != 'Y') state.currentFileName = previousName;
  FinishDocumentLoad(state);
}

void GetCommandAskingForName(EditorState& state) { GetCommand(state, true, ""); }

}  // namespace scrivo
