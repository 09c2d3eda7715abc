// Alt/A and Alt/O: the Document through the sorter program and back.

#include "sorting/line_sort.h"

#include "documents/document_file.h"
#include "editor/editing_screen.h"
#include "sorting/sort_messages.h"
#include "system/work_file.h"

namespace scrivo {

namespace {

// The sorter in the current folder, else the first one along PATH.
std::string SorterPath(WindowToolkit& toolkit) {
  if (toolkit.FileExists(kSorterProgram)) {
    toolkit.workFile().CloseFile();
    return std::string(kSorterProgram);
  }
  return toolkit.FindOnPath(kSorterProgram);
}

// Erases the work file if it is there, never what a link of that name points to.
void EraseWorkFile(EditorState& state, std::string_view name) {
  RemoveWorkFile(state.machine.files(), name);
}

// Opens the sorted file in workFile: only a plain file of the user's, never through a link.
bool OpenSortedFile(EditorState& state) {
  UncheckedIo unchecked(state.machine.files());
  const bool opened = state.toolkit.workFile().OpenWorkFileForReading(kSortOutputFile);
  state.machine.files().LastIoError();
  return opened;
}

// Runs the sorter over the work file and tells the user when it did not start or failed.
void RunSorter(EditorState& state, char sortDirection) {
  Console& console = state.console();
  console.GotoXY(2, 6);
  console.WriteText(std::string(39, ' '));
  console.GotoXY(6, 2);
  console.WriteLine("            Sort in progress.");
  std::string sorter = SorterPath(state.toolkit);
  state.machine.ShowScreen();  // the popup stays in sight while the sorter works
  Programs& programs = state.machine.programs();
  programs.RunProgram(sorter, SortCommandTail(sortDirection, state.cursorColumn));
  const int exitCode = programs.ChildExitCode();
  if (programs.DosError() != 0) ReportSorterNotStarted(state, programs.DosError());
  if (exitCode != 0) ReportSorterFailed(state);
  console.GotoXY(6, 6);
  console.WriteText("            Sort Completed.  ");
}

}  // namespace

std::string SortCommandTail(char sortDirection, int cursorColumn) {
  std::string column = StripLeading(RightAligned(cursorColumn, 2), ' ').substr(0, 3);
  return " " + std::string(kSortInputFile) + " " + std::string(kSortOutputFile) + " /" +
         sortDirection + "/+" + column + "/c/q";
}

void SortLines(EditorState& state, char sortDirection) {
  state.toolkit.OpenWindow(CommandPopup(0x74, 0x4F), "SORT");
  // Only a file this sorter run writes may replace the Document, never one left from before;
  // a work file that cannot be made ends the sort with the Document as it was.
  const bool ready =
      WriteWorkDocument(state, kSortInputFile) && ClearWorkFileOrReport(state, kSortOutputFile);
  if (ready) RunSorter(state, sortDirection);
  state.toolkit.CloseWindow();

  bool sorted = ready && OpenSortedFile(state);
  if (sorted) {
    state.lineLimitReached = false;
    state.linesTruncated = false;
    ReadDocumentFile(state);
    if (state.toolkit.workFile().isOpen()) state.toolkit.workFile().CloseFile();
    RedrawText(state);
  }
  if (sorted) ShowCurrentFile(state);
  EraseWorkFile(state, kSortInputFile);
  EraseWorkFile(state, kSortOutputFile);
  UpdateStatus(state);
}

void SortAscending(EditorState& state) { SortLines(state, 'a'); }
void SortDescending(EditorState& state) { SortLines(state, 'r'); }

}  // namespace scrivo
