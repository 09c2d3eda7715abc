#include "printing/information_command.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "printing/font_codes.h"
#include "printing/print_job.h"
#include "printing/printer_setup.h"
#include "screen/answer_keys.h"

namespace scrivo {

namespace {

// A label and its number, the numbers right-aligned in one column.
std::string CountRow(std::string_view label, int count) {
  std::string row = " " + std::string(label);
  const std::string number = std::to_string(count);
  row.resize(std::max<std::size_t>(row.size() + 1, 24 - number.size()), ' ');
  return row + number;
}

// The pages of lines first..last as F5 would print them now.
int PrintedPages(EditorState& state, int first, int last) {
  const std::string setup = std::string(kNoCodesChosen) + TabStopCommands(state);
  return state.families.Made<Printer>().PagesOf(PrintJobOfLines(state, setup, first, last),
                                                PrinterFamilyOf(state));
}

}  // namespace

DocumentInformation GatherInformation(EditorState& state) {
  DocumentInformation information;
  information.lines = MarkedBlockOrDocument(state.document);
  const BlockOrDocumentLines& lines = information.lines;
  information.counts = CountText(state.document, lines);
  // An empty document still prints its one line, as F5 sends it.
  information.pages = lines.block ? PrintedPages(state, lines.first, lines.last)
                                  : PrintedPages(state, 1, state.document.lastLine);
  return information;
}

void ShowInformation(EditorState& state) {
  const DocumentInformation information = GatherInformation(state);
  const TextCounts& counts = information.counts;
  const bool block = information.lines.block;
  state.toolkit.OpenWindow(CommandPopup(0x30, 0x70),
                           block ? "INFORMATION: MARKED BLOCK" : "INFORMATION");
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.WriteLine();
  console.WriteLine(CountRow("Words", counts.words));
  console.WriteLine(CountRow("Characters", counts.characters));
  console.WriteLine(CountRow("Lines", counts.lines));
  console.WriteLine(CountRow("Paragraphs", counts.paragraphs));
  console.WriteLine(CountRow("Printed pages", information.pages));
  console.WriteLine();
  // Nothing was changed: the status line stays as it stood, its clock too.
  ReturnOnAnyKey(state.machine, state.toolkit);
}

}  // namespace scrivo
