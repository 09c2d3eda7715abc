#include <gtest/gtest.h>

#include <string>

#include "../support/editor_run.h"
#include "help/help_texts.h"

namespace scrivo {
namespace {

std::string WithoutTrailingBlanks(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

struct QuotedTopic {
  std::string headings[5];
  std::string closingLine;
};

// Stands in topic order, with topic 1 at index 0. Closing lines keep their blanks because they are
// compared untrimmed.
const QuotedTopic kQuoted[kHelpTopicCount] = {
    {{"GENERAL:", "EDITING KEYS:", "FUNCTION KEYS (F1 - This Help, F10 - Quit):",
      "SPECIAL KEYS:", "OTHER:"},
     "                                 END OF GENERAL HELP.."},
    {{"BLOCK COMMANDS:", "SEARCH COMMANDS:", "KEYSAVER COMMANDS:", "FILE COMMANDS:",
      "SHORT-CUT COMMANDS:"},
     "                            END OF EXTENDED HELP...  "},
    {{"GENERAL HELP FOR SPELLER:", "LOCATING AN ERROR:", "RETURN TO ERROR LIST:",
      "PURGING THE ERROR LIST:", "UPDATING THE USER DICTIONARY (SCUSER.DIC):"},
     "                            END OF SPELLER HELP...   "},
    {{"SORTING:", "PAGE BREAK AND REFORMATTING NOTE:", "DIRECTORIES NOTE:", "DISCLAIMER:",
      "OTHER STUFF:"},
     "                              END OF OTHER HELP ..   "},
};

TEST(HelpTexts, HeadingsAndClosingLinesAreAsQuoted) {
  for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
    SCOPED_TRACE(topic);
    HelpLines lines = LoadHelpTopic(topic);
    const QuotedTopic& quoted = kQuoted[topic - 1];
    const int headingLines[] = {1, 10, 19, 28, 37};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(WithoutTrailingBlanks(lines[static_cast<std::size_t>(headingLines[i])].str()),
                quoted.headings[i]);
    }
    EXPECT_EQ(lines[45].str(), quoted.closingLine);
  }
  EXPECT_EQ(WithoutTrailingBlanks(LoadHelpTopic(2)[38].str()),
            "(Only function in the \"enhanced\" mode [rec #9 = 12].)");
}

// A longer line would wrap in the 55-column window and scroll it; a control character
// would move the console's cursor.
TEST(HelpTexts, EveryLineIsPrintableAndFilledTo53Or54Characters) {
  for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
    HelpLines lines = LoadHelpTopic(topic);
    for (int n = 1; n <= kHelpTopicLines; ++n) {
      const std::string& line = lines[static_cast<std::size_t>(n)].str();
      SCOPED_TRACE("topic " + std::to_string(topic) + " line " + std::to_string(n));
      EXPECT_GE(line.size(), 53u);
      // From column 12, 54 characters end at column 65, one short of the window's last.
      EXPECT_LE(line.size(), 54u);
      // Bytes above 0x7E fail whether char is signed or not: they are either negative or greater
      // than '~'.
      for (char c : line) EXPECT_TRUE(c >= ' ' && c <= '~') << static_cast<int>(c);
    }
  }
}

// A topic as one text, its lines joined by single blanks.
std::string TopicText(int topic) {
  const HelpLines lines = LoadHelpTopic(topic);
  std::string text;
  for (int n = 1; n <= kHelpTopicLines; ++n) {
    text += WithoutTrailingBlanks(lines[static_cast<std::size_t>(n)].str()) + " ";
  }
  return text;
}

// The help says what the program does: Backspace out past a line's text joins the next line
// there, and the KeySaver stops counting at the number of keys the help gives.
TEST(HelpTexts, TellWhatBackspaceAndTheKeySaverDo) {
  const std::string general = TopicText(1);
  EXPECT_EQ(general.find("never joins"), std::string::npos);
  EXPECT_NE(general.find("Backspace deletes to the left, in column 1 nothing; past the text's "
                         "end it joins the next line, as Del."),
            std::string::npos);
  testing::EditorRun joined;
  joined.Run(KeyScript().Text("ab").Char(ctrl::kEnter).Text("cd").Key(scan::kUp).Key(scan::kEnd)
                 .Keys({scan::kRight, scan::kRight}).Char(ctrl::kBackspace));
  EXPECT_EQ(joined.state.line(1).str(), "ab cd");
  EXPECT_EQ(joined.state.line(2).str(), "");

  const std::string extended = TopicText(2);
  const std::string lead = "The recording holds up to ";
  const std::size_t at = extended.find(lead);
  ASSERT_NE(at, std::string::npos);
  const std::string figure = extended.substr(at + lead.size(), 3);
  testing::EditorRun recorded;  // the wide layout, where the count stops at its limit
  recorded.Run(KeyScript().Key(scan::kAltK).Text(std::string(300, 'a')));
  EXPECT_EQ(recorded.Text(71 - 10, 20, 3), figure);
}

}  // namespace
}  // namespace scrivo
