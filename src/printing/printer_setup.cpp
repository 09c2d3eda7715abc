/*
 * Finds the font set-up and the printer through the state's `families`, so callers share them
 * without passing them around, and takes menu choices from the first letter of a settings record.
 */
#include "printing/printer_setup.h"

namespace scrivo {

namespace {

// The empty check comes first because an empty record has no character to index.
char FirstLetter(const Text<80>& record) { return record.empty() ? '\0' : record[0]; }

}  // namespace

PrinterSetup& PrinterSetupOf(EditorState& state) { return state.families.Of<PrinterSetup>(); }

char FontMenuLetter(const EditorState& state) {
  return FirstLetter(state.startup.settingsRecords.fontMenu());
}

char PrinterLetter(const EditorState& state) {
  return FirstLetter(state.startup.settingsRecords.printer());
}

void ConnectPrinter(EditorState& state, PageDrawer& pageDrawer) {
  Machine& machine = state.machine;
  state.families.Of<Printer>([&machine, &pageDrawer] {
    const Environment& environment = machine.environment();
    // A plain `new`, since `std::make_shared` has no way to take the custom deleter below.
    auto* printer = new Printer(environment.Variable("SCRIVO_LPT1"),
                                environment.Variable("SCRIVO_PRINT"),
                                environment.Variable("PAPERSIZE"), &pageDrawer);
    printer->SetWatch(&machine.waitWatch());
    // A job still open is ended without the watch: the program has given the terminal back.
    return std::shared_ptr<Printer>(printer, [](Printer* ended) {
      ended->SetWatch(nullptr);
      delete ended;
    });
  });
}

}  // namespace scrivo
