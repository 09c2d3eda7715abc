/*
 * Both commands ask in a popup and close it before the status is updated. Reset empties the
 * document, the text window and the file name in place, while quit only sets quitRequested and
 * leaves the ending to whoever reads that flag.
 */
#include "app/reset_quit.h"

#include "documents/file_origin.h"
#include "editor/editing_screen.h"
#include "screen/answer_keys.h"

namespace scrivo {

void ResetCommand(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x71, 0x1F), "RESET");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("      Are you sure?  Reset will discard anything ");
  console.WriteLine("      that you have done to this point.  You may ");
  console.WriteLine("      want to save your work before proceeding.  ");
  console.WriteLine();
  console.WriteLine("                     Reset?            ");
  console.WriteLine();
  const bool yes = AskYesNo(console, state.machine, "                   Y or N => ");
  state.toolkit.CloseWindow();

  if (yes) {
    state.document.Clear();
    // This follows CloseWindow because rows count from the current window: row 1 must be the
    // text's first row, not the popup's.
    for (int row = 1; row <= state.geometry.textHeight; ++row) {
      console.GotoXY(1, row);
      console.ClearToLineEnd();
    }
    state.cursorColumn = 1;
    state.cursorRow = 1;
    state.currentFileName.clear();
    state.document.format = kScrivoFormat;
    ForgetOrigin(state.document);
    state.document.cut = FileCut{};
    ShowCurrentFile(state);
  }
  UpdateStatus(state);
}

void QuitCommand(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x02, 0x70), "QUIT!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("    Are you sure?  You may need to save and/or ");
  console.WriteLine("    print your work before you actually end.   ");
  console.WriteLine();
  console.WriteLine("               Quit?   Y or N =>  ");
  console.WriteLine();
  console.WriteText("    (X removes resident version from memory.)");
  // The hint below was written last, so the cursor returns to the prompt on row 4, whose 34
  // characters end in two blanks; the second is column 34.
  console.GotoXY(34, 4);
  const std::uint8_t answer = ReadWholeKey(state.machine);
  // X in either case sets the same flag as a yes; any other key leaves it unchanged.
  if (IsYes(answer) || answer == 'X' || answer == 'x') {
    state.quitRequested = true;
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
