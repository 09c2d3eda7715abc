#pragma once
// Jobs as the print command builds them, fed to a fresh emulated printer.

#include <string>
#include <vector>

#include "printing/font_codes.h"
#include "printer/emulation/emulated_printer.h"

namespace scrivo::testing {

using namespace std::string_literals;

// The set-up codes a run of menu keys leaves in printerCodes (the byte 0x08 first, as when
// the command starts; a type replaces everything before it).
inline std::string MenuCodes(const FontMenuTable& menu, const std::string& keys) {
  std::string codes = "\x08";
  for (char key : keys) {
    const FontKey* found = FindFontKey(menu, static_cast<std::uint8_t>(key));
    if (found == nullptr) continue;
    if (found->role == FontKeyRole::kType) {
      codes = std::string(menu.typePrefix) + std::string(found->bytes);
    } else {
      codes += std::string(found->bytes);
    }
  }
  return codes;
}

// The whole job: set-up, the tab stop at the printer offset, each line behind a tab.
inline std::string Job(const std::string& codes, const std::vector<std::string>& lines,
                       int printerOffset = 1) {
  std::string job = codes + "\x1B\x44\x00"s + "\x1B\x44"s +
                    static_cast<char>(printerOffset - 1) + '\x00';
  for (const std::string& line : lines) job += "\t" + line + "\r\n";
  return job;
}

inline PrinterFamily FamilyOf(const FontMenuTable& menu) {
  return &menu == &ProprinterCodes() ? PrinterFamily::kProprinter : PrinterFamily::kEpson;
}

inline std::vector<PrintedPage> Printed(PrinterFamily family, const std::string& job,
                                        const Paper& paper = LetterPaper()) {
  EmulatedPrinter printer(family, paper);
  printer.Feed(job);
  return printer.EndJob();
}

// Every character on the pages, run after run, and the text of one page.
inline std::string PageText(const PrintedPage& page) {
  std::string text;
  for (const TextRun& run : page.runs) text += run.text;
  return text;
}

}  // namespace scrivo::testing
