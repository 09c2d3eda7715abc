// Finding a text in one line, by the rule of a find or a replace.

#include "editor/text_match.h"

#include <algorithm>

namespace scrivo {

namespace {

constexpr std::size_t kSearchedColumns = 80;  // nothing is looked for past a line's 80th

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '\'';
}

// The match from `at` (0-based) over `length` characters stands alone in the whole line.
bool StandsAlone(std::string_view line, std::size_t at, std::size_t length) {
  const bool openBefore = at == 0 || !IsWordCharacter(line[at - 1]);
  const bool openAfter = at + length >= line.size() || !IsWordCharacter(line[at + length]);
  return openBefore && openAfter;
}

}  // namespace

std::string Folded(std::string_view text, bool caseBlind) {
  std::string folded(text);
  if (!caseBlind) return folded;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

int MatchColumn(std::string_view line, int fromColumn, std::string_view pattern,
                const MatchRule& rule) {
  const std::string_view searched = line.substr(0, std::min(line.size(), kSearchedColumns));
  const auto from = static_cast<std::size_t>(fromColumn - 1);
  // An empty pattern is found at once, also behind the end of the line.
  if (from > searched.size()) return pattern.empty() ? fromColumn : kNoMatch;
  const std::string folded = Folded(searched, rule.caseBlind);
  for (std::size_t at = folded.find(pattern, from); at != std::string::npos;
       at = folded.find(pattern, at + 1)) {
    if (!rule.wholeWords || StandsAlone(line, at, pattern.size())) {
      return static_cast<int>(at) + 1;
    }
  }
  return kNoMatch;
}

}  // namespace scrivo
