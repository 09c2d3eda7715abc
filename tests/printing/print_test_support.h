#pragma once
// What the printing tests share: a settings file that chooses the printer menu, the bytes
// every job carries, and the PRINT popup's inside on the screen.

#include <algorithm>
#include <string>
#include <vector>

#include "../support/editor_run.h"

namespace scrivo::testing {

using namespace std::string_literals;


// ESC D NUL twice: all tab stops cleared, the one at offset 0 too (the ruler's P in column 1).
inline const std::string kTabsAtColumnOne = "\x1B\x44\x00\x1B\x44\x00\x00"s;

// The Proprinter's reset that each of its types begins with.
inline const std::string kProprinterReset =
    "\x1B\x49\x00\x1B\x46\x1B\x54\x1B\x41\x0C\x1B\x57\x00\x1B\x32\x1B\x48\x12"s;

// define.scv with the default frame; `ruler` is record 8, `fontMenu` record 10 and
// `printer` record 11.
inline std::string SettingsFile(const std::string& ruler, const std::string& fontMenu,
                                const std::string& printer) {
  return "\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n" + ruler + "\r\n\r\n" + fontMenu + "\r\n" +
         printer + "\r\n";
}

inline void UseEpsonMenu(EditorRun& run) { run.folder.Write("define.scv", SettingsFile("", "F", "")); }
inline void UseProprinterMenu(EditorRun& run) {
  run.folder.Write("define.scv", SettingsFile("", "F", "I"));
}

// The PRINT popup's inside: columns 12..65, rows 8..16.
inline std::string PopupRow(const EditorRun& run, int row) { return run.Text(12, 7 + row, 54); }

inline std::string PaddedTo(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

inline int CountSequence(const HeadlessMachine& machine, const std::vector<std::string>& sounds) {
  const auto& log = machine.soundLog();
  int count = 0;
  for (auto it = log.begin(); it != log.end();) {
    it = std::search(it, log.end(), sounds.begin(), sounds.end());
    if (it == log.end()) break;
    ++count;
    it += static_cast<std::ptrdiff_t>(sounds.size());
  }
  return count;
}

inline int ClickCount(const HeadlessMachine& machine) {
  return CountSequence(machine, {"tone 4000", "pause 5", "silence"});
}

}  // namespace scrivo::testing
