// What one Ctrl/Z takes back: a command, or a run of typed characters (with the wraps they
// caused), of Del or of Backspace until another key; and what the history keeps besides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speller/spelling_results.h"
#include "../documents/document_run.h"
#include "../editor/editing_run.h"
#include "../support/case_name.h"
#include "undo_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PictureOf;
using testing::Redo;
using testing::SamePicture;
using testing::Undo;

// The first line after each Ctrl/Z, from the last step back to the first.
struct StepCase {
  const char* name;
  // Pressed in an editor that starts empty and in overtype mode.
  KeyScript keys;
  // Its length is also the number of steps the history must hold once the keys are pressed.
  std::vector<std::string> firstLineAfterEachUndo;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// Copies the script's raw bytes n times over; n of 0 gives an empty script. Thirty times "word "
// makes 150 characters, enough to wrap.
KeyScript Times(KeyScript keys, int n) {
  KeyScript all;
  for (int i = 0; i < n; ++i) {
    for (std::uint8_t byte : keys.bytes()) all.Char(byte);
  }
  return all;
}

std::vector<StepCase> StepCases() {
  return {
      {"a typed run is one step", KeyScript().Text("abc def"), {""}},
      {"a move ends the run", KeyScript().Text("abc").Key(scan::kLeft).Text("de"), {"abc", ""}},
      {"Esc ends the run", KeyScript().Text("abc").Char(ctrl::kEscape).Text("de"), {"abc", ""}},
      {"Ctrl/A ends the run", KeyScript().Text("abc").Char(1).Text("de"), {"abc", ""}},
      {"a key no table knows ends the run",
       KeyScript().Text("abc").Key(0x7F).Text("de"),
       {"abc", ""}},
      {"Enter is a step between two runs",
       KeyScript().Text("ab").Char(ctrl::kEnter).Text("cd"),
       {"ab", "ab", ""}},
      {"a run of Del is one step",
       KeyScript().Text("abcdef").Key(scan::kHome).Keys({scan::kDel, scan::kDel, scan::kDel}),
       {"abcdef", ""}},
      {"a run of Backspace is one step",
       KeyScript().Text("abcdef").Char(8).Char(8).Char(8),
       {"abcdef", ""}},
      {"Backspace after Del is another step",
       KeyScript().Text("abcdef").Key(scan::kLeft).Key(scan::kDel).Char(8),
       {"abcde", "abcdef", ""}},
      {"Ctrl/D is a step of its own",
       KeyScript().Text("on ").Char(ctrl::kCtrlD).Text(" x"),
       {"on 1/5/89", "on ", ""}},
      {"the wraps of a typed run are in its step", Times(KeyScript().Text("word "), 30), {""}},
  };
}

class UndoStepTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(UndoStepTable, EachUndoTakesBackOneStep) {
  const StepCase& c = GetParam();
  EditorRun run;
  run.Run(c.keys);
  EXPECT_EQ(run.state.history.stepsToUndo(), c.firstLineAfterEachUndo.size());
  for (const std::string& line : c.firstLineAfterEachUndo) {
    run.Continue(Undo());
    EXPECT_EQ(run.state.line(1).str(), line);
  }
  EXPECT_EQ(run.state.history.stepsToUndo(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, UndoStepTable, ::testing::ValuesIn(StepCases()),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

// Ins turns insert mode on, so the four characters push "first" to the right and the cursor goes
// from column 1 to 5. The undo must return it to column 1, where this run began, not behind
// "first", where the typing before it ended. The blanks inside the run do not split it.
TEST(UndoSteps, ATypedRunGivesBackTheCursorWhereItBegan) {
  EditorRun run;
  run.Run(KeyScript().Text("first").Key(scan::kHome).Key(scan::kIns).Text("a b "));
  run.Continue(Undo());
  EXPECT_EQ(run.state.line(1).str(), "first");
  EXPECT_EQ(run.state.cursorColumn, 1);
  run.Continue(Redo());
  EXPECT_EQ(run.state.line(1).str(), "a b first");
  EXPECT_EQ(run.state.cursorColumn, 5);
}

// Typed over itself, the run's first character changes nothing; the run still began there.
TEST(UndoSteps, ARunWhoseFirstKeyChangesNothingBeginsAtThatKey) {
  // The blank typed in column 1 replaces a blank, and X in column 2 makes the first real change.
  // The undo still has to put the cursor in column 1 and not 2; the redo puts it in column 3,
  // behind X.
  EditorRun run;
  run.Run(KeyScript().Text("  first").Key(scan::kHome).Text(" X"));
  ASSERT_EQ(run.state.line(1).str(), " Xfirst");
  run.Continue(Undo());
  EXPECT_EQ(run.state.line(1).str(), "  first");
  EXPECT_EQ(run.state.cursorColumn, 1);
  run.Continue(Redo());
  EXPECT_EQ(run.state.cursorColumn, 3);
}

TEST(UndoSteps, ANewChangeAfterAnUndoLeavesNothingToRedo) {
  EditorRun run;
  run.Run(KeyScript().Text("one").Char(ctrl::kEnter).Text("two"));
  // The two undos take back "two" and then the Enter, which leaves the cursor behind "one". X
  // therefore lands in column 4 and gives "oneX", and the two steps that waited for a redo are
  // dropped.
  run.Continue(testing::Keys({Undo(), Undo(), KeyScript().Text("X")}));
  EXPECT_EQ(run.state.history.stepsToRedo(), 0u);
  const int beeps = run.machine.BeepCount();
  run.Continue(Redo());
  EXPECT_EQ(run.machine.BeepCount(), beeps + 1);
  EXPECT_EQ(run.state.line(1).str(), "oneX");
}

TEST(UndoSteps, NothingToUndoOrRedoBeepsAndChangesNothing) {
  EditorRun run;
  run.Run(KeyScript().Text("kept"));
  run.Continue(Undo());
  // Taken after the first undo, because that is the state the last undo of the test has to reach
  // again.
  const auto empty = PictureOf(run.state);
  const auto screen = testing::ScreenOf(run);
  const int beeps = run.machine.BeepCount();
  run.Continue(testing::Keys({Undo(), Redo(), Redo()}));
  EXPECT_EQ(run.machine.BeepCount(), beeps + 2);  // the second undo, the second redo
  // The refused keys must not have disturbed the history: the one step is still there to be taken
  // back.
  run.Continue(Undo());
  EXPECT_TRUE(SamePicture(PictureOf(run.state), empty));
  EXPECT_TRUE(testing::SameScreen(testing::ScreenOf(run), screen));
}

// Between Ctrl/Z and Alt/Y, a command that changes no text leaves the change to be made again.
struct KeptRedoCase {
  const char* name;
  KeyScript between;
  // Left null where the command writes no file; otherwise the test makes sure the file is there,
  // so that a script that failed to save or print cannot pass unnoticed.
  const char* written = nullptr;  // the file the command writes
  // Has the test write define.scv with the enhanced mode settings before the document is set up;
  // the Alt/Z row asks for it.
  bool enhanced = false;
};

void PrintTo(const KeptRedoCase& c, std::ostream* out) { *out << c.name; }

// Each script has to close its own popups and leave the text alone, but it may move the cursor or
// write a file.
std::vector<KeptRedoCase> KeptRedoCases() {
  return {
      {"F2 under another name", testing::SaveAs("OTHER"), "OTHER.SCV"},
      {"F2 under its own name", testing::SaveAs("FIRST"), "FIRST.SCV"},
      {"Alt/Z", KeyScript().Key(scan::kAltZ), "FIRST.SCV", true},
      {"F5 and Enter printing", KeyScript().Key(scan::kF5).Char(ctrl::kEnter), "lpt1.out"},
      {"Alt/S and Alt/F",
       KeyScript().Key(scan::kAltS).Text("two").Char(ctrl::kEnter).Key(scan::kAltF)},
      {"a move", KeyScript().Key(scan::kDown).Key(scan::kEnd)},
      {"F4 closed with Esc", KeyScript().Key(scan::kF4).Char(ctrl::kEscape)},
      {"F8 closed with Esc", KeyScript().Key(scan::kF8).Char(ctrl::kEscape)},
  };
}

class KeptRedoTable : public ::testing::TestWithParam<KeptRedoCase> {};

TEST_P(KeptRedoTable, AltYStillMakesTheChangeAgain) {
  const KeptRedoCase& c = GetParam();
  EditorRun run;
  if (c.enhanced) run.folder.Write("define.scv", testing::EnhancedModeSettings());
  testing::StartWith(run, {"one", "two", "three"}, 3, "FIRST.SCV");
  run.Continue(KeyScript().Key(scan::kF6));
  const auto changed = PictureOf(run.state);
  run.Continue(Undo());
  ASSERT_EQ(run.state.line(1).str(), "one");
  run.Continue(c.between);
  // A popup still open would take the Alt/Y as its answer, and the redo would never reach the
  // history.
  ASSERT_EQ(run.state.toolkit.windowDepth(), 3) << "a popup still waits for a key";
  if (c.written != nullptr) {
    ASSERT_TRUE(run.folder.Holds(c.written)) << c.written;
  }
  // Counted after the command in between, whose own beeps do not matter here.
  const int beeps = run.machine.BeepCount();
  run.Continue(Redo());
  EXPECT_EQ(run.machine.BeepCount(), beeps) << "the redo was refused";
  EXPECT_EQ(run.state.line(1).str(), "two");
  // Only the text is compared, because commands such as the move or the search leave the cursor
  // elsewhere than it was after F6.
  EXPECT_EQ(testing::TextOf(PictureOf(run.state)), testing::TextOf(changed));
}

INSTANTIATE_TEST_SUITE_P(Table, KeptRedoTable, ::testing::ValuesIn(KeptRedoCases()),
                         [](const auto& info) { return testing::CaseName(info.param.name); });

TEST(UndoSteps, TheMemoHeaderIsAStepOfItsOwn) {
  EditorRun run({"John", "Smith"});
  run.Run(KeyScript().Text("Lunch"));
  EXPECT_EQ(run.state.line(3).str(), "To: John Smith");
  run.Continue(Undo());
  EXPECT_EQ(run.state.line(3).str(), "To: John Smith");
  const auto header = PictureOf(run.state);
  run.Continue(Undo());
  for (int n = 1; n <= kDocumentLines; ++n) EXPECT_TRUE(run.state.line(n).empty()) << n;
  EXPECT_EQ(run.state.document.lastLine, 1);
  EXPECT_EQ(run.state.document.currentLine, 1);
  EXPECT_EQ(run.state.cursorColumn, 1);
  run.Continue(Redo());
  EXPECT_TRUE(SamePicture(PictureOf(run.state), header));
}

// The Alt/Q list holds the words of the text that was checked; once an undo has changed the
// text, Alt/X says it has not been checked, as after a Get.
TEST(UndoSteps, AnUndoLeavesTheDocumentUncheckedForTheSpellingList) {
  EditorRun run;
  run.folder.Write("scspell.DIC", "cat\r\nthe\r\n");
  run.Run(KeyScript().Text("teh cat").Key(scan::kAltQ).Char(ctrl::kEscape));
  // Without this check the false expected below would prove nothing, as the flag could have been
  // false all along.
  EXPECT_TRUE(Spelling(run.state).spellChecked);
  // The check itself changed no text and so left no step; the undo reaches past it to the typed
  // run.
  run.Continue(testing::Keys({Undo(), KeyScript().Key(scan::kAltX)}));
  EXPECT_FALSE(Spelling(run.state).spellChecked);
  EXPECT_TRUE(
      testing::ScreenShows(run.machine, 13, 10, {"This Document has not yet been Spell Checked!"}));
}

// Both corrections are made in one visit to the list, yet they must not merge into one step. The
// line goes from "teh caat" to "teh cat" to "the cat", and the undos walk back in the opposite
// order.
TEST(UndoSteps, EachSuggestionTakenInOneListIsAStepOfItsOwn) {
  EditorRun run;
  run.folder.Write("scspell.DIC", "cat\r\ndog\r\nthe\r\n");
  run.Run(KeyScript().Text("teh caat"));
  // Alt/Q, S on "caat", its first suggestion, back in the list; S on "teh", the same; Esc.
  run.Continue(KeyScript()
                   .Key(scan::kAltQ)
                   .Char('S')
                   .Char(13)
                   .Char(' ')
                   .Char('S')
                   .Char(13)
                   .Char(' ')
                   .Char(ctrl::kEscape));
  ASSERT_EQ(run.state.line(1).str(), "the cat");
  run.Continue(Undo());
  EXPECT_EQ(run.state.line(1).str(), "teh cat");
  run.Continue(Undo());
  EXPECT_EQ(run.state.line(1).str(), "teh caat");
}

}  // namespace
}  // namespace scrivo
