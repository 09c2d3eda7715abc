/*
 * Explains a failed sort inside the popup that SortLines has open, beeps, and holds the text until
 * a key is pressed. When the sorter did not start, the popup is cleared and filled with an error
 * code and advice. When it did run, its own output stays and the verdict is added below through
 * ReportAborted. Nothing is returned: RunSorter and SortLines pick the report and keep the
 * document as it was.
 */
#include "sorting/sort_messages.h"

#include <array>
#include <string_view>

#include "platform/dos_errors.h"

namespace scrivo {

namespace {

constexpr std::string_view kReturnPrompt = " Press any key to return to Scrivo ... ";

// The end of every failure that the sorter's own screen output stands above.
void ReportAborted(EditorState& state) {
  // Writes on from the cursor without clearing. The wait for a key matters because SortLines
  // closes the window soon after the report returns.
  Console& console = state.console();
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine("          SORT PROCESS ABORTED!");
  console.WriteLine();
  console.WriteText(kReturnPrompt);
  state.toolkit.WaitForKey();
}

// The head of the explanations of a sorter that did not start.
void WriteNotStarted(EditorState& state, int dosError) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine("               SORT PROCESS ABORTED!           ");
  console.WriteText("                   Error Code: ");
  console.WriteNumber(dosError);
  console.WriteLine();
}

}  // namespace

void ReportSorterNotStarted(EditorState& state, int dosError) {
  Console& console = state.console();
  WriteNotStarted(state, dosError);
  constexpr std::array<std::string_view, 5> kExplanation{
      " If the above error code is 8, you do not have",
      " enough memory to sort this document.  If the code",
      " is 2, Scrivo cannot find SCVSORT.COM.  SCVSORT.COM",
      " must be in the current directory or in the path.",
      " If the code is somthing else, SCV is not the problem.",
  };
  for (std::string_view line : kExplanation) console.WriteLine(line);
  console.WriteText(kReturnPrompt);
  state.toolkit.WaitForKey();
}

void ReportSorterNotTrusted(EditorState& state) {
  Console& console = state.console();
  // RunSorter comes here with a file-not-found error, so the code printed is chosen here and is
  // not the one DOS gave.
  WriteNotStarted(state, dos_error::kAccessDenied);
  constexpr std::array<std::string_view, 4> kExplanation{
      " SCVSORT.COM in the current directory is not run:",
      " it must be yours (or root's), and nobody else may",
      " write it. Correct that, or put SCVSORT.COM in",
      " the path.",
  };
  for (std::string_view line : kExplanation) console.WriteLine(line);
  console.WriteText(kReturnPrompt);
  state.toolkit.WaitForKey();
}

void ReportSorterFailed(EditorState& state) {
  // No line break comes first, so the arrow lands right behind a message whose line the sorter
  // left open.
  state.console().WriteLine(" <--- THIS IS A DOS ERROR MESSAGE!");
  ReportAborted(state);
}

void ReportSorterStopped(EditorState& state) {
  Console& console = state.console();
  // In column 1 the cursor already has a fresh line; anywhere else the notice would run on behind
  // the sorter's unfinished output.
  if (console.WhereX() != 1) console.WriteLine();
  console.WriteLine(" The sort was stopped; the document is as it was.");
  ReportAborted(state);
}

void ReportSortedFileWrong(EditorState& state) {
  Console& console = state.console();
  if (console.WhereX() != 1) console.WriteLine();
  console.WriteLine(" The sorted file does not hold the document's lines;");
  console.WriteLine(" the document is as it was.");
  ReportAborted(state);
}

}  // namespace scrivo
