/*
 * Checks how the sorter's command line becomes options or a reason for refusal. The first two
 * words are the file names, and the words after them hold switches that may be run together, such
 * as /a/+12/c/q. A good line fills the options and leaves the error empty, while a bad one gives
 * no options and sets the error.
 */
#include "sorter_options.h"

#include <gtest/gtest.h>

namespace scvsort {
namespace {

TEST(SorterOptions, TheSwitchesStandInOneWordOrSeveralInAnyOrderAndCase) {
  struct Case {
    std::vector<std::string> words;
    bool descending;
    std::size_t column;
    bool caseBlind, quiet;
  } cases[] = {
      {{"scvtemp.srt", "scvsort.srt", "/a/+12/c/q"}, false, 12, true, true},
      {{"in", "out", "/r/+1/c"}, true, 1, true, false},
      {{"in", "out", "/r", "/+3"}, true, 3, false, false},
      {{"in", "out", "/+40", "/Q", "/A"}, false, 40, false, true},
      {{"in", "out", "/C/R/+007"}, true, 7, true, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseOptions(c.words, error);
    // This stops the test before the options below are read from an empty result.
    ASSERT_TRUE(options) << c.words[2] << ": " << error;
    EXPECT_EQ(options->input, c.words[0]);
    EXPECT_EQ(options->output, c.words[1]);
    EXPECT_EQ(options->descending, c.descending) << c.words[2];
    EXPECT_EQ(options->keyColumn, c.column) << c.words[2];
    EXPECT_EQ(options->caseBlind, c.caseBlind) << c.words[2];
    EXPECT_EQ(options->quiet, c.quiet) << c.words[2];
    EXPECT_TRUE(error.empty());
  }
}

// The second word is the output even if it begins with a slash, so "in", "/a/+1" lacks a
// direction. When direction and column are both missing, the direction is reported. Ten digits are
// refused as a column although 1234567890 would fit a 32-bit int.
TEST(SorterOptions, EveryFaultyCommandLineIsRefusedWithItsReason) {
  struct Case {
    std::vector<std::string> words;
    const char* reason;
  } cases[] = {
      {{}, "an input and an output file are needed"},
      {{"in"}, "an input and an output file are needed"},
      {{"in", ""}, "an input and an output file are needed"},
      {{"in", "/a/+1"}, "the direction /a or /r is missing"},
      {{"in", "out"}, "the direction /a or /r is missing"},
      {{"in", "out", "/+2"}, "the direction /a or /r is missing"},
      {{"in", "out", "/a"}, "the column switch /+N is missing"},
      {{"in", "out", "/a/r/+1"}, "more than one of /a and /r"},
      {{"in", "out", "/a/+1/+2"}, "more than one column switch"},
      {{"in", "out", "/a/+0"}, "invalid column switch /+0"},
      {{"in", "out", "/a/+"}, "invalid column switch /+"},
      {{"in", "out", "/a/+1x"}, "invalid column switch /+1x"},
      {{"in", "out", "/a/+-3"}, "invalid column switch /+-3"},
      {{"in", "out", "/a/+1234567890"}, "invalid column switch /+1234567890"},
      {{"in", "out", "/a/+1/z"}, "unknown switch /z"},
      {{"in", "out", "/a//+1"}, "unknown switch /"},
      {{"in", "out", "extra", "/a/+1"}, "unexpected word 'extra' (switches begin with /)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.words, error));
    // The reason comes bare here; the program's name and the usage text are added around it later.
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
}  // namespace scvsort
