// Ctrl/Z and Alt/Y after each command that changes the text: the undo gives back the document,
// the cursor, the marks and the file as they were and the screen as it was, cell for cell; the
// redo gives back what the command made; a second undo with nothing left only beeps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speller/spelling_results.h"
#include "../editor/editing_run.h"
#include "../support/case_name.h"
#include "editor/blocks.h"
#include "editor/editing_screen.h"
#include "undo_run.h"
#include "../support/key_scripts.h"

namespace scrivo {
namespace {

using testing::Repeated;
using testing::Then;
using testing::EditorRun;
using testing::PictureOf;
using testing::Redo;
using testing::SamePicture;
using testing::SameScreen;
using testing::ScreenOf;
using testing::TextOf;
using testing::Undo;

// Plays a table of key scripts through a whole editor and checks undo and redo on each. A row
// holds the keys that prepare, the keys that make one change and the text to start from. The
// parameterized test runs the row in a fresh editor, takes the state and the screen before and
// after the change, and compares what Ctrl/Z and Alt/Y bring back with them. The rows count on the
// line numbers and wording of this text, so an edit here can shift what they mark, join or
// replace.
const std::vector<std::string> kText = {
    "The first line of the text",  // 1
    "a second line here",          // 2
    " A paragraph of short",       // 3
    "lines that the reformat",     // 4
    "joins into longer ones",      // 5
    "",                            // 6
    "zebra line",                  // 7
    "apple line",                  // 8
    "mango line",                  // 9
};

// The test's dictionary holds cat, dog, end, saw and the, so "teh", once with a capital, is all
// there is to correct.
const std::vector<std::string> kMisspelt = {"Teh cat saw teh dog.", "the end"};

// Lines 3..5 marked, the cursor on line 8.
KeyScript MarkedBlock() {
  return Then(
      Then(Repeated(scan::kDown, 2), KeyScript().Key(scan::kAltB)),
      Then(Repeated(scan::kDown, 2), Then(KeyScript().Key(scan::kAltB), Repeated(scan::kDown, 3))));
}

// The state to go back to is taken between the two scripts. So setup must leave no step in the
// history and command exactly one: the test expects the undo after that one to be refused.
struct UndoCase {
  const char* name;
  KeyScript setup;    // moves and marks, no change of the text
  KeyScript command;  // the change
  std::vector<std::string> lines = kText;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const UndoCase& c, std::ostream* out) { *out << c.name; }

// A command that opens popups carries their answers in its own script, as F3 does with the name,
// Enter and Y. The names have to stay distinct after CaseName, since GoogleTest does not accept
// two tests of one name.
std::vector<UndoCase> Cases() {
  KeyScript bs;
  // A run of Backspace is one step, so a single undo has to bring back all four characters.
  for (int i = 0; i < 4; ++i) bs.Char(ctrl::kBackspace);
  return {
      {"typed characters", KeyScript().Key(scan::kDown).Key(scan::kEnd),
       KeyScript().Text(" and more")},
      {"typed characters with their word wraps", KeyScript().Key(scan::kEnd),
       KeyScript().Text(" then words enough to wrap at the margin twice over, and again")},
      {"typed characters over the text", KeyScript().Key(scan::kRight).Key(scan::kIns),
       KeyScript().Text("XYZ")},
      {"Enter", Repeated(scan::kRight, 4), KeyScript().Char(ctrl::kEnter)},
      {"Enter in column 1 of the last line", Repeated(scan::kDown, 8),
       KeyScript().Char(ctrl::kEnter)},
      {"Enter behind the last line", Then(Repeated(scan::kDown, 8), KeyScript().Key(scan::kEnd)),
       KeyScript().Char(ctrl::kEnter)},
      {"a paste of lines with a tab", KeyScript().Key(scan::kDown).Key(scan::kEnd),
       KeyScript().Paste(" pasted\r\n\tlines,\r\nthree of them and long enough to wrap twice over")},
      {"a paste in insert mode", Then(Repeated(scan::kRight, 4), KeyScript().Key(scan::kIns)),
       KeyScript().Paste("in\nserted")},
      {"Del", Repeated(scan::kRight, 2), Repeated(scan::kDel, 3)},
      {"Del joining the next line", KeyScript().Key(scan::kEnd), KeyScript().Key(scan::kDel)},
      {"Backspace", KeyScript().Key(scan::kEnd), bs},
      {"Alt/E", Repeated(scan::kRight, 5), KeyScript().Key(scan::kAltE)},
      {"F6", KeyScript().Key(scan::kDown), KeyScript().Key(scan::kF6)},
      {"F6 in the block", Then(MarkedBlock(), Repeated(scan::kUp, 4)), KeyScript().Key(scan::kF6)},
      {"Alt/P", Repeated(scan::kDown, 5), KeyScript().Key(scan::kAltP)},
      {"Ctrl/D", KeyScript().Key(scan::kEnd), KeyScript().Char(ctrl::kCtrlD)},
      {"Alt/C", MarkedBlock(), KeyScript().Key(scan::kAltC)},
      {"Alt/M", MarkedBlock(), KeyScript().Key(scan::kAltM)},
      {"Alt/D", MarkedBlock(), KeyScript().Key(scan::kAltD)},
      {"F7", Repeated(scan::kDown, 2), KeyScript().Key(scan::kF7)},
      {"Alt/L", KeyScript(), KeyScript().Key(scan::kAltL)},
      {"Alt/A", KeyScript(), KeyScript().Key(scan::kAltA)},
      {"Alt/O on column 3", Repeated(scan::kRight, 2), KeyScript().Key(scan::kAltO)},
      {"F3 Get", KeyScript(),
       KeyScript().Key(scan::kF3).Text("OTHER").Char(ctrl::kEnter).Char('Y')},
      {"Get from the directory browser", KeyScript(),
       KeyScript()
           .Char(ctrl::kCtrlG)
           .Char(ctrl::kEnter)
           .Text("*.SCV")
           .Char(ctrl::kEnter)
           .Char(ctrl::kEnter)
           .Char('y')},
      {"F9 Reset", KeyScript(), KeyScript().Key(scan::kF9).Char('Y')},
      {"Alt/G replacing all", KeyScript().Key(scan::kDown),
       KeyScript()
           .Key(scan::kAltG)
           .Text("line")
           .Char(ctrl::kEnter)
           .Text("row")
           .Char(ctrl::kEnter)
           .Text("nnya ")},
      {"a suggestion taken in the spelling list", KeyScript(),
       KeyScript().Key(scan::kAltQ).Char('S').Char(ctrl::kEnter).Char(' ').Char(ctrl::kEscape),
       kMisspelt},
  };
}

class UndoEachCommand : public ::testing::TestWithParam<UndoCase> {};

TEST_P(UndoEachCommand, UndoGivesBackTheStartAndRedoTheChange) {
  const UndoCase& c = GetParam();
  EditorRun run({}, {{"PATH", SCVSORT_FOLDER}});
  run.folder.Write("OTHER.SCV", "another document\r\nof two lines\r\n");
  run.folder.Write("scspell.DIC", "cat\r\ndog\r\nend\r\nsaw\r\nthe\r\n");
  testing::StartWith(run, c.lines);
  // The name goes straight into the state, so it is drawn here, before the screen that the undo
  // must reproduce is taken.
  run.state.currentFileName = "FIRST.SCV";
  ShowCurrentFile(run.state);
  run.Continue(c.setup);
  const auto before = PictureOf(run.state);
  const auto beforeScreen = ScreenOf(run);

  run.Continue(c.command);
  // Depth 3 is the editing screen with no popup over it; an open popup would take the Ctrl/Z below
  // as its answer.
  ASSERT_EQ(run.state.toolkit.windowDepth(), 3) << "the command still waits for a key";
  const auto after = PictureOf(run.state);
  // If the text were the same before and after, the comparisons below could not tell a working
  // undo from one that does nothing.
  ASSERT_NE(TextOf(after), TextOf(before)) << "the command changed nothing";
  // The redo draws the whole window as Alt/B does, which colours a block line's blank tail
  // as the line; a command's own drawing of a few rows may leave such a tail plain.
  const auto shownByTheCommand = ScreenOf(run);
  ShowBlockArea(run.state, false);
  const auto afterScreen = ScreenOf(run);
  // Only the characters are compared here, because the redraw may rightly change colours.
  EXPECT_EQ(shownByTheCommand.rows, afterScreen.rows) << "the command showed another text";

  // Counted after the command, which may beep itself, so that the check further down sees only the
  // beeps of undo, redo and undo.
  const int beepsOfTheCommand = run.machine.BeepCount();
  run.Continue(Undo());
  EXPECT_TRUE(SamePicture(PictureOf(run.state), before)) << "after the undo";
  EXPECT_TRUE(SameScreen(ScreenOf(run), beforeScreen)) << "after the undo";
  // Matters most for the spelling row, whose command ran a check: its results describe a text the
  // undo has taken away.
  EXPECT_FALSE(Spelling(run.state).spellChecked);

  run.Continue(Redo());
  EXPECT_TRUE(SamePicture(PictureOf(run.state), after)) << "after the redo";
  EXPECT_TRUE(SameScreen(ScreenOf(run), afterScreen)) << "after the redo";

  // Shows that the redo put its step back on the undo side, ready to be taken back again.
  run.Continue(Undo());
  EXPECT_TRUE(SamePicture(PictureOf(run.state), before)) << "after the second undo";
  EXPECT_EQ(run.machine.BeepCount(), beepsOfTheCommand) << "an undo or redo was refused";
  const int beeps = run.machine.BeepCount();
  run.Continue(Undo());
  EXPECT_EQ(run.machine.BeepCount(), beeps + 1) << "nothing was left to undo";
  EXPECT_TRUE(SamePicture(PictureOf(run.state), before)) << "after the refused undo";
}

INSTANTIATE_TEST_SUITE_P(Table, UndoEachCommand, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

}  // namespace
}  // namespace scrivo
