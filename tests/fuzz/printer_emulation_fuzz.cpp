// The printer emulation's interpreter: any job for either family. Every command takes at
// least one byte and its arguments lie inside the job; the pages do not depend on how the
// job was cut into writes; every page is there and every run stands on the paper.

#include <vector>

#include "fuzz_support.h"
#include "printer/emulation/control_codes.h"
#include "printer/emulation/emulated_printer.h"

namespace scrivo {
namespace {

void CheckCommands(PrinterFamily family, std::string_view job) {
  while (!job.empty()) {
    const std::optional<PrinterCommand> command = NextPrinterCommand(family, job);
    if (!command) return;  // the rest waits for bytes that never come
    FUZZ_CHECK(command->length >= 1 && command->length <= job.size());
    if (!command->args.empty()) {
      FUZZ_CHECK(command->args.data() >= job.data() &&
                 command->args.data() + command->args.size() <= job.data() + job.size());
    }
    job.remove_prefix(command->length);
  }
}

bool SameRun(const TextRun& a, const TextRun& b) {
  return a.x == b.x && a.top == b.top && a.look == b.look && a.text == b.text;
}

bool SamePages(const std::vector<PrintedPage>& a, const std::vector<PrintedPage>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t p = 0; p < a.size(); ++p) {
    if (a[p].runs.size() != b[p].runs.size()) return false;
    for (std::size_t r = 0; r < a[p].runs.size(); ++r) {
      if (!SameRun(a[p].runs[r], b[p].runs[r])) return false;
    }
  }
  return true;
}

void CheckPages(const std::vector<PrintedPage>& pages, const Paper& paper) {
  FUZZ_CHECK(!pages.empty());
  const double height = paper.heightPoints * kVerticalUnitsPerInch / 72.0;
  for (const PrintedPage& page : pages) {
    for (const TextRun& run : page.runs) {
      FUZZ_CHECK(!run.text.empty());
      FUZZ_CHECK(run.look.advance > 0);
      // Every glyph on the sheet: inside the print line, its line's box above the bottom.
      FUZZ_CHECK(run.x >= 0 && run.end() <= PrintLineLength(paper));
      FUZZ_CHECK(run.look.lineHeight >= 1);
      FUZZ_CHECK(run.top >= 0 && run.top + run.look.lineHeight <= height + 1e-6);
    }
  }
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  fuzz::InputParts input(data, size);
  const std::uint8_t choice = input.Byte();
  const PrinterFamily family = (choice & 1) != 0 ? PrinterFamily::kProprinter : PrinterFamily::kEpson;
  const Paper paper = (choice & 2) != 0 ? A4Paper() : LetterPaper();
  const unsigned cut = 1 + (choice >> 2) % 16;
  // Two jobs, so that the modes one leaves behind meet the next.
  const std::string_view first = input.Part(fuzz::kFileSeparator);
  const std::string_view second = input.Rest();
  CheckCommands(family, first);
  CheckCommands(family, second);

  EmulatedPrinter whole(family, paper), inPieces(family, paper);
  for (std::string_view job : {first, second}) {
    whole.Feed(job);
    for (std::size_t at = 0; at < job.size(); at += cut) inPieces.Feed(job.substr(at, cut));
    const std::vector<PrintedPage> pages = whole.EndJob();
    CheckPages(pages, paper);
    FUZZ_CHECK(SamePages(pages, inPieces.EndJob()));
  }
  return 0;
}
