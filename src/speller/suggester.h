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

// The costs of the edits, in tenths of a plain edit, and the ranking's corrections. Tunable
// from the suggestion benchmark; the defaults are what it found best on its tuning half.
struct SuggestionWeights {
  int changedLetter = 10;
  int neighbouringKey = 7;
  int vowelForVowel = 6;
  int soundAlike = 6;        // c/k/s, s/z, i/y, f/v, g/j and the like
  int letterLeftOut = 9;
  int doubleLeftOut = 5;     // accomodate for accommodate
  int letterAdded = 9;
  int doubleAdded = 5;       // untill for until
  int apostropheLeftOut = 4; // dont for don't
  int swappedPair = 6;
  int firstLetterChanged = 5;
  int soundsDifferent = 4;   // the phonetic keys differ
  int possessive = 6;        // an "'s" word offered for a word without an apostrophe
  int limit = 20;            // the highest edit cost still offered
  int widerLimit = 30;       // tried when the limit gives fewer than widenBelow words
  int widenBelow = 1;
  int familyBonus = 0;       // for a word that begins many others of the lists (walk,
  int familyCap = 8;         // walks, walked, ...): taken as a sign of a common word
};

// At most `count` suggestions for `word` (lower case, as the check gives it), best first.
std::vector<std::string> Suggest(const SuggestionLexicon& lexicon, std::string_view word,
                                 std::size_t count,
                                 const SuggestionWeights& weights = SuggestionWeights());

}  // namespace scrivo
