// F2 Save and Alt/Z Zip Save.

#include <string>
#include <vector>

#include "screen/answer_keys.h"
#include "documents/document_file.h"
#include "documents/file_commands.h"
#include "documents/file_cut.h"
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

// Asks under whatever the popup shows on row 1, on rows cleared before and after, so that
// the save's own lines that follow stand alone.
bool AskOnClearedRows(EditorState& state, const std::vector<std::string>& lines) {
  Console& console = state.console();
  auto clearRows = [&] {
    for (int row = 2; row <= 9; ++row) {
      console.GotoXY(1, row);
      console.ClearToLineEnd();
    }
  };
  clearRows();
  console.GotoXY(2, 3);
  state.toolkit.Beep();
  for (const std::string& line : lines) console.WriteLine(line);
  console.WriteLine();
  const bool yes = AskYesNo(console, state.machine, "                  Y or N => ");
  clearRows();
  return yes;
}

// The document's own name holds another file than the one read or saved: the user decides
// whether it is replaced all the same.
bool AskToWriteOverAnotherFile(EditorState& state) {
  return AskOnClearedRows(state, {"  That name holds another file since it was read!",
                                  "        Save the document over it all the same?"});
}

// The file is the one the document was cut from: the user decides, told what it loses.
bool AskToWriteOverCutFile(EditorState& state) {
  std::vector<std::string> lines = {"  This file was cut short when it was read: a save"};
  for (std::string& line : CutFileLoss(state.document.cut)) lines.push_back(std::move(line));
  lines.push_back("         Write the cut text over it all the same?");
  return AskOnClearedRows(state, lines);
}

// Writes the document under `name`, which the user chose; true when written.
bool WriteUnderName(EditorState& state, std::string_view name) {
  if (!OriginStillThere(state, name) && !AskToWriteOverAnotherFile(state)) return false;
  const FileOfName file(state, name);
  const bool overCutFile = WritesOverCutFile(state, file.posixPath());
  if (overCutFile && !AskToWriteOverCutFile(state)) return false;
  HeldFile written;
  if (!WriteDocumentFile(state, name, state.document.format, &written)) return false;
  RememberOrigin(state, name, file.posixPath(), written);
  // The file now holds what the document holds: nothing more of it can be lost.
  if (overCutFile) state.document.cut = FileCut{};
  return true;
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
  return WriteUnderName(state, name.str());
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
  // An empty name is refused by the write, with its message.
  if (WriteUnderName(state, state.currentFileName.str())) AdoptFileIdentity(state);
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

void ZipSaveInEnhancedMode(EditorState& state) {
  if (state.mode == EditorMode::kEnhanced) ZipSave(state);
}

}  // namespace scrivo
