/*
 * These tests type a key script into an editor on a headless machine, with F5 as the print
 * command, and then read the screen and the bytes that arrived in lpt1.out. They cover the
 * alignment prompt and its answers, the exact content of a job, and the state of the editor
 * afterwards. A job is a backspace, the tab set-up and then the lines, each behind a tab. The last
 * test calls the drawing function directly, because the picture is gone again once a job has
 * ended.
 */
#include <gtest/gtest.h>

#include "print_test_support.h"
#include "printing/print_screens.h"

namespace scrivo {
namespace {

using namespace testing;

TEST(AlignmentPrompt, WithoutAFontMenuF5AsksForTheAlignment) {
  EditorRun run;
  // The script ends with F5, so the prompt is still open when the screen is read.
  run.Run(KeyScript().Key(scan::kF5));
  EXPECT_EQ(run.Text(11, 7, 10), "\xC9\xCD PRINT \xCD");
  EXPECT_EQ(run.Attribute(13, 7), 0x30);
  EXPECT_EQ(PopupRow(run, 1), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 2), PaddedTo("   Check printer for proper alignment.", 54));
  EXPECT_EQ(PopupRow(run, 3), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 4), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 5), PaddedTo("   Press any key to continue...", 54));
  // Row 5 of the popup is screen row 12, and after three blanks from column 12 its text begins at
  // column 15. Three blanks and 28 characters put the cursor at 12 + 31 = 43, just behind the
  // dots.
  EXPECT_EQ(run.Attribute(15, 12), 0x0E);
  EXPECT_EQ(run.machine.console().CursorColumn(), 12 + 31);
  EXPECT_EQ(run.machine.console().CursorRow(), 12);
}

TEST(AlignmentPrompt, AnyKeyButEscPrintsAndIsTakenWhole) {
  const KeyScript answers[] = {KeyScript().Char(' '), KeyScript().Char('n'),
                               KeyScript().Char(ctrl::kEnter), KeyScript().Key(scan::kF1)};
  for (const KeyScript& answer : answers) {
    SCOPED_TRACE(static_cast<int>(answer.bytes().back()));
    EditorRun run;
    KeyScript keys = KeyScript().Text("Hi").Key(scan::kF5);
    // Copying byte by byte treats one-byte answers and F1 alike. If the prompt took only the first
    // byte of F1, the rest would reach the editor as another key.
    for (std::uint8_t byte : answer.bytes()) keys.Char(byte);
    run.Run(keys);
    EXPECT_EQ(run.folder.Read("lpt1.out"), "\x08"s + kTabsAtColumnOne + "\tHi\r\n");
    // Back in the editor: no help window opened by a stray scan code.
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  }
}

TEST(AlignmentPrompt, EscSendsNothing) {
  EditorRun run;
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(ctrl::kEscape));
  // The file must not even exist: Esc has to be handled before the destination is opened. A window
  // depth of 3 is the editor without a popup, and a beep would mean that Esc was treated as a
  // printer failure.
  EXPECT_FALSE(run.folder.Holds("lpt1.out"));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

TEST(PrintJob, ThePrinterGetsTheSetUpThenEveryLineBehindATab) {
  struct Case {
    const char* what;
    std::string ruler;     // settings record 8; empty: no settings file
    std::string document;  // the start-up file "letter.scv"; empty: none
    std::string expected;
  };
  // A loaded document ends with one empty line after its text (lastLine is the number of
  // lines read plus one), and that line is printed too.
  const std::string loadedEnd = "\t\r\n";
  // The `s` suffix keeps the NUL bytes, at which a plain literal would end. The first ESC D NUL
  // clears the tab stops and the second ESC D sets the ruler's: P in column 11 is offset 10, hence
  // 0x0A. The empty document has no loaded end, so it prints a single line. The form feed is sent
  // like other text, with its tab and line end.
  const Case cases[] = {
      {"no settings file", "", "Dear Sir,\r\nYours,\r\n",
       "\x08\x1B\x44\x00\x1B\x44\x00\x00\tDear Sir,\r\n\tYours,\r\n"s + loadedEnd},
      {"the ruler's P in column 11", "..........P", "Dear Sir,\r\n",
       "\x08\x1B\x44\x00\x1B\x44\x0A\x00\tDear Sir,\r\n"s + loadedEnd},
      {"an empty document", "", "", "\x08"s + kTabsAtColumnOne + "\t\r\n"},
      {"a page break on line 5", "", "one\r\ntwo\r\nthree\r\nfour\r\n\x0C\r\nsix\r\n",
       "\x08"s + kTabsAtColumnOne +
           "\tone\r\n\ttwo\r\n\tthree\r\n\tfour\r\n\t\x0C\r\n\tsix\r\n" + loadedEnd},
      {"code page 437 bytes pass unchanged", "", "\x82\xE1\xCD\x9C\r\n",
       "\x08"s + kTabsAtColumnOne + "\t\x82\xE1\xCD\x9C\r\n" + loadedEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> parameters;
    if (!c.document.empty()) parameters.push_back("\"letter.scv\"");
    EditorRun run(parameters);
    // The folder belongs to the run, so the files can be written only after its construction, and
    // must be there before Run starts the editor.
    if (!c.ruler.empty()) run.folder.Write("define.scv", SettingsFile(c.ruler, "", ""));
    if (!c.document.empty()) run.folder.Write("letter.scv", c.document);
    run.Run(KeyScript().Key(scan::kF5).Char(' '));
    EXPECT_EQ(run.folder.Read("lpt1.out"), c.expected);
  }
}

TEST(PrintJob, EveryJobIsAppendedToTheDestination) {
  EditorRun run;
  run.folder.Write("lpt1.out", "earlier");
  run.Run(KeyScript().Text("Hi").Key(scan::kF5).Char(' ').Key(scan::kF5).Char(' '));
  // The second job repeats the set-up in full; nothing is carried over from the first.
  const std::string job = "\x08"s + kTabsAtColumnOne + "\tHi\r\n";
  EXPECT_EQ(run.folder.Read("lpt1.out"), "earlier" + job + job);
}

TEST(PrintJob, TheEditorIsAsItWasAfterPrinting) {
  EditorRun before;
  before.Run(KeyScript().Text("Dear Sir,").Char(ctrl::kEnter).Text("Yours,"));
  EditorRun after;
  after.Run(KeyScript().Text("Dear Sir,").Char(ctrl::kEnter).Text("Yours,").Key(scan::kF5).Char(' '));
  // Comparing the whole screen with a run that never printed catches leftovers of the popup or the
  // picture wherever they are.
  EXPECT_EQ(after.machine.console().video(), before.machine.console().video());
  EXPECT_EQ(after.machine.console().CursorColumn(), before.machine.console().CursorColumn());
  EXPECT_EQ(after.machine.console().CursorRow(), before.machine.console().CursorRow());
  EXPECT_EQ(after.state.line(1).str(), "Dear Sir,");
  EXPECT_EQ(after.state.line(2).str(), "Yours,");
  EXPECT_EQ(after.state.toolkit.windowDepth(), 3);
}

TEST(PrintJob, ThePictureShowsThePrinterAndTheSheet) {
  EditorRun run;
  run.Run(KeyScript());
  // Its inside is columns 12 to 65 and rows 8 to 16, the area PopupRow reads.
  run.state.toolkit.OpenWindow(11, 7, 66, 17, 0x0E, 0x30, 2, 1, 1, "PRINT");
  ShowPrinterPicture(run.state);
  struct Piece {
    int column, row;
    std::string text;
    std::uint8_t attribute;
  };
  const Piece pieces[] = {
      {34, 9, ". Loading  .", 0x70},
      {32, 10, "\xDA\xBF. buffer,  .\xDA\xBF", 0x03},
      {32, 11, "\xB3\xB3. Please   .\xB3\xB3", 0x03},
      {32, 12, "\xB3\xB3. wait     .\xB3\xB3", 0x03},
      {29, 13, "\xDA\xC4\xC4\xCF\xCF" + std::string(12, '\xCD') + "\xCF\xCF\xC4\xC4\xBF", 0x03},
      {29, 14, "\xB3\xDF\xDF\xDF" + std::string(13, ' ') + "\xFE\xFE\xFE \xB3", 0x03},
      {29, 15, "\xD4" + std::string(20, '\xCD') + "\xBE", 0x03},
  };
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.row);
    EXPECT_EQ(run.Text(piece.column, piece.row, static_cast<int>(piece.text.size())), piece.text);
    // Only the first cell of a piece is checked for colour, so rows 10 to 12 prove the guide at
    // column 32 and not the sheet that begins at column 34.
    EXPECT_EQ(run.Attribute(piece.column, piece.row), piece.attribute);
  }
  EXPECT_EQ(run.Attribute(34, 10), 0x70);  // the sheet lies between the guides
  EXPECT_EQ(PopupRow(run, 1), PaddedTo("", 54));
  EXPECT_EQ(PopupRow(run, 9), PaddedTo("", 54));
}

}  // namespace
}  // namespace scrivo
