#pragma once
// Suggestions for a misspelt word, best first: the words of the lists within two edits of
// it (letters left out, added, changed or swapped), each edit weighed by how people
// mistype: a doubled or undoubled letter, a swapped pair, a neighbouring key or a vowel for a
// vowel cost less than a letter from nowhere; words that sound like it rank higher.

#include <string>
#include <string_view>
#include <vector>

#include "speller/suggestion_lexicon.h"

namespace scrivo {

// The costs of the edits and the ranking's corrections, in the same units. Tunable from the
// suggestion benchmark; the defaults are what it found best on its tuning half.
struct SuggestionWeights {
  int changedLetter = 13;
  int neighbouringKey = 10;
  int vowelForVowel = 9;
  int soundAlike = 7;        // c/k/s, s/z, i/y, f/v, g/j and the like
  int letterLeftOut = 6;
  int doubleLeftOut = 3;     // accomodate for accommodate
  int letterAdded = 10;
  int doubleAdded = 6;       // untill for until
  int apostropheLeftOut = 4; // dont for don't
  int swappedPair = 4;
  int firstLetterChanged = 3;
  int soundsDifferent = 3;   // the phonetic keys differ
  int possessive = 6;        // an "'s" word offered for a word without an apostrophe
  int limit = 20;            // the highest edit cost still offered
  int widerLimit = 30;       // tried when the limit gives fewer than widenBelow words
  int widenBelow = 1;
};

// At most `count` suggestions for `word` (lower case, as the check gives it), best first.
std::vector<std::string> Suggest(const SuggestionLexicon& lexicon, std::string_view word,
                                 std::size_t count,
                                 const SuggestionWeights& weights = SuggestionWeights());

}  // namespace scrivo
