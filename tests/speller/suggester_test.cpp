// The suggester: known misspellings and the word it must offer first.

#include "speller/suggester.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "../support/case_name.h"
#include "speller/phonetic_key.h"
#include "speller/suggestion_lexicon.h"

namespace scrivo {
namespace {

// The words go in the order given, and Finish comes after the last AddLine and before any lookup.
// Callers need not sort their lists: one test below passes words out of order and repeated and
// expects them back sorted and once each.
SuggestionLexicon LexiconOf(const std::vector<std::string>& words) {
  SuggestionLexicon lexicon;
  for (const std::string& word : words) lexicon.AddLine(word);
  lexicon.Finish();
  return lexicon;
}

// Near neighbours of each other, so that each pair below has rivals to beat.
const std::vector<std::string> kSmallList = {
    "the",     "then",    "they",     "tea",     "ten",      "thee",    "their",   "there",
    "don't",   "done",    "dolt",     "receive", "relieve",  "deceive", "until",   "unit",
    "accommodate", "accumulate", "definitely", "defiantly", "separate", "desperate",
    "which",   "witch",   "with",     "wish",    "phone",    "fine",    "bone",    "dog",
    "dog's",   "dogs",    "about",    "abbot",   "and",      "an",      "ad",
    "that",    "that's",  "than",     "thaw"};

// Both parameterised suites below use this. The members are bare pointers, so a pair must be built
// from string literals or other text that outlives the tests.
struct KnownPair {
  const char* typed;
  const char* first;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KnownPair. Without it a failure would show the bytes of two pointers instead of the words.
void PrintTo(const KnownPair& c, std::ostream* out) { *out << c.typed << " -> " << c.first; }

class SmallListTest : public ::testing::TestWithParam<KnownPair> {};

TEST_P(SmallListTest, OffersTheMeantWordFirst) {
  // Built when the first pair runs and then shared by the rest, so a case must not depend on
  // changing it.
  static const SuggestionLexicon lexicon = LexiconOf(kSmallList);
  std::vector<std::string> suggestions = Suggest(lexicon, GetParam().typed, 5);
  // An assertion that stops the test, because front() on an empty vector is undefined.
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), GetParam().first);
}

// The last argument names each case from its typed word alone. GoogleTest needs distinct names
// within a suite, so the same typed word must not be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Pairs, SmallListTest,
    ::testing::Values(KnownPair{"teh", "the"},             // a swapped pair
                      KnownPair{"thier", "their"},         // a swapped pair that sounds alike
                      KnownPair{"dont", "don't"},          // the apostrophe left out
                      KnownPair{"recieve", "receive"},     // i before e
                      KnownPair{"untill", "until"},        // a doubled letter
                      KnownPair{"acommodate", "accommodate"},  // two letters undoubled
                      KnownPair{"accomodate", "accommodate"},
                      KnownPair{"definately", "definitely"},   // a vowel for a vowel
                      KnownPair{"seperate", "separate"},
                      KnownPair{"abotu", "about"},
                      KnownPair{"adn", "and"},
                      KnownPair{"dgo", "dog"},             // not the possessive
                      KnownPair{"thats", "that's"}),      // but a contraction when meant
    [](const auto& info) { return testing::CaseName(info.param.typed); });

TEST(Suggester, GivesNothingForAWordFarFromEveryListWord) {
  SuggestionLexicon lexicon = LexiconOf(kSmallList);
  // No word in the small list contains a z or a q, so not one letter of this word can match.
  EXPECT_TRUE(Suggest(lexicon, "zzzzqqqq", 5).empty());
}

TEST(Suggester, NeverOffersTheWordItselfAndKeepsToTheCount) {
  SuggestionLexicon lexicon = LexiconOf(kSmallList);
  // "the" is in the list itself and would be its own closest match. The list holds more than three
  // near neighbours, such as "then", "they", "thee" and "tea", so the limit of 3 is put to use.
  std::vector<std::string> suggestions = Suggest(lexicon, "the", 3);
  EXPECT_LE(suggestions.size(), 3u);
  for (const std::string& s : suggestions) EXPECT_NE(s, "the");
}

TEST(SuggestionLexicon, KeepsOnlyWordsTheCheckCanMatchSortedAndOnce) {
  // Out of order, repeated, a capital, a digit, and lines of 17 and of 16 letters.
  SuggestionLexicon lexicon = LexiconOf({"zebra", "apple", "Paris", "apple", "r2d2",
                                         "abcdefghijklmnopq", "o'clock", "bcdefghijklmnopq"});
  // Of eight lines four remain: the second "apple" merges with the first, while "Paris", "r2d2"
  // and the line of 17 letters are dropped.
  ASSERT_EQ(lexicon.size(), 4u);
  EXPECT_EQ(lexicon.Word(0), "apple");
  EXPECT_EQ(lexicon.Word(1), "bcdefghijklmnopq");
  EXPECT_EQ(lexicon.Word(2), "o'clock");
  EXPECT_EQ(lexicon.Word(3), "zebra");
  // The line of 17 letters must be dropped whole, not stored as its first 16.
  EXPECT_FALSE(lexicon.Contains("abcdefghijklmnop"));
  EXPECT_FALSE(lexicon.Contains("paris"));
  // "pariss" is one letter away from "paris", so a suggestion here would mean that the capitalised
  // line had been folded and kept.
  EXPECT_TRUE(Suggest(lexicon, "pariss", 5).empty());
}

TEST(PhoneticKey, SpellingsOfOneSoundShareAKey) {
  // Keys are compared only with each other, so their format may change without touching this test.
  EXPECT_EQ(PhoneticKey("thier"), PhoneticKey("their"));
  EXPECT_EQ(PhoneticKey("fone"), PhoneticKey("phone"));
  EXPECT_EQ(PhoneticKey("acomodate"), PhoneticKey("accommodate"));
  EXPECT_EQ(PhoneticKey("nite"), PhoneticKey("night"));
  // Guards against a function that returns one key for everything, which would pass the checks
  // above.
  EXPECT_NE(PhoneticKey("cat"), PhoneticKey("dog"));
}

// The word list the build makes from wamerican, as Scrivo ships it.
class ShippedListTest : public ::testing::TestWithParam<KnownPair> {};

// Loads the list on the first call and keeps the result, including a null when the file can't be
// opened. The lexicon is never deleted, so the pointer stays valid until the process ends.
const SuggestionLexicon* ShippedLexicon() {
  static const SuggestionLexicon* lexicon = [] {
    std::ifstream file(SCRIVO_DICTIONARY_FILE, std::ios::binary);
    // The cast gives both returns the same type, which the deduced return type of the lambda
    // requires.
    if (!file) return static_cast<SuggestionLexicon*>(nullptr);
    auto* loaded = new SuggestionLexicon;
    for (std::string line; std::getline(file, line);) {
      // The file is opened in binary and getline removes only the LF, so a CR would otherwise stay
      // on the word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      loaded->AddLine(line);
    }
    loaded->Finish();
    return loaded;
  }();
  return lexicon;
}

TEST_P(ShippedListTest, OffersTheMeantWordFirst) {
  const SuggestionLexicon* lexicon = ShippedLexicon();
  // A missing list skips the case instead of failing it, so the tests can run where the dictionary
  // was not built.
  if (lexicon == nullptr) GTEST_SKIP() << "no word list at " << SCRIVO_DICTIONARY_FILE;
  std::vector<std::string> suggestions = Suggest(*lexicon, GetParam().typed, 5);
  ASSERT_FALSE(suggestions.empty()) << GetParam().typed;
  EXPECT_EQ(suggestions.front(), GetParam().first) << GetParam().typed;
}

// Six of these words are also in the small suite. Here the meant word has to win against the
// rivals of a full dictionary.
INSTANTIATE_TEST_SUITE_P(
    Pairs, ShippedListTest,
    ::testing::Values(KnownPair{"teh", "the"}, KnownPair{"recieve", "receive"},
                      KnownPair{"accomodate", "accommodate"},
                      KnownPair{"definately", "definitely"}, KnownPair{"seperate", "separate"},
                      KnownPair{"occured", "occurred"}, KnownPair{"untill", "until"},
                      KnownPair{"beleive", "believe"}, KnownPair{"goverment", "government"},
                      KnownPair{"wierd", "weird"}, KnownPair{"doesnt", "doesn't"},
                      KnownPair{"neccessary", "necessary"}, KnownPair{"calender", "calendar"}),
    [](const auto& info) { return testing::CaseName(info.param.typed); });

}  // namespace
}  // namespace scrivo
