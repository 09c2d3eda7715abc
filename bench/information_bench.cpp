// The counts of Alt/I on a document, for bench/information.py:
//
//   information_bench DOCUMENT-LINES [RUNS]
//
// loads the lines of the file (one a line, code page 437) into the document, as a Get does,
// and gathers the INFORMATION popup's figures RUNS times (100 unless given): once over the
// whole document, once over a block of its middle third. It prints the figures and, for each
// of the two, the time of one gathering: the first, the median and the slowest, in
// microseconds, as "name=value" lines. The printer is the one of a drawn job on Letter paper,
// so that the pages are counted on a copy of its emulation, as the editor's default printer
// counts them.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "printer/pdf_helper_client.h"
#include "printing/information_command.h"
#include "printing/printer_setup.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> LinesOf(const char* name) {
  std::ifstream file(name, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

struct Timing {
  double first = 0, median = 0, slowest = 0;
};

Timing TimeGathering(scrivo::EditorState& state, int runs, scrivo::DocumentInformation& seen) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    seen = scrivo::GatherInformation(state);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  Timing timing;
  timing.first = times.front();
  std::sort(times.begin(), times.end());
  timing.median = times[times.size() / 2];
  timing.slowest = times.back();
  return timing;
}

void Print(const char* what, const scrivo::DocumentInformation& seen, const Timing& timing) {
  std::printf("%s_lines=%d\n%s_words=%d\n%s_characters=%d\n%s_paragraphs=%d\n%s_pages=%d\n", what,
              seen.counts.lines, what, seen.counts.words, what, seen.counts.characters, what,
              seen.counts.paragraphs, what, seen.pages);
  std::printf("%s_first_us=%.1f\n%s_median_us=%.1f\n%s_slowest_us=%.1f\n", what, timing.first,
              what, timing.median, what, timing.slowest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: information_bench DOCUMENT-LINES [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;
  const std::vector<std::string> lines = LinesOf(argv[1]);
  char folder[] = "/tmp/information-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  int status = 0;
  {
    scrivo::HeadlessMachine machine(
        folder, {}, {{"SCRIVO_LPT1", std::string(folder) + "/job.pdf"}, {"PAPERSIZE", "letter"}});
    scrivo::PdfHelperClient drawer;
    scrivo::EditorState state(machine);
    scrivo::ConnectPrinter(state, drawer);
    state.document.Load(lines);
    scrivo::DocumentInformation seen;
    Print("document", seen, TimeGathering(state, runs, seen));
    const int third = state.document.lastLine / 3;
    state.document.block = {third + 1, 2 * third};
    Print("block", seen, TimeGathering(state, runs, seen));
    status = seen.counts.lines > 0 ? 0 : 1;
  }
  std::filesystem::remove_all(folder);
  return status;
}
