#include "printing/print_job.h"

#include "printing/print_screens.h"
#include "printing/printer_setup.h"
#include "files/utf8_cp437.h"

namespace scrivo {

namespace {

using namespace std::string_literals;

constexpr char kFormFeed = '\x0C';
constexpr const char* kUnnamedJob = "Scrivo";

// The document's name as the spooler's queue shows it, so that a user finds the job there.
std::string JobTitle(const EditorState& state) {
  if (state.currentFileName.empty()) return kUnnamedJob;
  return Utf8FromCp437(state.currentFileName.view());
}

// Stops at the first line the printer refuses. The command does not end the program over
// it, as a run-time error would: the unsaved document would go with it.
bool SendLines(EditorState& state) {
  Printer& printer = state.families.Made<Printer>();
  for (int line = 1; line <= state.document.lastLine; ++line) {
    if (!printer.Write(PrintedLine(state, line))) return false;
  }
  return !PrinterSetupOf(state).formfeedOn || printer.Write(std::string(1, kFormFeed));
}

}  // namespace

std::string TabStopCommands(const EditorState& state) {
  const char offset = static_cast<char>(state.ruler.printerOffset - 1);
  return "\x1B\x44\x00"s               // ESC D NUL: clear all tab stops
         + "\x1B\x44"s + offset + '\x00';  // one tab stop at the offset
}

void AddTabStopCommands(EditorState& state) {
  PrinterSetupOf(state).printerCodes += TabStopCommands(state);
}

PrinterFamily PrinterFamilyOf(const EditorState& state) {
  const char letter = PrinterLetter(state);
  return letter == 'I' || letter == 'i' ? PrinterFamily::kProprinter : PrinterFamily::kEpson;
}

std::string PrintJobOfLines(EditorState& state, std::string_view setup, int first, int last) {
  std::string job(setup);
  for (int line = first; line <= last; ++line) job += PrintedLine(state, line);
  if (PrinterSetupOf(state).formfeedOn) job += kFormFeed;
  return job;
}

std::string PrintedLine(const EditorState& state, int line) {
  return '\t' + state.line(line).str() + "\r\n";
}

void SendPrintJob(EditorState& state) {
  Printer& printer = state.families.Made<Printer>();
  printer.SetFamily(PrinterFamilyOf(state));
  printer.SetJobTitle(JobTitle(state));
  bool ready = printer.Write(PrinterSetupOf(state).printerCodes);
  if (ready) {
    ShowPrinterPicture(state);
    state.machine.ShowScreen();  // the picture stays in sight while a slow device takes the job
    ready = SendLines(state);
  }
  // A spooler that had no printer to take the job says so only when the job ends.
  ready = printer.EndJob() && ready;
  if (!ready) ShowPrinterNotReady(state, printer.FailureReason());
}

}  // namespace scrivo
