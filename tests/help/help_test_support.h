#pragma once
// What the help tests share: the help's windows on the screen and the sounds it makes.

#include <algorithm>
#include <string>
#include <vector>

#include "../support/editor_run.h"

namespace scrivo::testing {


// The menu and topic windows have their inside at columns 12..66, rows 8..16.
inline constexpr int kHelpLeft = 12;
inline constexpr int kHelpTop = 8;
inline constexpr int kHelpWidth = 55;

inline std::string HelpRow(const EditorRun& run, int row) {
  return run.Text(kHelpLeft, kHelpTop + row - 1, kHelpWidth);
}

inline std::string PaddedTo(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

inline int ChirpCount(const HeadlessMachine& machine) {
  const std::vector<std::string> chirp = {"tone 2000", "tone 1000", "silence"};
  const auto& log = machine.soundLog();
  int count = 0;
  for (auto it = log.begin(); it != log.end();) {
    it = std::search(it, log.end(), chirp.begin(), chirp.end());
    if (it == log.end()) break;
    ++count;
    it += static_cast<std::ptrdiff_t>(chirp.size());
  }
  return count;
}

inline const std::string kTopicTitle =
    " HELP \xCD\xCD\xCD Use \x18/\x19 or PgUp/PgDn \xCD\xCD\xCD ESC to return  ";

}  // namespace scrivo::testing
