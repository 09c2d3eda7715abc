// Alt/X and the keys of the POSSIBLE ERRORS list.

#include "speller/spelling_results.h"
#include "speller/possible_errors.h"

#include <gtest/gtest.h>

#include "speller/spell_check.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PopupText;
using testing::StartAfterCheck;
using testing::StartWith;
using testing::WordList;

constexpr int kListDepth = 4;  // the two editing frames, then the list

// A started editor whose last run found these words.
void StartChecked(EditorRun& run, const std::vector<std::string>& words,
                  const std::vector<std::string>& lines = {"Some text with wrods", "and mroe."}) {
  StartAfterCheck(run, words, lines);
}

// Reads the screen, so the key script must end while the message is still up; one further key
// would take it down. The title is read at screen positions, the four lines below it at positions
// inside the popup.
void ExpectNotChecked(const EditorRun& run) {
  EXPECT_EQ(run.Text(13, 7, 25), " POSSIBLE ERRORS: UNKNOWN");
  EXPECT_EQ(PopupText(run, 1, 3, 46), " This Document has not yet been Spell Checked!");
  EXPECT_EQ(PopupText(run, 1, 5, 47), " You must use Alt/Q on this document before you");
  EXPECT_EQ(PopupText(run, 1, 6, 49), " can see a list of the possible misspelled words.");
  EXPECT_EQ(PopupText(run, 1, 8, 27), " Press any key to return...");
}

// One run stops at the message so that its text can be read, the other sends one key more to see
// what dismissing leaves behind. Depth 3 means the editor without the list, and column 5 is where
// End put the cursor behind the four letters of "text".
TEST(PossibleErrors, AltXBeforeAnyRunSaysTheDocumentIsNotChecked) {
  EditorRun shown;
  StartWith(shown, {"text"});
  shown.Continue(KeyScript().Key(scan::kEnd).Key(scan::kAltX));
  ExpectNotChecked(shown);

  EditorRun left;
  StartWith(left, {"text"});
  left.Continue(KeyScript().Key(scan::kEnd).Key(scan::kAltX).Key(scan::kDown));
  EXPECT_EQ(Spelling(left.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_EQ(left.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(left.state.document.currentLine, 1);  // the Down was taken whole by the message
  EXPECT_EQ(left.state.cursorColumn, 5);
}

// Alt/X goes by the checked flag, not by the count: after F3 has brought in the other file the
// message appears although one word is still stored.
TEST(PossibleErrors, AGetForgetsTheCheckButKeepsTheWords) {
  EditorRun run;
  run.folder.Write("OTHER.SCV", "other text\r\n");
  StartChecked(run, {"wrods"});
  run.Continue(KeyScript().Key(scan::kF3).Text("OTHER").Char(13).Char('Y').Key(scan::kAltX));
  ExpectNotChecked(run);
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 1);
}

// Words stand three to a row, at columns 14, 31 and 48. Right highlights entry 2, "bb"; deleting
// it moves the later words up one, so the bar stays at column 31 and now covers "cc". "ee" moves
// from column 31 of row 9 to column 14, and its old place must be blanked.
TEST(PossibleErrors, RemovalsKeepTheEntryNumberAndTheCountFollows) {
  EditorRun run;
  StartChecked(run, {"aa", "bb", "cc", "dd", "ee"});
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kRight).Char('d'));
  EXPECT_EQ(run.Text(13, 7, 22), " POSSIBLE ERRORS:   4 ");
  EXPECT_EQ(run.Text(31, 8, 2), "cc");
  EXPECT_EQ(run.Attribute(31, 8), 0x03);
  EXPECT_EQ(run.Text(31, 9, 2), "  ");
}

TEST(PossibleErrors, RemovalsLastUntilTheNextRun) {
  EditorRun run;
  StartChecked(run, {"aa", "bb", "cc", "dd", "ee"});
  // Down from entry 2 goes nowhere: entry 5 does not exist after the first removal.
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kRight).Char('d').Key(scan::kDown)
                   .Char('D').Char(27).Key(scan::kAltX));
  // The two removals took "bb" and then "cc", which had moved into entry 2. Both must be gone from
  // the stored list, not just from the window, because the second Alt/X draws it afresh.
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 3);
  EXPECT_EQ(run.Text(13, 7, 22), " POSSIBLE ERRORS:   3 ");
  EXPECT_EQ(run.Text(14, 8, 36), "aa               dd               ee");
  EXPECT_EQ(run.Text(14, 9, 36), std::string(36, ' '));
  // The reopened list starts with the bar on entry 1, although it was left on entry 2.
  EXPECT_EQ(run.Attribute(14, 8), 0x03);
}

TEST(PossibleErrors, EscLeavesTheCursorWhereItWas) {
  EditorRun run;
  StartChecked(run, {"wrods"});
  run.Continue(KeyScript().Key(scan::kDown).Key(scan::kRight).Key(scan::kAltX).Char(27));
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_EQ(run.state.document.currentLine, 2);
  EXPECT_EQ(run.state.cursorColumn, 2);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_TRUE(run.machine.console().CursorVisible());
}

TEST(PossibleErrors, FFindsTheHighlightedWordFromLineOneInAnyCase) {
  EditorRun run;
  StartChecked(run, {"mroe", "wrods"}, {"Some text with WRODS", "and mroe."});
  run.Continue(KeyScript().Key(scan::kDown).Key(scan::kAltX).Key(scan::kRight).Char('f'));
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kCompleted);
  EXPECT_EQ(run.state.searchText.str(), "wrods");
  EXPECT_EQ(run.state.document.currentLine, 1);
  EXPECT_EQ(run.state.cursorColumn, 21);
}

// Printing goes to lpt1.out in the run's folder, each word ended by CR and LF, and leaves the list
// open.
TEST(PossibleErrors, F5PrintsTheWordsOneALine) {
  EditorRun run;
  StartChecked(run, {"mroe", "wrods"});
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kF5));
  EXPECT_EQ(run.folder.Read("lpt1.out"), "mroe\r\nwrods\r\n");
  EXPECT_EQ(run.state.toolkit.windowDepth(), kListDepth);
}

TEST(PossibleErrors, SpellingHelpShowsItsTextsAndTakesAnExtendedKeyWhole) {
  EditorRun run;
  StartChecked(run, {"aa", "bb", "cc", "dd"});
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kF1));
  EXPECT_EQ(run.Text(21, 9, 15), " Spelling Help ");
  // Each arrow escape is one byte and one screen cell, so the length of 37 counts it as one
  // character.
  EXPECT_EQ(run.Text(20, 10, 37), " Use \x1B/\x1A/\x18/\x19/PgUp/PgDn to HiLit word.");
  EXPECT_EQ(run.Text(20, 11, 34), " F (or ENTER) - Find HiLited word.");
  EXPECT_EQ(run.Text(20, 12, 35), " D - Delete HiLited word from list.");
  EXPECT_EQ(run.Text(20, 13, 19), " H - Extended Help.");
  EXPECT_EQ(run.Text(20, 14, 37), " U - Update user dictionary from list");
  EXPECT_EQ(run.Text(21, 15, 31), " Hit any key to return to List.");
  EXPECT_EQ(run.Attribute(20, 10), 0x60);

  EditorRun dismissed;
  StartChecked(dismissed, {"aa", "bb", "cc", "dd"});
  dismissed.Continue(KeyScript().Key(scan::kAltX).Key(scan::kF1).Key(scan::kRight));
  EXPECT_EQ(dismissed.state.toolkit.windowDepth(), kListDepth);
  EXPECT_EQ(dismissed.Attribute(14, 8), 0x03);  // the bar did not move
  EXPECT_EQ(dismissed.Text(14, 8, 2), "aa");
}

// The first run ends with the topic open, the second closes it with Esc. The list must come back
// as it was left: the bar on entry 2, not reset to entry 1, and the cursor still hidden.
TEST(PossibleErrors, HShowsTheSpellerTopicAndEscReturnsToTheList) {
  EditorRun run;
  StartChecked(run, {"aa", "bb"});
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kRight).Char('h'));
  EXPECT_GT(run.state.toolkit.windowDepth(), kListDepth);
  bool topicShown = false;
  // Looks through rows 8 to 16 for the heading, so the test doesn't depend on the exact row it is
  // drawn on.
  for (int row = 8; row <= 16; ++row) {
    topicShown |= run.Row(row).find("GENERAL HELP FOR SPELLER:") != std::string::npos;
  }
  EXPECT_TRUE(topicShown);

  EditorRun back;
  StartChecked(back, {"aa", "bb"});
  back.Continue(KeyScript().Key(scan::kAltX).Key(scan::kRight).Char('h').Char(27));
  EXPECT_EQ(back.state.toolkit.windowDepth(), kListDepth);
  EXPECT_EQ(back.Text(31, 8, 2), "bb");
  EXPECT_EQ(back.Attribute(31, 8), 0x03);
  EXPECT_FALSE(back.machine.console().CursorVisible());
}

}  // namespace
}  // namespace scrivo
