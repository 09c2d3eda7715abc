#pragma once
// Where a search text stands in a line: exactly or in any case (only a to z fold), anywhere
// or as a whole word. Search and replace look for their text the same way.

#include <string>
#include <string_view>

namespace scrivo {

inline constexpr int kNoMatch = 0;

struct MatchRule {
  bool caseBlind = false;
  // The match touches no letter a-z or A-Z, digit or apostrophe on either side: the letters
  // that make a word for the spelling checker, and what would make it another word.
  bool wholeWords = false;
};

// The text with a to z in capitals when caseBlind; every other byte as it is.
std::string Folded(std::string_view text, bool caseBlind);

// The column (from 1) of the first match of `pattern` (already Folded by the rule) in the
// line at or after fromColumn, within the line's first 80 characters; kNoMatch when none.
int MatchColumn(std::string_view line, int fromColumn, std::string_view pattern,
                const MatchRule& rule);

}  // namespace scrivo
