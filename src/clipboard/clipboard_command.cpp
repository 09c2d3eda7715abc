/*
 * Picks the lines, builds their text once and hands that same string to the terminal and then to a
 * desktop clipboard program. The popup names the desktop clipboard if a program took the text, and
 * the terminal otherwise.
 */
#include "clipboard/clipboard_command.h"

#include <string>

#include "clipboard/clipboard_text.h"
#include "clipboard/clipboard_tools.h"
#include "editor/editing_screen.h"
#include "screen/answer_keys.h"

namespace scrivo {

namespace {

// Gives " 1 line copied to " for one line and " 12 lines copied to " for twelve; the caller adds
// the destination.
std::string LinesWent(const BlockOrDocumentLines& lines) {
  return " " + std::to_string(lines.count()) + (lines.count() == 1 ? " line" : " lines") +
         " copied to ";
}

void ShowWhereTheLinesWent(EditorState& state, const BlockOrDocumentLines& lines,
                           DesktopClipboard clipboard) {
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70),
                           lines.block ? "CLIPBOARD: MARKED BLOCK" : "CLIPBOARD");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine();
  switch (clipboard) {
    case DesktopClipboard::kX:
      console.WriteLine(LinesWent(lines) + "the X clipboard.");
      break;
    case DesktopClipboard::kWayland:
      console.WriteLine(LinesWent(lines) + "the Wayland clipboard.");
      break;
    case DesktopClipboard::kNone:
      console.WriteLine(LinesWent(lines) + "the terminal.");
      console.WriteLine();
      console.WriteLine(" The terminal puts the text on the clipboard where it");
      console.WriteLine(" lets programs do so (the README says how).");
      break;
  }
  console.WriteLine();
  ReturnOnAnyKey(state.machine, state.toolkit);
}

}  // namespace

void CopyToClipboard(EditorState& state) {
  const BlockOrDocumentLines lines = MarkedBlockOrDocument(state.document);
  // Leaves before either clipboard is touched, so what they held stays.
  if (lines.count() <= 0) {
    state.toolkit.Beep();
    return;
  }
  const std::string text = ClipboardText(state.document, lines);
  state.machine.CopyToTerminalClipboard(text);
  // The desktop copy is an argument, so it has finished before the popup opens and can report its
  // result.
  ShowWhereTheLinesWent(state, lines, CopyToDesktopClipboard(state.machine, text));
  UpdateStatus(state);
}

}  // namespace scrivo
