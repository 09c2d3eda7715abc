/*
 * Goes through the recovery copies for the document's path in two passes and acts on at most one
 * of them. A copy whose writer still runs brings up a notice and ends the call; otherwise the
 * first copy later than the file is offered. A yes loads its lines as the document, a no leaves
 * the copy where it is. Each popup is closed before the text or status is drawn again.
 */
#include "app/recovery_offer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "editor/clock_texts.h"
#include "editor/editing_screen.h"
#include "editor/undo_steps.h"
#include "screen/answer_keys.h"
#include "screen/popup.h"

namespace scrivo {
namespace {

constexpr PopupLook kRecoverPopup = CommandPopup(0x30, 0x70);

std::string WrittenText(const RecoveryRecord& copy) {
  return ShortDateText(copy.writtenAt) + " at " + DialTimeText(copy.writtenAt);
}

// Whether the copy holds later work than the file: a file saved after it holds it already.
bool NewerThanFile(const RecoveryRecord& copy) {
  struct stat facts {};
  // Without a path, or when stat fails, there is no file time to compare with, so the copy counts
  // as newer and gets offered.
  if (copy.path.empty() || stat(copy.path.c_str(), &facts) != 0) return true;
  const timespec& changed = facts.st_mtim;
  // Nanoseconds decide only between equal seconds: a copy at 100 s 5 ns beats a file at 100 s 3
  // ns. Equal times count as not newer.
  return copy.written.tv_sec != changed.tv_sec ? copy.written.tv_sec > changed.tv_sec
                                               : copy.written.tv_nsec > changed.tv_nsec;
}

void SayAnotherScrivoEdits(EditorState& state, const RecoveryRecord& copy) {
  state.toolkit.OpenWindow(kRecoverPopup, "FILE IN USE");
  Console& console = state.console();
  state.toolkit.Beep();
  console.GotoXY(1, 2);
  console.WriteLine("  Another Scrivo (process " + std::to_string(copy.writer.pid) +
                    ") is editing");
  console.WriteLine("  this file and keeps a copy of its unsaved work,");
  console.WriteLine("  written on " + WrittenText(copy) + ".");
  console.WriteLine();
  console.WriteLine("  Whichever of the two saves last writes the file.");
  console.WriteLine();
  console.WriteText("          Press any key to continue...");
  ReadWholeKey(state.machine);
  state.toolkit.CloseWindow();
}

bool AskToTake(EditorState& state, const RecoveryRecord& copy) {
  state.toolkit.OpenWindow(kRecoverPopup, "RECOVER");
  Console& console = state.console();
  state.toolkit.Beep();
  console.GotoXY(1, 2);
  console.WriteLine(copy.path.empty() ? "  Scrivo ended without saving a text with no name."
                                      : "  Scrivo ended without saving changes to this file.");
  console.WriteLine("  A copy of the text was written on " + ShortDateText(copy.writtenAt));
  console.WriteLine("  at " + DialTimeText(copy.writtenAt) + ".");
  console.WriteLine();
  console.WriteLine("  Take the copy as the document?  N keeps it for");
  console.WriteLine("  the next start.");
  console.WriteLine();
  const bool yes = AskYesNo(console, state.machine, "                  Y or N => ");
  state.toolkit.CloseWindow();
  return yes;
}

// The copy's text becomes the document, as one step that Ctrl/Z takes back; it is in no
// file, so it is this run's copy from now on, and the old one goes.
void Take(EditorState& state, RecoveryCopy& recovery, const RecoveryRecord& copy) {
  {
    // The step lives only inside these braces, so it covers the load and ends before the cursor is
    // reset.
    ChangeStep step(state, ChangeRun::kNone);
    state.document.Load(copy.lines);
  }
  state.document.currentLine = 1;
  state.cursorRow = 1;
  state.cursorColumn = 1;
  RedrawText(state);
  // The order guards the text: the old copy is deleted only after Write succeeds, and a failed
  // write leaves it on disk.
  if (recovery.Write()) unlink(copy.file.c_str());
}

}  // namespace

void OfferRecoveredCopy(EditorState& state, RecoveryCopy& recovery) {
  const std::vector<RecoveryRecord> copies = recovery.CopiesFor(RecoveryPathOf(state));
  // All writers are checked before anything is offered, so a running process later in the list
  // still prevents an offer.
  for (const RecoveryRecord& copy : copies) {
    if (StillRunning(copy.writer)) {
      SayAnotherScrivoEdits(state, copy);
      UpdateStatus(state);
      return;
    }
  }
  for (const RecoveryRecord& copy : copies) {
    if (!NewerThanFile(copy)) continue;
    if (AskToTake(state, copy)) Take(state, recovery, copy);
    // A no ends the loop as well: further copies are not asked about in this call.
    break;
  }
  UpdateStatus(state);
}

}  // namespace scrivo
