// scvprint [--epson | --proprinter] JOB.prn OUT.pdf
//
// Draws a captured print job as the emulated printer prints it. Without a family option the
// job's own codes decide: the Proprinter menu's reset marks a Proprinter job, anything else is
// taken for Epson. The paper is the system's (PAPERSIZE, /etc/papersize, else Letter).

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "printer/emulation/emulated_printer.h"
#include "printer/cairo/pdf_renderer.h"
#include "printer/printer_output.h"

namespace {

using namespace scrivo;

constexpr std::size_t kMostJobBytes = 64u << 20;
constexpr std::string_view kUsage = "usage: scvprint [--epson | --proprinter] JOB.prn OUT.pdf";
// ESC I 0, ESC F, ESC T: the start of every Proprinter type's codes.
constexpr std::string_view kProprinterReset = {"\x1B\x49\x00\x1B\x46\x1B\x54", 7};

int Fail(const std::string& message) {
  std::cerr << "scvprint: " << message << "\n";
  return 1;
}

struct Options {
  bool familyGiven = false;
  PrinterFamily family = PrinterFamily::kEpson;
  std::vector<std::string> files;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--epson" || word == "--proprinter") {
      options.familyGiven = true;
      options.family = word == "--epson" ? PrinterFamily::kEpson : PrinterFamily::kProprinter;
    } else if (word.size() > 1 && word[0] == '-') {
      return false;
    } else {
      options.files.push_back(word);
    }
  }
  return options.files.size() == 2;
}

// The job's bytes, or an error message in `error`.
bool ReadJob(const std::string& path, std::string& job, std::string& error) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    error = path + " is a folder, not a print job";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  job = std::move(bytes).str();
  if (job.empty()) {
    error = path + " is empty: not a print job";
    return false;
  }
  if (job.size() > kMostJobBytes) {
    error = path + " is too large for a print job";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage << "\n";
    return 0;
  }
  if (!ParseOptions(argc, argv, options)) return Fail(std::string(kUsage));
  const std::string& input = options.files[0];
  const std::string& output = options.files[1];

  std::string job, error;
  if (!ReadJob(input, job, error)) return Fail(error);
  if (!options.familyGiven && job.find(kProprinterReset) != std::string::npos) {
    options.family = PrinterFamily::kProprinter;
  }

  const char* papersize = std::getenv("PAPERSIZE");
  const Paper paper = SystemPaper(papersize != nullptr ? papersize : "");
  EmulatedPrinter printer(options.family, paper);
  printer.Feed(job);
  PdfRenderer renderer;
  std::optional<std::string> pdf = renderer.Render(printer.EndJob(), paper);
  if (!pdf) return Fail("cannot draw the pages: no monospaced font (DejaVu Sans Mono) found");
  if (!ReplaceFileWith(output, *pdf)) return Fail("cannot write " + output);
  return 0;
}
