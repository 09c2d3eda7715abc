/*
 * Drives the questions behind F9 (Reset) and F10 (Quit) with scripted keys and reads the result
 * back from the editor state and the screen cells. One test per question stops while the popup is
 * still waiting, to check its text, colours and cursor; the others add an answer and look at what
 * it did. The Reset answers start from StartedWithText, which must run before Continue because it
 * both starts the editor and fills the document. Answers are joined to the opening key byte by
 * byte, so an extended key arrives as the same bytes a real one would.
 */
#include <gtest/gtest.h>

#include "../support/editor_run.h"
#include "editor/editing_screen.h"
#include "app/reset_quit.h"

namespace scrivo {
namespace {

using testing::EditorRun;

// A started editor holding three lines of text and a Current File.
EditorRun* StartedWithText(EditorRun& run) {
  // The empty script only brings the editor up; the text is then put straight into the state, so
  // no key handling can alter it.
  run.Run(KeyScript());
  run.state.document.ReplaceLine(1, "first");
  run.state.document.ReplaceLine(2, "second");
  run.state.document.ReplaceLine(3, "third");
  run.state.document.lastLine = 3;
  run.state.currentFileName = "NOTES.SCV";
  run.state.document.block.blockBegin = 2;
  run.state.document.block.blockEnd = 3;
  // Later checks read the words from the screen, and the edits above went to the state alone.
  RedrawText(run.state);
  return &run;
}

TEST(Reset, AskingShowsThePopupAndWaitsBehindTheQuestion) {
  EditorRun run;
  // No answer follows F9, so the run stops with the popup open.
  run.Run(KeyScript().Key(scan::kF9));
  EXPECT_TRUE(run.Shows(11, 7, {"\xC9\xCD RESET "}));
  EXPECT_EQ(run.Attribute(11, 7), 0x1F);
  EXPECT_TRUE(run.Shows(12, 8,
                        {
                            "      Are you sure?  Reset will discard anything ",
                            "      that you have done to this point.  You may ",
                            "      want to save your work before proceeding.  ",
                            "                                                 ",
                            "                     Reset?            ",
                            "                                       ",
                            "                   Y or N => ",
                        }));
  EXPECT_EQ(run.Attribute(12, 8), 0x71);
  // The popup's text starts at column 12, row 8. The question is its seventh row, so row 14, and
  // its 29 characters put the cursor at 12 + 29 = 41.
  EXPECT_EQ(run.machine.console().CursorColumn(), 41);
  EXPECT_EQ(run.machine.console().CursorRow(), 14);
}

TEST(Reset, YesEmptiesTheDocumentAndTheNameButKeepsTheRest) {
  for (char yes : {'Y', 'y'}) {
    EditorRun run;
    StartedWithText(run);
    run.state.insertMode = true;
    run.Continue(KeyScript().Key(scan::kF9).Char(static_cast<std::uint8_t>(yes)));
    const EditorState& s = run.state;
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    EXPECT_TRUE(s.line(1).empty());
    EXPECT_TRUE(s.line(3).empty());
    // An empty document still counts one line, so lastLine goes back to 1 and not to 0.
    EXPECT_EQ(s.document.lastLine, 1);
    EXPECT_EQ(s.document.currentLine, 1);
    EXPECT_TRUE(s.currentFileName.empty());
    // Reset leaves the marks and the insert mode as they were set before F9.
    EXPECT_EQ(s.document.block.blockBegin, 2);
    EXPECT_EQ(s.document.block.blockEnd, 3);
    EXPECT_TRUE(s.insertMode);
    EXPECT_EQ(run.Text(9, 6, 5), "     ");
    EXPECT_EQ(run.Text(10, 20, 29), " Current File: NONE ASSIGNED ");
    EXPECT_EQ(run.Text(11, 7, 9), std::string(9, ' '));  // the popup is gone
  }
}

TEST(Reset, AnyOtherKeyLeavesTheDocumentAlone) {
  // Shift-F6 has the scan code 89, a "Y": an extended key must never pass for the letter.
  KeyScript answers[] = {KeyScript().Char('n'), KeyScript().Char(ctrl::kEscape), KeyScript().Char(ctrl::kEnter),
                         KeyScript().Key(scan::kF9), KeyScript().Key(scan::kShiftF6)};
  for (const KeyScript& answer : answers) {
    EditorRun run;
    StartedWithText(run);
    KeyScript keys;
    keys.Key(scan::kF9);
    // An extended answer is more than one byte, so the whole script is copied behind F9.
    for (std::uint8_t byte : answer.bytes()) keys.Char(byte);
    run.Continue(keys);
    EXPECT_EQ(run.state.line(2).str(), "second");
    EXPECT_EQ(run.state.currentFileName.str(), "NOTES.SCV");
    EXPECT_EQ(run.Text(9, 6, 5), "first");
    // Nine cells from column 9 reach under the popup's top row, which begins at column 11, so
    // leftovers of it would show here.
    EXPECT_EQ(run.Text(9, 7, 9), "second   ");  // the popup is gone
    EXPECT_EQ(run.machine.KeysLeft(), 0u);  // an extended answer was taken whole
  }
}

TEST(Quit, PopupTextsAndCursorBehindTheQuestion) {
  EditorRun run;
  run.Run(KeyScript().Key(scan::kF10));
  EXPECT_EQ(run.Text(13, 7, 7), " QUIT! ");
  EXPECT_EQ(run.Attribute(11, 7), 0x70);
  EXPECT_TRUE(run.Shows(12, 8,
                        {
                            "    Are you sure?  You may need to save and/or ",
                            "    print your work before you actually end.   ",
                            "                                               ",
                            "               Quit?   Y or N =>  ",
                            "                                  ",
                            "    (X removes resident version from memory.)",
                        }));
  EXPECT_EQ(run.Attribute(12, 8), 0x02);
  EXPECT_EQ(run.machine.console().CursorColumn(), 45);
  // The question is the fourth text row: 8 + 3 = 11.
  EXPECT_EQ(run.machine.console().CursorRow(), 11);
}

TEST(Quit, YesOrXEndsTheProgramOtherKeysGoOn) {
  struct Case {
    KeyScript answer;
    bool ends;
  };
  // Shift-F5 and Shift-F6 have the scan codes 88 and 89, the letters X and Y; they must count as
  // other keys and leave the program running.
  Case cases[] = {{KeyScript().Char('Y'), true},  {KeyScript().Char('y'), true},
                  {KeyScript().Char('X'), true},  {KeyScript().Char('x'), true},
                  {KeyScript().Char('n'), false}, {KeyScript().Char(ctrl::kEscape), false},
                  {KeyScript().Key(scan::kF10), false}, {KeyScript().Key(scan::kShiftF5), false},
                  {KeyScript().Key(scan::kShiftF6), false}};
  for (const Case& c : cases) {
    EditorRun run;
    KeyScript keys;
    keys.Key(scan::kF10);
    for (std::uint8_t byte : c.answer.bytes()) keys.Char(byte);
    // Run tells whether the program ended, which has to agree with quitRequested.
    bool ended = run.Run(keys);
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(run.state.quitRequested, c.ends);
    if (c.ends) {
      EXPECT_EQ(run.machine.console().CurrentTextMode(), kTextMode80x25);
      // The editing screen stands at depth 3, so depth 1 shows that its windows were closed on the
      // way out.
      EXPECT_EQ(run.state.toolkit.windowDepth(), 1);
    }
  }
}

TEST(Quit, EndingRestoresTheTextModeOfTheStart) {
  // Started with another number of rows than 25, so the two checks below fail if the mode is not
  // set back.
  EditorRun run({"-43"});
  EXPECT_TRUE(run.Run(KeyScript().Key(scan::kF10).Char('y')));
  EXPECT_EQ(run.machine.console().CurrentTextMode(), kTextMode80x25);
  EXPECT_EQ(run.machine.console().rows(), 25);
}

}  // namespace
}  // namespace scrivo
