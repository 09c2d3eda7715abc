#pragma once
// The sorter's command line: INPUT OUTPUT and the switches /a or /r, /+N, /c and /q, which
// may stand in one word ("/a/+12/c/q") or in several, in any order and either case.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace scvsort {

struct SorterOptions {
  std::string input;
  std::string output;
  bool descending = false;
  std::size_t keyColumn = 1;  // from 1
  bool caseBlind = false;
  bool quiet = false;
};

// The options, or nothing with `error` saying what is wrong in one line.
std::optional<SorterOptions> ParseOptions(const std::vector<std::string>& words,
                                          std::string& error);

inline constexpr const char* kUsage = "usage: scvsort.com INPUT OUTPUT /a|/r /+N [/c] [/q]";

}  // namespace scvsort
