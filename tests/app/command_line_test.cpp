/*
 * Checks how the words of the command line are sorted into screen rows, full screen, a startup
 * file and a memo recipient. The table tests give the words to an EditorRun, call ReadCommandLine
 * by itself and compare the fields it leaves in the state. Tests that follow a file name further,
 * to the loaded text or the screen, go through a whole Run with an empty key script.
 */
#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "screen/window_toolkit.h"

namespace scrivo {
namespace {

using testing::EditorRun;

struct CommandLineCase {
  std::vector<std::string> words;
  bool fullScreen;
  int screenRows;
  std::string startupFile;
  std::string memo;  // after the leading blanks are removed
};

// A second word of a kind stays in the memo. An unknown switch counts as the first, so "-x" "-50"
// keeps 25 rows and leaves "-50" as memo text. A consumed word leaves its blank behind: "John" "~"
// "Smith" gives two blanks between the names.
TEST(CommandLine, ConsumesOnlyTheFirstOfEachKind) {
  const CommandLineCase cases[] = {
      {{}, false, 25, "", ""},
      {{"-43"}, false, 43, "", ""},
      {{"-50"}, false, 50, "", ""},
      {{"-430"}, false, 43, "", ""},
      {{"-25"}, false, 25, "", ""},
      {{"-4"}, false, 25, "", ""},
      {{"-x", "-50"}, false, 25, "", "-50"},
      {{"~", "~"}, true, 25, "", "~"},
      {{"John", "~", "Smith"}, true, 25, "", "John  Smith"},
      {{"\"letter.scv\"", "\"other\""}, false, 25, "letter.scv", "\"other\""},
      {{"\""}, false, 25, "", ""},
      {{"Ann", "\"x\"", "-43", "Lee"}, false, 43, "x", "Ann   Lee"},
  };
  for (const CommandLineCase& c : cases) {
    EditorRun run(c.words);
    // Set beforehand, so that a case without a valid row switch shows the value untouched.
    run.state.geometry.screenRows = 25;
    ReadCommandLine(run.state);
    std::string joined;
    for (const auto& w : c.words) joined += w + " ";
    EXPECT_EQ(run.state.geometry.fullScreen, c.fullScreen) << joined;
    EXPECT_EQ(run.state.geometry.screenRows, c.screenRows) << joined;
    EXPECT_EQ(run.state.startup.startupFileName.str(), c.startupFile) << joined;
    EXPECT_EQ(StripLeading(run.state.startup.memoRecipient, ' '), c.memo) << joined;
  }
}

TEST(CommandLine, ALoneWordWithADotThatNamesAFileIsTheStartupFile) {
  const CommandLineCase cases[] = {
      {{"letter.SCV"}, false, 25, "letter.SCV", ""},
      {{"LETTER.scv"}, false, 25, "LETTER.scv", ""},
      {{"missing.SCV"}, false, 25, "", "missing.SCV"},
      {{"John"}, false, 25, "", "John"},
      {{"John", "Smith"}, false, 25, "", "John Smith"},
      {{"letter.SCV", "Smith"}, false, 25, "", "letter.SCV Smith"},
      {{"\"LETTER\""}, false, 25, "LETTER", ""},
      {{"-43", "letter.SCV"}, false, 43, "letter.SCV", ""},
  };
  for (const CommandLineCase& c : cases) {
    EditorRun run(c.words);
    // Must exist before ReadCommandLine looks for it. The match ignores case, while the name is
    // kept as typed; "missing.SCV" finds nothing and becomes the memo.
    run.folder.Write("LETTER.SCV", "Dear Jane\r\n");
    run.state.geometry.screenRows = 25;
    ReadCommandLine(run.state);
    std::string joined;
    for (const auto& w : c.words) joined += w + " ";
    EXPECT_EQ(run.state.geometry.screenRows, c.screenRows) << joined;
    EXPECT_EQ(run.state.startup.startupFileName.str(), c.startupFile) << joined;
    EXPECT_EQ(StripLeading(run.state.startup.memoRecipient, ' '), c.memo) << joined;
  }
}

TEST(CommandLine, AnUnquotedFileNameIsLoadedAtStartUp) {
  EditorRun run({"letter.SCV"});
  run.folder.Write("LETTER.SCV", "Dear Jane\r\n");
  run.Run(KeyScript());
  EXPECT_EQ(run.state.line(1).str(), "Dear Jane");
  EXPECT_EQ(run.state.currentFileName.str(), "letter.SCV");
}

TEST(CommandLine, OnlyTheFirstTenWordsCount) {
  std::vector<std::string> words;
  for (int i = 1; i <= 12; ++i) words.push_back("w" + std::to_string(i));
  EditorRun run(words);
  ReadCommandLine(run.state);
  // Compared unstripped: each word is added with a blank before it, and w11 and w12 are dropped.
  EXPECT_EQ(run.state.startup.memoRecipient.str(), " w1 w2 w3 w4 w5 w6 w7 w8 w9 w10");
}

TEST(CommandLine, StartupFileThatExistsBecomesTheCurrentFileAndStopsTheMemo) {
  // The name has no extension, yet LETTER.SCV is found and ".SCV" is added to the name as typed.
  EditorRun run({"Jane", "\"letter\""});
  run.folder.Write("LETTER.SCV", "Dear Jane\r\n");
  run.Run(KeyScript());
  EXPECT_EQ(run.state.currentFileName.str(), "letter.SCV");
  EXPECT_TRUE(run.state.startup.loadStartupFile);
  EXPECT_TRUE(run.state.startup.memoRecipient.empty());
  EXPECT_EQ(run.Text(10, 20, 26), " Current File: letter.SCV ");
}

// No file is written here, so the name is taken over while loadStartupFile stays false.
TEST(CommandLine, NewStartupFileIsNamedButNotLoaded) {
  EditorRun run({"\"new.scv\""});
  run.Run(KeyScript());
  EXPECT_EQ(run.state.currentFileName.str(), "new.scv");
  EXPECT_FALSE(run.state.startup.loadStartupFile);
}

}  // namespace
}  // namespace scrivo
