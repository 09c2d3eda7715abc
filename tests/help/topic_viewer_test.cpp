/*
 * Feeds scripted keys to a whole editor run, then compares the help topic on the screen or on the
 * printer with the lines LoadHelpTopic gives. OpenTopic starts each script and ExpectTopicWindow
 * is the shared check of text, colours and cursor. Each case takes a fresh EditorRun, so no scroll
 * position carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "help/help_texts.h"
#include "help_test_support.h"
#include "../support/key_scripts.h"

namespace scrivo {
namespace {

using testing::Repeated;
using testing::Then;
using testing::EditorRun;
using testing::HelpRow;
using testing::kTopicTitle;
using testing::PaddedTo;

const std::set<int> kBlueLines = {1, 10, 19, 28, 37, 45};

// The topic is typed as one character, so it must be a single digit.
KeyScript OpenTopic(int topic) {
  return KeyScript().Key(scan::kF1).Char(static_cast<std::uint8_t>('0' + topic));
}

// Rows 1..9 show the lines from `firstLine` on, headings and the closing line in blue,
// and the line cursor stands in column 1 of `cursorRow`.
void ExpectTopicWindow(const EditorRun& run, int topic, int firstLine, int cursorRow) {
  HelpLines lines = LoadHelpTopic(topic);
  for (int row = 1; row <= 9; ++row) {
    int line = firstLine + row - 1;
    SCOPED_TRACE("row " + std::to_string(row) + ", line " + std::to_string(line));
    EXPECT_EQ(HelpRow(run, row), PaddedTo(lines[static_cast<std::size_t>(line)].str(), 55));
    // Row 1 of the window is screen row 8, hence the 7 added here and in the cursor check below.
    EXPECT_EQ(run.Attribute(12, 7 + row), kBlueLines.count(line) ? 0x61 : 0x60);
  }
  EXPECT_EQ(run.machine.console().CursorColumn(), 12);
  EXPECT_EQ(run.machine.console().CursorRow(), 7 + cursorRow);
}

TEST(TopicViewer, LineCursorAndScrolling) {
  struct Case {
    const char* what;
    KeyScript keys;
    int firstLine;
    int cursorRow;
  };
  // A page is nine lines, and PgDn leaves the cursor on row 9 whatever row it came from, while
  // PgUp leaves it on row 1. Four PgDn give 1 + 4 * 9 = 37, the last window. In "Up past row 1
  // scrolls" the cursor starts on row 9, so eight Up reach row 1 and the ninth moves the window
  // from 10 to 9.
  const Case cases[] = {
      {"as opened", KeyScript(), 1, 1},
      {"Up on line 1", Repeated(scan::kUp, 1), 1, 1},
      {"Down within the window", Repeated(scan::kDown, 8), 1, 9},
      {"Down past row 9 scrolls", Repeated(scan::kDown, 9), 2, 9},
      {"PgDn from the top", Repeated(scan::kPgDn, 1), 10, 9},
      {"PgDn from row 3", Then(Repeated(scan::kDown, 2), Repeated(scan::kPgDn, 1)), 10, 9},
      {"to line 45", Repeated(scan::kPgDn, 4), 37, 9},
      {"Down on line 45", Then(Repeated(scan::kPgDn, 4), Repeated(scan::kDown, 3)), 37, 9},
      {"PgUp with line 45 on row 9", Then(Repeated(scan::kPgDn, 4), Repeated(scan::kPgUp, 1)), 28,
       1},
      {"Up past row 1 scrolls", Then(Repeated(scan::kPgDn, 1), Repeated(scan::kUp, 9)), 9, 1},
      {"PgUp back to the top", Then(Repeated(scan::kPgDn, 1), Repeated(scan::kPgUp, 1)), 1, 1},
  };
  for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
    for (const Case& c : cases) {
      SCOPED_TRACE("topic " + std::to_string(topic) + ": " + c.what);
      EditorRun run;
      run.Run(Then(OpenTopic(topic), c.keys));
      ExpectTopicWindow(run, topic, c.firstLine, c.cursorRow);
    }
  }
}

TEST(TopicViewer, OtherKeysChangeNothing) {
  KeyScript opened = Then(OpenTopic(2), Repeated(scan::kDown, 3));
  EditorRun before;
  before.Run(opened);
  EditorRun run;
  // The digit would choose a topic at the menu's prompt; inside a topic it must do nothing. The
  // second run repeats the opening keys, so the two screens can differ only through the extra
  // ones.
  run.Run(Then(opened, KeyScript().Keys({scan::kHome, scan::kF1, scan::kLeft}).Text("x1\r")));
  EXPECT_EQ(run.machine.console().video(), before.machine.console().video());
  EXPECT_TRUE(run.machine.soundLog().empty());
  ExpectTopicWindow(run, 2, 1, 4);
}

TEST(TopicViewer, EscClosesTheTopicWindow) {
  EditorRun run;
  run.Run(Then(OpenTopic(4), Repeated(scan::kPgDn, 2).Char(ctrl::kEscape)));
  // The menu's title and prompt are back where the topic stood.
  EXPECT_EQ(run.Text(13, 7, 6), " HELP ");
  EXPECT_NE(run.Text(13, 7, static_cast<int>(kTopicTitle.size())), kTopicTitle);
  EXPECT_EQ(HelpRow(run, 8).substr(0, 18), "   Select(1-5) => ");
}

// Splits printer output at CR LF. Text after the last CR LF fails the check: "a\r\nb" leaves start
// at 3 with 4 bytes there. Empty output passes with no lines, so callers must check the count.
std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "every printed line ends with CR LF";
  return lines;
}

TEST(TopicViewer, F5PrintsTheFortyFiveLinesAndStaysInTheTopic) {
  int blankLines = 0;
  for (int topic = 1; topic <= kHelpTopicCount; ++topic) {
    SCOPED_TRACE(topic);
    EditorRun run;
    run.Run(Then(OpenTopic(topic), KeyScript().Key(scan::kDown).Key(scan::kF5)));
    std::vector<std::string> printed = PrintedLines(run.folder.Read("lpt1.out"));
    // Must stop the test here, since the loop indexes all 45 entries.
    ASSERT_EQ(printed.size(), 45u);
    HelpLines lines = LoadHelpTopic(topic);
    for (int n = 1; n <= 45; ++n) {
      const std::string& line = printed[static_cast<std::size_t>(n - 1)];
      EXPECT_EQ(line, lines[static_cast<std::size_t>(n)].str()) << "line " << n;
      // A blank line is printed as spaces, at least 53 of them, not as a bare CR LF.
      EXPECT_GE(line.size(), 53u);
      if (line.find_first_not_of(' ') == std::string::npos) ++blankLines;
    }
    EXPECT_EQ(run.machine.BeepCount(), 0);
    ExpectTopicWindow(run, topic, 1, 2);
  }
  EXPECT_GT(blankLines, 0) << "blank lines are printed too";
}

TEST(TopicViewer, APrinterThatIsNotReadyBeepsAndTheProgramGoesOn) {
  // The folder does not exist, so the printer file cannot be created in it.
  const std::map<std::string, std::string> notReady = {
      {"SCRIVO_LPT1", "/nonexistent-scrivo-folder/lpt1"}};
  KeyScript printing = Then(OpenTopic(1), KeyScript().Key(scan::kF5));
  EditorRun run({}, notReady);
  EXPECT_NO_THROW(run.Run(printing));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  ExpectTopicWindow(run, 1, 1, 1);

  EditorRun goingOn({}, notReady);
  EXPECT_TRUE(goingOn.Run(printing.Char(ctrl::kEscape).Char(ctrl::kEscape).Key(scan::kF10).Char('y')));
}

}  // namespace
}  // namespace scrivo
