#pragma once
// LPT1 and the set-up chosen for it in the font menu. The printer is made once, at the
// program's start; help and the spelling list print on it too (`families.Made<Printer>()`).

#include "editor/editor_state.h"
#include "printer/page_drawer.h"
#include "printer/printer.h"

namespace scrivo {

// The codes and name the font menu chose; the font type holds for one Print command.
struct PrinterSetup {
  Text<80> printerCodes;
  bool formfeedOn = false;
  int fontType = 0;
  Text<80> printerFontName;
};

PrinterSetup& PrinterSetupOf(EditorState& state);

// The settings letters that choose the font menu and the printer (records 10 and 11); 0
// when the record is empty.
char FontMenuLetter(const EditorState& state);
char PrinterLetter(const EditorState& state);

// Makes the editor's printer, which draws its PDF jobs with `pageDrawer` (it outlives the
// state), from the environment's SCRIVO_LPT1, SCRIVO_PRINT and PAPERSIZE.
void ConnectPrinter(EditorState& state, PageDrawer& pageDrawer);

}  // namespace scrivo
