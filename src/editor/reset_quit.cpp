/*
 * Both commands open a popup, read one key into state.answer and close the popup before anything
 * happens to the document or the quit flag. An answer that does not confirm changes neither of
 * them, and both paths end in UpdateStatus. Quitting stops nothing here: it only sets
 * quitRequested and returns.
 */
#include "editor/reset_quit.h"

#include "editor/answer_keys.h"
#include "editor/document.h"
#include "editor/editing_screen.h"

namespace scrivo {

void ResetCommand(EditorState& state) {
  state.toolkit.OpenWindow(11, 7, 66, 17, 0x71, 0x1F, 2, 1, 1, "RESET");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("      Are you sure?  Reset will discard anything ");
  console.WriteLine("      that you have done to this point.  You may ");
  console.WriteLine("      want to save your work before proceeding.  ");
  console.WriteLine();
  console.WriteLine("                     Reset?            ");
  console.WriteLine();
  console.WriteText("                   Y or N => ");
  state.answer = ReadWholeKey(state);
  state.toolkit.CloseWindow();

  if (IsYes(state.answer)) {
    ClearDocument(state);
    // The popup is already closed, so row 1 to textHeight means the rows of the text window, not
    // those of the popup.
    for (int row = 1; row <= state.textHeight; ++row) {
      console.GotoXY(1, row);
      console.ClearToLineEnd();
    }
    state.cursorColumn = 1;
    state.cursorRow = 1;
    state.currentLine = 1;
    state.lastLine = 1;
    state.currentFileName.clear();
    state.document.format = kScrivoFormat;
    ShowCurrentFile(state);
  }
  UpdateStatus(state);
}

void QuitCommand(EditorState& state) {
  state.toolkit.OpenWindow(11, 7, 66, 17, 0x02, 0x70, 2, 1, 1, "QUIT!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("    Are you sure?  You may need to save and/or ");
  console.WriteLine("    print your work before you actually end.   ");
  console.WriteLine();
  console.WriteLine("               Quit?   Y or N =>  ");
  console.WriteLine();
  console.WriteText("    (X removes resident version from memory.)");
  // The X line was written last, so the cursor goes back up to the prompt: on row 4 the arrow ends
  // in column 32, and column 34 leaves one blank before the answer.
  console.GotoXY(34, 4);
  state.answer = ReadWholeKey(state);
  if (state.answer == 'Y' || state.answer == 'y' || state.answer == 'X' || state.answer == 'x') {
    state.quitRequested = true;
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
