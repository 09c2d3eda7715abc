/*
 * Reports text that a load left out of the document, and supplies the check and the wording for
 * the question a save asks. The load's warning and WritesOverCutFile read the FileCut kept in the
 * document, while CutFileLoss is handed one. The save calls WritesOverCutFile first and builds its
 * question from CutFileLoss only when that is true.
 */
#include "documents/file_cut.h"

#include <sys/stat.h>

#include "editor/buffer_limit.h"
#include "screen/answer_keys.h"

namespace scrivo {

void ShowFileCutShort(EditorState& state) {
  const FileCut& cut = state.document.cut;
  state.toolkit.OpenWindow(CommandPopup(0x4F, 0x74), "CUT SHORT!");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine(QuotedFileNameLine(state));
  console.WriteLine("   has not been loaded whole: the reading stopped");
  console.WriteLine(cut.atEndMark ? "   at an end-of-file mark (Ctrl-Z, byte 26)."
                                  : "   at 4 MB, the most Scrivo reads of one file.");
  console.WriteLine();
  console.WriteLine("   " + CountOfLines(cut.linesLeftOut, cut.atLeast) +
                    " left out; a save over it will ask.");
  console.WriteLine();
  console.WriteText("   Hit ESC to continue............  ");
  // An extended key is read whole, so that its scan code never passes for ESC.
  while (ReadWholeKey(state.machine) != ctrl::kEscape) {
  }
  state.toolkit.CloseWindow();
}

bool WritesOverCutFile(const EditorState& state, const std::string& posixPath) {
  const FileCut& cut = state.document.cut;
  struct stat facts {};
  if (!cut.any() || posixPath.empty() || stat(posixPath.c_str(), &facts) != 0) return false;
  // Device and inode are compared, not names, so another spelling of the path or a link to the cut
  // file counts as that file too.
  return facts.st_dev == cut.device && facts.st_ino == cut.inode;
}

std::vector<std::string> CutFileLoss(const FileCut& cut) {
  const std::string shortened =
      cut.linesShortened > 0 ? "the ends of " + CountOfLines(cut.linesShortened) : "";
  // With nothing left out, the shortened lines are the whole loss, so this expects linesShortened
  // above 0; both counts set give two lines joined by "and".
  if (cut.linesLeftOut == 0) return {"  over it loses " + shortened + "."};
  const std::string leftOut = CountOfLines(cut.linesLeftOut, cut.atLeast);
  if (shortened.empty()) return {"  over it loses " + leftOut + "."};
  return {"  over it loses " + leftOut + " and", "  " + shortened + "."};
}

}  // namespace scrivo
