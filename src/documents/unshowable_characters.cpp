// The warning window for a UTF-8 file that the screen cannot show, in the colours and the
// manner of the line-limit warnings.

#include "documents/unshowable_characters.h"

#include <string>

#include "screen/answer_keys.h"

namespace scrivo {

void ShowUnshowableCharacters(EditorState& state) {
  state.toolkit.OpenWindow(CommandPopup(0x4F, 0x74), "UNKNOWN CHARACTERS!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine("  \"" + state.currentFileName.str() + "\" ");
  console.WriteLine("   holds characters that Scrivo cannot show.");
  console.WriteLine("   They appear as the odd marks they are made of;");
  console.WriteLine("   a save writes their bytes back as they were read.");
  console.WriteLine();
  console.WriteLine("   The file has been loaded without its name, so");
  console.WriteLine("   a save asks for one and this file stays intact.");
  console.WriteLine();
  console.WriteText("   Hit ESC to continue............  ");
  // An extended key is read whole, so that its scan code never passes for ESC.
  while (ReadWholeKey(state.machine) != ctrl::kEscape) {
  }
  state.toolkit.CloseWindow();
}

}  // namespace scrivo
