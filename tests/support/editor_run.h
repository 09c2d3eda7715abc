#pragma once
// A headless run of the whole program: a fresh folder, machine and editor state per test,
// a key script in, and the screen, the state and the files to look at afterwards.

#include <map>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "editor/editor_state.h"
#include "printing/printer_setup.h"
#include "screen_picture.h"
#include "platform/headless/headless_machine.h"
#include "printer/cairo/pdf_renderer.h"
#include "temp_folder.h"

namespace scrivo::testing {

class EditorRun {
 public:
  explicit EditorRun(std::vector<std::string> parameters = {},
                     std::map<std::string, std::string> variables = {})
      : machine(folder.path(), std::move(parameters), std::move(variables)),
        state(machine) {
    ConnectPrinter(state, pageDrawer);
  }

  // Runs the program from its start with these keys; true when it ended by itself (Quit),
  // false when the keys ran out first.
  bool Run(const KeyScript& keys) {
    machine.AddKeys(keys);
    try {
      RunEditor(state);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  // Goes on with more keys in the main loop of a run that is already started.
  bool Continue(const KeyScript& keys) {
    machine.AddKeys(keys);
    try {
      RunMainLoop(state);
      RunEndSequence(state);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }

  std::string Row(int row) const { return machine.Row(row); }
  std::string Text(int column, int row, int length) const {
    return machine.Text(column, row, length);
  }
  std::uint8_t Attribute(int column, int row) const { return machine.Attribute(column, row); }
  ::testing::AssertionResult Shows(int column, int row,
                                   const std::vector<std::string>& picture) const {
    return ScreenShows(machine, column, row, picture);
  }

  TempFolder folder;
  HeadlessMachine machine;
  PdfRenderer pageDrawer;  // drawn in the test itself, as scvprint draws
  EditorState state;
};

}  // namespace scrivo::testing
