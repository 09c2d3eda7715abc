// F3 Get and the retrieval the directory browser asks for.

#include "speller/spelling_results.h"
#include "documents/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "document_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::EnhancedModeSettings;
using testing::GetNamed;
using testing::PopupText;
using testing::StartWith;
using testing::Join;

// 89 is 'Y' in ASCII, so code that looked at the scan code alone would take this key for a yes.
constexpr std::uint8_t kShiftF6 = 89;  // its scan code is the letter Y

// A started editor with a marked block, a Current File and a spell check done.
void StartWithWork(EditorRun& run) {
  // StartWith runs the editor with an empty script first, so a settings file has to be in the
  // folder before this call, and keys for a direct GetCommand have to be added after it.
  StartWith(run, {"mine", "work", "here"}, 3, "OLD.SCV");
  // Block marks and spell check flag are set to values a load must reset, so a Get that forgets
  // one of them shows up in the tests.
  run.state.document.block.blockBegin = 1;
  run.state.document.block.blockEnd = 2;
  Spelling(run.state).spellChecked = true;
}

// The script stops at the question, so the popup is still on the screen when its texts are read.
TEST(GetCommand, AsksBeforeReplacingTheWork) {
  EditorRun run;
  run.folder.Write("LETTER.SCV", "Dear Ann\r\n");
  run.Run(GetNamed("LETTER"));
  EXPECT_EQ(run.Text(11, 7, 7), "\xC9\xCD GET ");
  EXPECT_EQ(run.Attribute(11, 7), 0x51);
  EXPECT_EQ(run.Attribute(12, 8), 0x1E);
  EXPECT_EQ(PopupText(run, 6, 1, 17), "  Get: LETTER.SCV");
  EXPECT_EQ(PopupText(run, 3, 3, 45), "     This GET will replace your current work.");
  EXPECT_EQ(PopupText(run, 1, 4, 38), "         Is it OK to get the file now?");
  EXPECT_EQ(PopupText(run, 1, 6, 29), "                   Y or N => ");
  // PopupText column 1 is screen column 12 and the prompt is 29 characters long, so the cursor
  // waits in column 41, right behind "=> "; popup row 6 is screen row 13.
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 29);
  EXPECT_EQ(run.machine.console().CursorRow(), 13);

  // A second run stops one step earlier, in the name field: 30 characters of prompt, then 12
  // blanks between two marks, 44 in all.
  EditorRun prompt;
  prompt.folder.Write("define.scv", EnhancedModeSettings());
  prompt.Run(KeyScript().Key(scan::kF3));
  EXPECT_EQ(PopupText(prompt, 1, 5, 44), " Enter file name to retrieve: \xAF            \xAE");
}

TEST(GetCommand, YesLoadsTheFileAndMakesItTheCurrentFile) {
  for (char yes : {'Y', 'y'}) {
    EditorRun run;
    run.folder.Write("LETTER.SCV", "Dear Ann\r\nthanks\r\n");
    StartWithWork(run);
    run.state.document.currentLine = 3;
    run.state.cursorColumn = 4;
    run.Continue(Join({GetNamed("LETTER"), KeyScript().Char(static_cast<std::uint8_t>(yes))}));
    EditorState& s = run.state;
    EXPECT_EQ(s.line(1).str(), "Dear Ann");
    EXPECT_EQ(s.line(2).str(), "thanks");
    EXPECT_TRUE(s.line(3).empty());
    // Two lines were loaded and lastLine counts the empty line after them, hence 3.
    EXPECT_EQ(s.document.lastLine, 3);
    EXPECT_EQ(s.document.currentLine, 1);
    EXPECT_EQ(s.cursorColumn, 1);
    EXPECT_EQ(s.document.block.blockBegin, 0);
    EXPECT_EQ(s.document.block.blockEnd, 0);
    EXPECT_FALSE(Spelling(s).spellChecked);
    EXPECT_EQ(s.currentFileName.str(), "LETTER.SCV");
    EXPECT_EQ(run.Text(9, 6, 10), "Dear Ann  ");
    EXPECT_EQ(run.Text(9, 8, 4), "    ");
    EXPECT_EQ(run.Text(10, 20, 26), " Current File: LETTER.SCV ");
  }
}

// The block is dropped even when the Get is declined, while the text, the file name and the spell
// check result stay, since the work itself has not changed.
TEST(GetCommand, AnyOtherAnswerKeepsTheWorkButDropsTheBlock) {
  const KeyScript answers[] = {KeyScript().Char('n'), KeyScript().Char(ctrl::kEscape), KeyScript().Char(ctrl::kEnter),
                               KeyScript().Key(kShiftF6), KeyScript().Key(scan::kF3)};
  for (const KeyScript& answer : answers) {
    EditorRun run;
    run.folder.Write("LETTER.SCV", "Dear Ann\r\n");
    StartWithWork(run);
    run.Continue(Join({GetNamed("LETTER"), answer}));
    EXPECT_EQ(run.state.line(2).str(), "work");
    EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
    EXPECT_TRUE(Spelling(run.state).spellChecked);
    EXPECT_EQ(run.state.document.block.blockBegin, 0);
    EXPECT_EQ(run.state.document.block.blockEnd, 0);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    // The work file belongs to the editor state and outlives the command, so one left open by a
    // declined Get would still be open here.
    EXPECT_FALSE(run.state.fileSearch.workFile().isOpen());
  }
}

TEST(GetCommand, EscInTheNameFieldChangesNothingButTheBlock) {
  EditorRun run;
  StartWithWork(run);
  run.Continue(KeyScript().Key(scan::kF3).Text("LET").Char(ctrl::kEscape));
  EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
  EXPECT_EQ(run.state.line(1).str(), "mine");
  EXPECT_EQ(run.state.document.block.blockBegin, 0);
  // The popup's top left corner, where its title stood, is blank again.
  EXPECT_EQ(run.Text(11, 7, 7), std::string(7, ' '));
}

TEST(GetCommand, AMissingFileIsReported) {
  // The first run leaves the message up so that it can be read; the second closes it, with F3 as
  // the "any key", and looks at the work. The count of one beep holds for both.
  for (bool dismissed : {false, true}) {
    EditorRun run;
    StartWithWork(run);
    KeyScript keys = GetNamed("NOTHERE");
    if (dismissed) keys.Key(scan::kF3);
    run.Continue(keys);
    EXPECT_EQ(run.machine.BeepCount(), 1);
    if (!dismissed) {
      EXPECT_EQ(PopupText(run, 6, 1, 18), "  Get: NOTHERE.SCV");
      EXPECT_EQ(PopupText(run, 4, 3, 35), "          That file does not exist!");
      EXPECT_EQ(PopupText(run, 1, 5, 35), "                  Press any key....");
    } else {
      EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
      EXPECT_EQ(run.state.line(1).str(), "mine");
      EXPECT_EQ(run.machine.KeysLeft(), 0u);
    }
  }
}

// Enter on an empty field gives ".SCV" in normal mode and "" in enhanced mode: no file has
// such a name, so Get says so, as for any name that is not there (even beside a hidden
// ".SCV", which a listing would not show either).
TEST(GetCommand, AnEmptyEntryReportsThatTheFileDoesNotExist) {
  struct Case {
    bool enhanced;
    const char* shown;
  };
  for (const Case& c : {Case{false, "  Get: .SCV"}, Case{true, "  Get: "}}) {
    for (bool dismissed : {false, true}) {
      SCOPED_TRACE(std::string(c.shown) + (dismissed ? ", dismissed" : ""));
      EditorRun run;
      if (c.enhanced) run.folder.Write("define.scv", EnhancedModeSettings());
      run.folder.Write(".SCV", "hidden\r\n");
      StartWithWork(run);
      KeyScript keys = GetNamed("");
      if (dismissed) keys.Char('x');
      run.Continue(keys);
      EXPECT_EQ(run.machine.BeepCount(), 1);
      if (!dismissed) {
        // The added blank proves that the name ends there: a longer one, such as ".SCV" in
        // enhanced mode, would fail the comparison.
        const std::string shown = std::string(c.shown) + " ";
        EXPECT_EQ(PopupText(run, 6, 1, static_cast<int>(shown.size())), shown);
        EXPECT_EQ(PopupText(run, 4, 3, 35), "          That file does not exist!");
        EXPECT_EQ(PopupText(run, 1, 5, 35), "                  Press any key....");
      } else {
        EXPECT_EQ(run.state.line(1).str(), "mine");
        EXPECT_EQ(run.state.currentFileName.str(), "OLD.SCV");
        EXPECT_EQ(run.machine.KeysLeft(), 0u);
      }
    }
  }
}

TEST(GetCommand, ANameThatCouldStandForAnotherFileIsRefused) {
  // The cut name and the name a NUL would leave both exist: neither may be offered.
  const std::string eighty(80, 'a');
  // askForName and given are passed to GetCommand as they are; typed feeds the name field and
  // stays empty when the name is given.
  struct Case {
    bool askForName;
    std::string given;
    KeyScript typed;
    std::string shownName;
  };
  const Case cases[] = {
      {false, eighty + "b", KeyScript(), eighty + "b"},
      {true, "", KeyScript().Text("A").Key(scan::kF1).Char(ctrl::kEnter), std::string("A\0;.SCV", 7)},
  };
  for (const Case& c : cases) {
    EditorRun run;
    run.folder.Write(eighty, "cut\r\n");
    run.folder.Write("A", "nul\r\n");
    StartWithWork(run);
    run.machine.AddKeys(c.typed);
    // GetCommand is called directly, so the end of the script reaches the test as an exception,
    // thrown while the message waits for a key.
    EXPECT_THROW(GetCommand(run.state, c.askForName, c.given), ScriptEnded);
    std::string reason = "     >>" + c.shownName + "<< IS PROBABLY AN INVALID FILENAME!";
    // The popup is 54 characters wide inside. The 81-character name runs past that, so only its
    // first 47 characters are compared; the other message has 49 and is compared whole. Without
    // the minimum, resize would pad it with NULs.
    reason.resize(std::min<std::size_t>(reason.size(), 54));
    EXPECT_EQ(PopupText(run, 1, 4, static_cast<int>(reason.size())), reason);
    EXPECT_EQ(run.machine.BeepCount(), 1);
  }
}

TEST(GetCommand, TheDirectoryBrowserGivesTheNameWithoutTheField) {
  EditorRun run;
  run.folder.MakeFolder("docs");
  run.folder.Write("docs/REPORT.TXT", "figures\r\n");
  StartWithWork(run);
  run.machine.AddKeys(KeyScript().Char('Y'));
  // With false the name field is skipped, so the single Y goes straight to the question.
  GetCommand(run.state, false, "docs/REPORT.TXT");
  EXPECT_EQ(run.state.line(1).str(), "figures");
  // The name is kept as given, with its folder and its own extension; no ".SCV" is added.
  EXPECT_EQ(run.state.currentFileName.str(), "docs/REPORT.TXT");
  EXPECT_EQ(run.Text(10, 20, 31), " Current File: docs/REPORT.TXT ");
}

}  // namespace
}  // namespace scrivo

namespace scrivo {
namespace {

TEST(GetCommand, AReadErrorEndsTheProgramWithTheWorkStillInTheDocument) {
  // Reading /proc/self/mem from its start fails with an I/O error on Linux.
  if (!testing::TempFolder::Exists("/proc/self/mem")) GTEST_SKIP() << "no /proc here";
  testing::EditorRun run;
  testing::StartWith(run, {"mine", "work", "here"}, 3, "OLD.SCV");
  run.machine.AddKeys(KeyScript().Text("y"));
  // The question is answered yes, so the failure comes in the reading itself and leaves GetCommand
  // as an exception.
  EXPECT_THROW(GetCommand(run.state, false, "/proc/self/mem"), RunTimeErrorRaised);
  // The first and the last line are both checked: a load that cleared or overwrote the document
  // before the reading had succeeded would lose them.
  EXPECT_EQ(run.state.line(1).str(), "mine");
  EXPECT_EQ(run.state.line(3).str(), "here");
}

}  // namespace
}  // namespace scrivo
