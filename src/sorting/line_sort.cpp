// Alt/A and Alt/O: the Document through the sorter program and back.

#include "sorting/line_sort.h"

#include <sys/stat.h>

#include "documents/document_file.h"
#include "editor/editing_screen.h"
#include "sorting/sort_messages.h"
#include "sorting/sorted_lines.h"
#include "platform/exit_cleanup.h"
#include "files/programs.h"
#include "files/work_file.h"

namespace scrivo {

namespace {

// What the sorter writes goes on the screen the way the editor's own texts do, so that its
// messages stay in the grid where the editor's next texts follow them.
Programs& SorterPrograms(EditorState& state) {
  return state.families.Of<Programs>([&state] {
    auto programs = std::make_shared<Programs>(state.files);
    Machine& machine = state.machine;
    programs->SetOutputSink(
        [&machine](std::string_view text) { machine.console().WriteText(text); });
    programs->SetWatch(&machine.waitWatch());
    return programs;
  });
}

bool SameFile(DosFiles& files, std::string_view one, std::string_view other) {
  struct stat a, b;
  return stat(files.Resolve(one).c_str(), &a) == 0 && stat(files.Resolve(other).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The sorter in the current folder when the user can trust it (it is the user's or root's
// and nobody else may write it: a folder that came from elsewhere may hold anyone's
// program), else the first one along PATH that is not that same file; empty when none.
// `refused` tells that the current folder held one that was not trusted.
std::string SorterPath(EditorState& state, bool& refused) {
  FileSearch& search = state.fileSearch;
  refused = false;
  if (search.FileExists(kSorterProgram)) {
    search.workFile().CloseFile();
    if (SorterPrograms(state).Trusted(kSorterProgram)) return std::string(kSorterProgram);
    refused = true;
  }
  std::string found = search.FindOnPath(kSorterProgram);
  if (refused && SameFile(state.files, found, kSorterProgram)) return {};
  return found;
}

// Erases the work file if it is there, never what a link of that name points to.
void EraseWorkFile(EditorState& state, std::string_view name) {
  RemoveWorkFile(state.files, name);
}

// Opens the sorted file: only a plain file of the user's, never through a link.
bool OpenSortedFile(EditorState& state, TextFile& sorted) {
  UncheckedIo unchecked(state.files);
  LimitToADocument(sorted);
  const bool opened = sorted.OpenWorkFileForReading(kSortOutputFile) == 0;
  state.files.ClearError();
  return opened;
}

// The sorter's file goes with the editor should it end during the sort, as the work files
// the editor makes itself do.
void NoteSorterFile(EditorState& state) {
  exit_cleanup::NoteWorkFile(state.files.Resolve(kSortOutputFile).c_str());
}

// Runs the sorter over the work file and tells the user when it did not start, failed or
// was stopped. True when it ended well.
bool RunSorter(EditorState& state, char sortDirection) {
  Console& console = state.console();
  console.GotoXY(2, 6);
  console.WriteText(std::string(39, ' '));
  console.GotoXY(6, 2);
  console.WriteLine("            Sort in progress.");
  bool refused = false;
  std::string sorter = SorterPath(state, refused);
  state.machine.ShowScreen();  // the popup stays in sight while the sorter works
  Programs& programs = SorterPrograms(state);
  // The one in the current folder is checked again as it is started: the file that runs is
  // the one found trusted, whatever took its name since.
  const bool here = sorter == kSorterProgram;
  programs.RunProgram(sorter, SortCommandTail(sortDirection, state.cursorColumn),
                      here ? Programs::Trust::kTrusted : Programs::Trust::kAsFound);
  const int exitCode = programs.ChildExitCode();
  const bool untrusted = here && programs.DosError() == dos_error::kAccessDenied;
  if ((programs.DosError() == dos_error::kFileNotFound && refused) || untrusted) {
    // "cannot find" would mislead: the user sees the file in the folder.
    ReportSorterNotTrusted(state);
  } else if (programs.DosError() != 0) {
    ReportSorterNotStarted(state, programs.DosError());
  } else if (programs.Stopped()) {
    ReportSorterStopped(state);
  } else if (exitCode != 0) {
    ReportSorterFailed(state);
  }
  return programs.DosError() == 0 && exitCode == 0;
}

}  // namespace

std::string SortCommandTail(char sortDirection, int cursorColumn) {
  std::string column = StripLeading(RightAligned(cursorColumn, 2), ' ').substr(0, 3);
  return " " + std::string(kSortInputFile) + " " + std::string(kSortOutputFile) + " /" +
         sortDirection + "/+" + column + "/c/q";
}

void SortLines(EditorState& state, char sortDirection) {
  state.toolkit.OpenWindow(CommandPopup(0x74, 0x4F), "SORT");
  const std::vector<std::string> handed = HandedLines(state);
  // Only a file this sorter run writes may replace the Document, never one left from before;
  // a work file that cannot be made (read-only, another user's) ends the sort before the
  // sorter starts, with the Document as it was and that file left alone.
  const bool ready =
      WriteWorkDocument(state, kSortInputFile) && ClearWorkFileOrReport(state, kSortOutputFile);
  std::optional<std::vector<std::string>> sorted;
  if (ready) {
    TextFile sortedFile(state.files);
    NoteSorterFile(state);
    // A sorter that failed may have left half its file: the Document stays as it was.
    if (RunSorter(state, sortDirection) && OpenSortedFile(state, sortedFile)) {
      sorted = ReadSortedLines(state, sortedFile, handed);
      if (!sorted) ReportSortedFileWrong(state);
    }
    state.console().GotoXY(6, 6);
    state.console().WriteText("            Sort Completed.  ");
  }
  state.toolkit.CloseWindow();

  if (sorted) {
    state.lineLimitReached = false;
    state.linesTruncated = false;
    PutSortedLines(state, *sorted);
    RedrawText(state);
    ShowCurrentFile(state);
  }
  EraseWorkFile(state, kSortInputFile);
  EraseWorkFile(state, kSortOutputFile);
  UpdateStatus(state);
}

void SortAscending(EditorState& state) { SortLines(state, 'a'); }
void SortDescending(EditorState& state) { SortLines(state, 'r'); }

}  // namespace scrivo
