/*
 * Runs the print popup and sends the document unless the user presses Esc. The set-up step reports
 * its result through printerCodes, which the alignment prompt or a font menu may change before the
 * job is sent.
 */
#include "printing/print_command.h"

#include "screen/answer_keys.h"
#include "editor/editing_screen.h"
#include "printing/font_codes.h"
#include "printing/font_menu.h"
#include "printing/print_job.h"
#include "printing/printer_setup.h"

namespace scrivo {

namespace {

// `upper` must be a capital letter: for 'F' the second test is against 'F' - 'A' + 'a' = 'f'.
bool IsLetter(char value, char upper) { return value == upper || value == upper - 'A' + 'a'; }

// Without the font menu the user only confirms that the paper is in place.
void AlignmentPrompt(EditorState& state) {
  Console& console = state.console();
  console.WriteLine();
  console.WriteLine("   Check printer for proper alignment.             ");
  console.WriteLine();
  console.WriteLine();
  console.WriteText("   Press any key to continue...");
  if (ReadWholeKey(state.machine) == ctrl::kEscape) {
    PrinterSetupOf(state).printerCodes = kDoNotPrint;
  }
}

void ChoosePrinterSetup(EditorState& state) {
  if (!IsLetter(FontMenuLetter(state), 'F')) {
    AlignmentPrompt(state);
  } else if (IsLetter(PrinterLetter(state), 'I')) {
    ProprinterFontMenu(state);
  } else {
    EpsonFontMenu(state);
  }
}

}  // namespace

void PrintCommand(EditorState& state) {
  // Without this reset, the "n" of an earlier Esc would survive the alignment prompt and stop this
  // job too.
  PrinterSetupOf(state).printerCodes = kNoCodesChosen;
  state.toolkit.OpenWindow(CommandPopup(0x0E, 0x30), "PRINT");
  state.console().GotoXY(1, 1);
  ChoosePrinterSetup(state);
  // The whole string is compared, so the tab stops are appended only after this test.
  if (PrinterSetupOf(state).printerCodes.view() != kDoNotPrint) {
    AddTabStopCommands(state);
    SendPrintJob(state);
  }
  state.toolkit.CloseWindow();
  UpdateStatus(state);
}

}  // namespace scrivo
