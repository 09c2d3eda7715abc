// Taking a suggestion: which words are occurrences, the case they are written in, and the
// lines that have no room for a longer word.

#include "speller/word_replacement.h"

#include <gtest/gtest.h>

#include <ostream>

#include "../support/case_name.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::StartWith;

// The replacement is given in lower case, as a suggestion is; the occurrence alone supplies the
// case.
struct CaseCase {
  const char* occurrence;
  const char* replacement;
  const char* written;
};

void PrintTo(const CaseCase& c, std::ostream* out) { *out << c.occurrence << " -> " << c.written; }

class CarryCaseTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CarryCaseTest, WritesTheReplacementInTheOccurrencesCase) {
  EXPECT_EQ(CarryCase(GetParam().occurrence, GetParam().replacement), GetParam().written);
}

// The pattern comes from the occurrence as a whole, not letter by letter. All capitals give all
// capitals, also when the replacement is longer, as in "DONT" to "DON'T". A capital at the front
// gives one at the front, so "TeH" becomes "The". Anything else gives lower case, so the capitals
// inside "tEH" are lost.
INSTANTIATE_TEST_SUITE_P(Patterns, CarryCaseTest,
                         ::testing::Values(CaseCase{"teh", "the", "the"},
                                           CaseCase{"Teh", "the", "The"},
                                           CaseCase{"TEH", "the", "THE"},
                                           CaseCase{"tEH", "the", "the"},
                                           CaseCase{"TeH", "the", "The"},
                                           CaseCase{"DONT", "don't", "DON'T"},
                                           CaseCase{"Dont", "don't", "Don't"},
                                           CaseCase{"recieve", "receive", "receive"}),
                         [](const auto& info) {
                           return testing::CaseName(std::string(info.param.occurrence) + " to " +
                                                    info.param.replacement);
                         });

// The two counts are kept apart: one for occurrences changed, the other for those left as they
// were because the line had no room.
struct ReplacementCase {
  const char* name;
  std::vector<std::string> lines;
  const char* word;
  const char* replacement;
  std::vector<std::string> expected;
  int replaced;
  int tooLong;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const ReplacementCase& c, std::ostream* out) { *out << c.name; }

class ReplaceThroughoutTest : public ::testing::TestWithParam<ReplacementCase> {};

TEST_P(ReplaceThroughoutTest, ReplacesWholeWordsThatFit) {
  const ReplacementCase& c = GetParam();
  EditorRun run;
  // The text is put straight into the state and no key is played, so only the replacement itself
  // is tested, without list or popup.
  StartWith(run, c.lines);
  ReplacementCount count = ReplaceThroughout(run.state, c.word, c.replacement);
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    // Lines of the document count from 1, the vector from 0.
    EXPECT_EQ(run.state.line(static_cast<int>(i) + 1).str(), c.expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(count.replaced, c.replaced);
  EXPECT_EQ(count.tooLong, c.tooLong);
}

const std::string k61(61, 'x');

// A digit ends a word, so "2teh3" changes; an apostrophe joins only when letters stand on both
// sides, so "o'teh" stays and "'teh'" changes. A word of 19 letters is not matched by its first
// 16. A line holds 62 columns: 58 + 4 is full, so "thee" would need 63 and is refused. With 53 + 8
// = 61 the first "thee" brings the line to 62 and the second finds no room, which shows that the
// room is measured again after each replacement.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReplaceThroughoutTest,
    ::testing::Values(
        ReplacementCase{"EveryCasePattern", {"teh Teh TEH, (teh).", "and teh"}, "teh", "the",
                        {"the The THE, (the).", "and the"}, 5, 0},
        ReplacementCase{"WordsInsideLongerWordsStay",
                        {"tehran steh teh's tehteh 2teh3"}, "teh", "the",
                        {"tehran steh teh's tehteh 2the3"}, 1, 0},
        ReplacementCase{"ApostropheOnlyBetweenLetters", {"'teh' teh'", "o'teh"}, "teh", "the",
                        {"'the' the'", "o'teh"}, 2, 0},
        ReplacementCase{"WordsWithAnApostrophe", {"Dont say dont, DONT."}, "dont", "don't",
                        {"Don't say don't, DON'T."}, 3, 0},
        ReplacementCase{"TheStartOfAWordOverSixteenLettersStays",
                        {"abcdefghijklmnopqrs abcdefghijklmnop"}, "abcdefghijklmnop", "alphabet",
                        {"abcdefghijklmnopqrs alphabet"}, 1, 0},
        ReplacementCase{"ALineThatWouldOverflowIsLeftAndCounted",
                        {k61.substr(0, 58) + " teh", "teh"}, "teh", "thee",
                        {k61.substr(0, 58) + " teh", "thee"}, 1, 1},
        ReplacementCase{"ALineFullToTheWindowStillTakesAsManyAsFit",
                        {k61.substr(0, 53) + " teh teh", "x"}, "teh", "thee",
                        {k61.substr(0, 53) + " thee teh", "x"}, 1, 1},
        ReplacementCase{"AShorterWordAlwaysFits", {k61.substr(0, 57) + " thee"}, "thee", "the",
                        {k61.substr(0, 57) + " the"}, 1, 0}),
    [](const ::testing::TestParamInfo<ReplacementCase>& info) { return info.param.name; });

TEST(ReplaceThroughout, LooksOnlyAtTheLinesOfTheDocument) {
  EditorRun run;
  StartWith(run, {"teh"});
  run.state.document.ReplaceLine(5, "teh");  // beyond lastLine: not part of the text
  ReplacementCount count = ReplaceThroughout(run.state, "teh", "the");
  EXPECT_EQ(count.replaced, 1);
  EXPECT_EQ(run.state.line(5).str(), "teh");
}

}  // namespace
}  // namespace scrivo
