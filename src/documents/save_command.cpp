// F2 Save and Alt/Z Zip Save.

#include <string>

#include "screen/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_commands.h"
#include "documents/file_name_entry.h"
#include "documents/file_origin.h"
#include "editor/editing_screen.h"
#include "editor/undo_steps.h"

namespace scrivo {

namespace {

void OpenSavePopup(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70), "SAVE");
}

// Asks about an existing file of that name.
bool AskToOverwrite(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(2, 3);
  state.toolkit.Beep();
  console.WriteLine("    That file already exists. Overwrite it?");
  console.WriteLine();
  const bool yes = AskYesNo(console, state.machine, "                  Y or N => ");
  state.fileSearch.workFile().Abandon();
  return yes;
}

// Everything after the name was typed; true when the file was written.
bool SaveTypedName(EditorState& state, Text<81>& name) {
  Console& console = state.console();
  console.ClearViewport();
  console.GotoXY(16, 1);
  console.WriteText("Save of: " + name.str());
  if (name.empty()) name = "..";
  const FileOfName file(state, name.str());
  // A name that WriteDocumentFile refuses anyway is not looked for: it could open another file.
  if (UsableFileName(name, state.mode) && state.fileSearch.FileExists(name) &&
      !AskToOverwrite(state)) {
    return false;
  }
  if (!WriteDocumentFile(state, name, state.document.format)) return false;
  RememberOrigin(state, name.str(), file.posixPath());
  return true;
}

}  // namespace

void SaveCommand(EditorState& state) {
  OpenSavePopup(state);
  Text<81> name;
  const bool written =
      AskForFileName(state, " Enter file name to save to : ", name) && SaveTypedName(state, name);
  state.toolkit.CloseWindow();
  if (written) {
    state.currentFileName = name;
    AdoptFileIdentity(state);
    ShowCurrentFile(state);
  }
  UpdateStatus(state);
}

void ZipSave(EditorState& state) {
  OpenSavePopup(state);
  const FileOfName file(state, state.currentFileName.str());
  if (WriteDocumentFile(state, state.currentFileName, state.document.format)) {
    AdoptFileIdentity(state);
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

void ZipSaveInEnhancedMode(EditorState& state) {
  if (state.mode == EditorMode::kEnhanced) ZipSave(state);
}

}  // namespace scrivo
