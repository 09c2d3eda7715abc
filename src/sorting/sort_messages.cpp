#include "sorting/sort_messages.h"

#include <array>
#include <string_view>

namespace scrivo {

namespace {

constexpr std::string_view kReturnPrompt = " Press any key to return to Scrivo ... ";

}  // namespace

void ReportSorterNotStarted(EditorState& state, int dosError) {
  Console& console = state.console();
  console.ClearViewport();
  state.toolkit.Beep();
  console.WriteLine("               SORT PROCESS ABORTED!           ");
  console.WriteText("                   Error Code: ");
  console.WriteNumber(dosError);
  console.WriteLine();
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

void ReportSorterFailed(EditorState& state) {
  Console& console = state.console();
  console.WriteLine(" <--- THIS IS A DOS ERROR MESSAGE!");
  state.toolkit.Beep();
  console.WriteLine();
  console.WriteLine("          SORT PROCESS ABORTED!");
  console.WriteLine();
  console.WriteText(kReturnPrompt);
  state.toolkit.WaitForKey();
}

}  // namespace scrivo
