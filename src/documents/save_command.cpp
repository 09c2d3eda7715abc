// F2 Save and Alt/Z Zip Save.

#include <string>

#include "editor/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_commands.h"
#include "documents/file_name_entry.h"
#include "editor/editing_screen.h"

namespace scrivo {

namespace {

void OpenSavePopup(EditorState& state) {
  state.toolkit.OpenWindow(11, 7, 66, 17, 0x30, 0x70, 2, 1, 1, "SAVE");
}

// Asks about an existing file of that name; the answer is 'Y' or 'N'.
void AskToOverwrite(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(2, 3);
  state.toolkit.Beep();
  console.WriteLine("    That file already exists. Overwrite it?");
  console.WriteLine();
  console.WriteText("                  Y or N => ");
  state.answer = IsYes(ReadWholeKey(state)) ? 'Y' : 'N';
  state.toolkit.workFile().Abandon();
}

// Everything after the name was typed; true when the file was written.
bool SaveTypedName(EditorState& state) {
  Console& console = state.console();
  console.ClearViewport();
  console.GotoXY(16, 1);
  console.WriteText("Save of: " + state.currentFileName.str());
  if (state.currentFileName.empty()) state.currentFileName = "..";
  // A name that WriteDocumentFile refuses anyway is not looked for: it could open another file.
  if (UsableFileName(state.currentFileName) && state.toolkit.FileExists(state.currentFileName)) {
    AskToOverwrite(state);
  }
  return state.answer != 'N' && WriteDocumentFile(state, state.document.format);
}

}  // namespace

void SaveCommand(EditorState& state) {
  const Text<81> previousName = state.currentFileName;
  OpenSavePopup(state);
  AskForFileName(state, " Enter file name to save to : ");
  bool written = state.answer != kEscapeKey && SaveTypedName(state);
  state.toolkit.CloseWindow();
  if (written) {
    ShowCurrentFile(state);
  } else {
    state.currentFileName = previousName;
  }
  UpdateStatus(state);
}

void ZipSave(EditorState& state) {
  OpenSavePopup(state);
  WriteDocumentFile(state, state.document.format);
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

void ZipSaveInEnhancedMode(EditorState& state) {
  if (state.mode == kEnhancedMode) ZipSave(state);
}

}  // namespace scrivo
