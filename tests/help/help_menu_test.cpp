/*
 * Checks the help menu, its topics and the all-keys page by playing scripted keys into an editor
 * and reading back screen text, colours and cursor. When a script runs out, the program stops
 * where it waits for its next key, so the checks see the screen as that key would find it. The
 * menu tests share one full check of the menu, which also proves that a way back has ended there.
 * The speller-mode tests start the editor with an empty script, then call the viewer themselves.
 */
#include <gtest/gtest.h>

#include "editor/editing_screen.h"
#include "help/help_viewer.h"
#include "help_test_support.h"

namespace scrivo {
namespace {

using testing::ChirpCount;
using testing::EditorRun;
using testing::HelpRow;
using testing::kTopicTitle;
using testing::PaddedTo;

// The menu's rows 2 to 6 without their trailing blanks; the check pads them to the 55 columns
// inside the frame, so leftovers from an earlier screen would fail it.
const std::string kMenuLines[] = {
    "   1. General  - Editing and Function Keys & Wordwrap",
    "   2. Extended - Block, Search, Keysaver, ShortCuts",
    "   3. Speller  - Executing, Locating Errors, Updating",
    "   4. Other    - Sorting, Format and Dir notes, Misc.",
    "   5. All Keys - Show all \"special\" key definitions",
};
const std::string kPrompt = "   Select(1-5) => ";

void ExpectMenuShown(const EditorRun& run) {
  EXPECT_EQ(run.Text(11, 7, 9), "\xC9\xCD HELP \xCD");
  EXPECT_EQ(run.Text(40, 17, 18), " Esc to Exit Help ");
  EXPECT_EQ(run.Attribute(40, 17), 0x70);
  EXPECT_EQ(HelpRow(run, 1), std::string(55, ' '));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(HelpRow(run, 2 + i), PaddedTo(kMenuLines[i], 55));
  EXPECT_EQ(HelpRow(run, 7), std::string(55, ' '));
  EXPECT_EQ(HelpRow(run, 8), PaddedTo(kPrompt, 55));
  EXPECT_EQ(run.Attribute(12, 9), 0x60);
  // The inside starts at column 12 and the prompt has 18 characters, its last blank included, so
  // the cursor waits at column 30. A change to the prompt's length must change this number too.
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 18);
  EXPECT_EQ(run.machine.console().CursorRow(), 15);
}

TEST(HelpMenu, F1AltF1AndCtrlF1OpenTheMenu) {
  for (std::uint8_t key : {scan::kF1, scan::kAltF1, scan::kCtrlF1}) {
    SCOPED_TRACE(static_cast<int>(key));
    EditorRun run;
    run.Run(KeyScript().Key(key));
    ExpectMenuShown(run);
  }
}

TEST(HelpMenu, EscRestoresTheScreenAsBeforeHelp) {
  EditorRun run;
  run.Run(KeyScript());
  run.state.document.ReplaceLine(1, "Dear Sir,");
  // The line was put straight into the document, so it must be drawn before the screen is saved
  // for comparison.
  RedrawText(run.state);
  auto before = run.machine.console().video();
  int column = run.machine.console().CursorColumn(), row = run.machine.console().CursorRow();

  run.Continue(KeyScript().Key(scan::kF1).Char(ctrl::kEscape));
  EXPECT_EQ(run.machine.console().video(), before);
  EXPECT_EQ(run.machine.console().CursorColumn(), column);
  EXPECT_EQ(run.machine.console().CursorRow(), row);
  // Three windows are open when the editor stands alone; a help window left open would make it
  // four.
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.state.line(1).str(), "Dear Sir,");
}

TEST(HelpMenu, AWrongKeyChirpsAndTheMenuStays) {
  // Alt/N and Alt/M have the scan codes of the digits 1 and 2; an extended key is never
  // a choice.
  KeyScript wrongKeys[] = {KeyScript().Char('x'),       KeyScript().Char('0'),
                           KeyScript().Char('6'),       KeyScript().Char(ctrl::kEnter),
                           KeyScript().Key(scan::kF1),  KeyScript().Key(scan::kAltN),
                           KeyScript().Key(scan::kAltM)};
  for (const KeyScript& wrong : wrongKeys) {
    EditorRun run;
    KeyScript keys;
    keys.Key(scan::kF1);
    // An extended key goes in as two bytes, zero and then its scan code.
    for (std::uint8_t byte : wrong.bytes()) keys.Char(byte);
    run.Run(keys);
    // One chirp for a two-byte key as well: taken as two keys, F1 would chirp twice, and the
    // second byte of Alt/N, the digit 1, would open a topic.
    EXPECT_EQ(ChirpCount(run.machine), 1);
    EXPECT_EQ(run.machine.BeepCount(), 0);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    ExpectMenuShown(run);
  }
}

TEST(HelpMenu, OneToFourOpenTheirTopicAndEscComesBackToTheMenu) {
  struct Case {
    char key;
    std::string heading;
  };
  const Case cases[] = {{'1', "GENERAL:"},
                        {'2', "BLOCK COMMANDS:"},
                        {'3', "GENERAL HELP FOR SPELLER:"},
                        {'4', "SORTING:"}};
  for (const Case& c : cases) {
    KeyScript choice = KeyScript().Key(scan::kF1).Char(static_cast<std::uint8_t>(c.key));
    EditorRun run;
    run.Run(choice);
    EXPECT_EQ(run.Text(13, 7, static_cast<int>(kTopicTitle.size())), kTopicTitle);
    // The blank after the heading is compared too, so a longer heading that merely starts the same
    // fails.
    EXPECT_EQ(run.Text(12, 8, static_cast<int>(c.heading.size()) + 1), c.heading + " ");
    EXPECT_EQ(ChirpCount(run.machine), 0);

    EditorRun left;
    // Char adds Esc to the script itself, so the run without Esc has to come first. This run needs
    // a fresh editor because the script starts again from F1.
    left.Run(choice.Char(ctrl::kEscape));
    ExpectMenuShown(left);
  }
}

const std::string kAllKeysRows[] = {
    " Home      - start of line.  ALT/Q - execute speller.   F1  - help.      ",
    " End       - end of line.    ALT/X - spell error list.  F2  - save.      ",
    " PgUp      - up one page.    ALT/A - sort ascending.    F3  - get.       ",
    " PgDn      - down one page.  ALT/O - sort descending.   F4  - marg & tab.",
    " Tab       - next tab.       ALT/P - page break.        F5  - print.     ",
    " SHFT/Tab  - previous tab.   ALT/E - erase to end ln.   F6  - delete line.",
    " Insert    - toggle insert.  ALT/S - set search.        F7  - reformat.  ",
    " Delete    - delete char.    ALT/N - search for any.    F8  - directory. ",
    " ENTER     - new line.       ALT/F - search for exact.  F9  - reset.     ",
    " CTRL/T    - scroll to top.  ALT/K - keysaver toggle.   F10 - quit.      ",
    " CTRL/B    - scroll to bot.  ALT/R - replay keys.                        ",
    " CTRL/PgUp - move to top.    ALT/B - mark block.         `  - quit (enh).",
    " CTRL/PgDn - move to bot.    ALT/C - copy block.      ALT/Z - save (enh).",
    " CTRL/G    - get diff dir.   ALT/M - move block.      ALT/I - doc info.  ",
    " CTRL/P    - change dir.     ALT/D - delete block.    ALT/W - clipboard. ",
    " CTRL/D    - replay date.    ALT/U - unmark block.                       ",
};

TEST(AllKeys, FiveShowsTheSixteenRowsWithoutScrolling) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kF1).Char('5'));
  EXPECT_EQ(run.Text(2, 4, 13), "\xC9\xCD All Keys \xCD");
  EXPECT_EQ(run.Text(40, 21, 36), " Hit any key to Return to Help Menu ");
  EXPECT_EQ(run.Attribute(40, 21), 0x70);
  // The inside is columns 3..76 and rows 5..20; row 1 still at the top means nothing
  // scrolled.
  for (int row = 1; row <= 16; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(run.Text(3, 4 + row, 74), PaddedTo(kAllKeysRows[row - 1], 74));
    EXPECT_EQ(run.Attribute(3, 4 + row), 0x60);
  }
  // The last row has 73 characters, so the cursor ends at column 76, the last one inside the
  // frame.
  EXPECT_EQ(run.machine.console().CursorColumn(), 3 + 73);
  EXPECT_EQ(run.machine.console().CursorRow(), 20);
}

TEST(AllKeys, AnyKeyReturnsToTheMenuAndIsTakenWhole) {
  for (const KeyScript& any : {KeyScript().Char('q'), KeyScript().Key(scan::kAltN)}) {
    EditorRun run;
    KeyScript keys = KeyScript().Key(scan::kF1).Char('5');
    for (std::uint8_t byte : any.bytes()) keys.Char(byte);
    run.Run(keys);
    // Had only the zero of Alt/N been taken, its scan code would reach the menu as the digit 1 and
    // open the general topic.
    ExpectMenuShown(run);
    EXPECT_EQ(ChirpCount(run.machine), 0);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
  }
}

// The possible-errors list opens the speller topic so, with the cursor hidden.
TEST(HelpViewer, SpellerModeShowsTopicThreeWithoutTheMenu) {
  EditorRun run;
  run.Run(KeyScript());
  run.state.toolkit.HideCursor();
  // No keys are left, so the viewer throws at its first wait, and the topic is still on the screen
  // for the checks below.
  EXPECT_THROW(HelpViewer(run.state, HelpMode::kSpellerTopic), ScriptEnded);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);  // the topic right over the editor
  EXPECT_EQ(run.Text(13, 7, static_cast<int>(kTopicTitle.size())), kTopicTitle);
  EXPECT_EQ(run.Text(12, 8, 26), "GENERAL HELP FOR SPELLER: ");
  EXPECT_TRUE(run.machine.console().CursorVisible());  // the line cursor shows
}

TEST(HelpViewer, SpellerModeEscReturnsStraightToTheCaller) {
  EditorRun run;
  run.Run(KeyScript());
  run.state.toolkit.HideCursor();
  auto before = run.machine.console().video();
  run.machine.AddKeys(KeyScript().Key(scan::kPgDn).Char(ctrl::kEscape));
  HelpViewer(run.state, HelpMode::kSpellerTopic);  // a menu would wait for a key and throw
  EXPECT_EQ(run.machine.console().video(), before);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  // The viewer shows the cursor while the topic is open, so it must hide it again for a caller
  // that had it hidden.
  EXPECT_FALSE(run.machine.console().CursorVisible());
}

}  // namespace
}  // namespace scrivo
