// Pastes through the whole program: a paste is typed as text by the typing rules, runs no
// command, ends no field and answers no question, and one Ctrl/Z takes it back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../editor/editing_run.h"
#include "../support/key_scripts.h"
#include "editor/editing_screen.h"

namespace scrivo {
namespace {

using testing::BufferLimitShown;
using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;

// The default frame in the enhanced mode, where the backtick ends the program, with a right
// margin in column 20 and tab stops in columns 5 and 10.
void WriteEnhancedSettings(const EditorRun& run) {
  // The file is read by position, so the three empty lines at the front have to stay. The ruler
  // line carries the columns that the tests count on: its T's are characters 5 and 10 and its R is
  // character 20, the same number as on the line above it. Move one of them and the expected wraps
  // and blanks below change with it.
  run.folder.Write("define.scv", "\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n....T....T.........R\r\n12\r\n");
}

// Puts the settings in the folder before the lines go in, then gives the document a known name and
// draws it, because ExpectNothingElse looks for FIRST.SCV both in the state and on the screen. The
// sound log is emptied last, so a test's beep count starts at zero.
void StartEnhanced(EditorRun& run, const std::vector<std::string>& lines) {
  WriteEnhancedSettings(run);
  testing::StartWith(run, lines);
  run.state.currentFileName = "FIRST.SCV";
  ShowCurrentFile(run.state);
  run.machine.ClearSoundLog();
}

// Nothing happened beside the typing: no command ran, no popup stays open, the program goes
// on, the file is the same and the KeySaver was not touched.
void ExpectNothingElse(const EditorRun& run) {
  EXPECT_FALSE(run.state.quitRequested);
  // Three windows is the depth at rest; one open popup makes it 4, as the test of the question
  // marks shows.
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_EQ(run.state.currentFileName.str(), "FIRST.SCV");
  // The row comes from the geometry and not from a fixed number, since the settings file shapes
  // the frame.
  const int frameBottom = run.state.geometry.frameBottom;
  EXPECT_NE(run.Row(frameBottom).find("Current File: FIRST.SCV"), std::string::npos)
      << run.Row(frameBottom);
  EXPECT_FALSE(run.state.keySaver.recording);
  EXPECT_TRUE(run.state.keySaver.savedKeys.empty());
  EXPECT_EQ(run.state.document.block.blockBegin, 0);
  // Keys left over would mean that the program stopped reading before the script's end, so the
  // checks above would have looked at a half-finished run.
  EXPECT_EQ(run.machine.KeysLeft(), 0u);
}

struct PasteCase {
  const char* what;
  std::string pasted;  // as the terminal sends it between its marks
  std::vector<std::string> lines;  // the document afterwards, from line 1
  int line, column;                // the cursor afterwards
  int beeps = 0;
  bool insertMode = false;
};

TEST(Paste, TypesTheTextByTheTypingRulesAndRunsNoCommand) {
  // Tabs, traced: "a" fills column 1, the tab blanks columns 2 to 4, "b" lands on the stop in 5,
  // the next tab blanks 6 to 9 and "c" lands in 10, leaving the cursor in 11. The wrap: "the words
  // wrap at the" would be 21 characters, one past the margin, so the last word moves down. The
  // control bytes are written as separate literals because a hex escape swallows every hex digit
  // behind it: "\x02b" would be a single escape.
  const PasteCase cases[] = {
      {"a backtick in the enhanced mode is a character", "Use `make`.\n",
       {"Use `make`.", "", "end"}, 2, 1},
      {"control bytes are dropped, Ctrl/Z and Esc among them",
       "a\x02" "b\x04" "c\x07" "d\x10" "e\x14" "f\x1a" "g\x08" "h\x01" "i\x0c" "j\x7f" "k",
       {"abcdefghijk", "end"}, 1, 12},
      {"CR LF is one line end", "one\r\ntwo\r\nthree", {"one", "two", "three", "end"}, 3, 6},
      {"CR alone is one line end", "one\rtwo", {"one", "two", "end"}, 2, 4},
      {"LF alone is one line end", "one\ntwo", {"one", "two", "end"}, 2, 4},
      {"an empty line is ENTER in column 1", "one\n\ntwo", {"one", " ", "two", "end"}, 3, 4},
      {"a tab is blanks up to the next tab stop", "a\tb\tc", {"a   b    c", "end"}, 1, 11},
      {"the word wrap at the margin", "the words wrap at the margin",
       {"the words wrap at ", "the margin", "end"}, 2, 11},
      {"typographic characters fold to plain text",
       "It\u2019s \u201Cok\u201D \u2014 fine\u2026 caf\u00e9",
       {"It's \"ok\" -- ", "fine... caf\x82", "end"}, 2, 13},
      {"a no-break space is a blank, a dash a hyphen", "1\u00a0000 \u2013 2\u2212" "3",
       {"1 000 - 2-3", "end"}, 1, 12},
      {"glyphs of code page 437 are typed as themselves", "\u00bd \u2502 \u263a \u2022",
       {"\xab \xb3 \x01 \x07", "end"}, 1, 8},
      {"a paste into a full line in insert mode beeps once", "abcdefghij",
       {"01234567890123456789", "end"}, 1, 2, 1, true},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartEnhanced(run, {c.insertMode ? "01234567890123456789" : "", "end"});
    if (c.insertMode) {
      run.Continue(KeyScript().Key(scan::kIns).Key(scan::kRight));
      // The two keys before the paste are not under test, so whatever they sounded is thrown away.
      run.machine.ClearSoundLog();
    }
    run.Continue(KeyScript().Paste(c.pasted));
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(run.state.line(static_cast<int>(i) + 1).str(), c.lines[i]) << "line " << i + 1;
    }
    // The loop above sees only the expected lines; this catches a paste that left one line too
    // many.
    EXPECT_EQ(run.state.document.lastLine, static_cast<int>(c.lines.size()));
    ExpectCursor(run, c.line, c.column, c.line);
    ExpectWindowShows(run, 1);
    ExpectNothingElse(run);
    EXPECT_EQ(run.machine.BeepCount(), c.beeps);
    // The beep count cannot tell a beep that holds up the keys from one that does not, so the log
    // itself is searched for the pause.
    for (const std::string& sound : run.machine.soundLog()) {
      EXPECT_NE(sound, "pause 50") << "a beep held the keys after the paste";
    }
  }
}

// Without line ends that differ, tabs or control bytes, a paste makes what typing its
// characters makes: the same lines, cursor and screen, however it is typed at once.
TEST(Paste, MakesWhatTypingItsCharactersMakes) {
  struct SameCase {
    const char* what;
    std::vector<std::string> lines;
    KeyScript before;
    std::string text;  // CR for each line end
  };
  // 78 characters against a margin of 20, so the text wraps several times, and its last word alone
  // has 26 letters and cannot fit on one line.
  const std::string words = "words that wrap at the margin more than once, and a verylongwordthatdoesnotfit";
  // The last case runs into the line limit: 2 times 78 characters need at least eight lines of 20,
  // and the document starts with 495 lines and may grow only to 498.
  const SameCase cases[] = {
      {"into an empty document", {""}, KeyScript(), words + "\rand more\r\rend"},
      {"over the text in overtype", {"0123456789abcdefghij", "below"}, KeyScript().Key(scan::kRight),
       words},
      {"into the text in insert mode", {"0123456789", "below"},
       KeyScript().Key(scan::kIns).Key(scan::kRight), "inserted words and more of them"},
      {"behind the text in insert mode", {"abc", "below"},
       KeyScript().Key(scan::kIns).Char(ctrl::kTab).Char(ctrl::kTab), words},
      {"near the line limit", testing::NumberedLines(495), KeyScript().Char(ctrl::kCtrlB),
       words + "\r" + words},
  };
  for (const SameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun typed, pasted;
    // Both runs get the same settings, lines and first keys, so a difference at the end can come
    // only from the way the text went in.
    for (EditorRun* run : {&typed, &pasted}) {
      StartEnhanced(*run, c.lines);
      run->Continue(c.before);
    }
    // Esc ends both scripts alike; in the case near the line limit it can close the warning, which
    // would otherwise cover part of the screen compared below.
    typed.Continue(KeyScript().Text(c.text).Char(ctrl::kEscape));
    pasted.Continue(KeyScript().Paste(c.text).Char(ctrl::kEscape));
    EXPECT_EQ(pasted.state.document.lastLine, typed.state.document.lastLine);
    // Goes one line past the last, so that text left behind the document's end is noticed too.
    for (int n = 1; n <= typed.state.document.lastLine + 1; ++n) {
      EXPECT_EQ(pasted.state.line(n).str(), typed.state.line(n).str()) << "line " << n;
    }
    EXPECT_EQ(pasted.state.document.currentLine, typed.state.document.currentLine);
    EXPECT_EQ(pasted.state.cursorColumn, typed.state.cursorColumn);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(pasted.Row(row), typed.Row(row)) << "row " << row;
  }
}

TEST(Paste, CharactersWithoutAGlyphAreTypedAsQuestionMarksAndCounted) {
  // The euro sign takes three bytes in UTF-8, the emoji four, and \xff is a lone byte that is
  // never valid UTF-8. Each still has to become one question mark, so the count is 3 and not 8.
  const std::string pasted = "x\u20acy\U0001F600z\xff";
  {
    // This run ends with the popup still open, to read its text; the second run closes it and
    // looks at what remains.
    EditorRun run;
    StartEnhanced(run, {"", "end"});
    run.Continue(KeyScript().Paste(pasted));
    EXPECT_EQ(run.state.line(1).str(), "x?y?z?");
    EXPECT_EQ(run.state.toolkit.windowDepth(), 4) << "the count is shown";
    EXPECT_TRUE(run.Shows(12, 9, {"   The pasted text held 3 characters",
                                  "   that Scrivo cannot show.  Each has been typed",
                                  "   as a question mark (?)."}));
  }
  EditorRun run;
  StartEnhanced(run, {"", "end"});
  run.Continue(KeyScript().Paste(pasted).Char('x').Char(ctrl::kEscape));
  EXPECT_EQ(run.state.line(1).str(), "x?y?z?") << "the keys that close the count type nothing";
  // Six characters were typed, so the cursor is in column 7; an "x" that slipped through would
  // have moved it to 8.
  ExpectCursor(run, 1, 7, 1);
  ExpectWindowShows(run, 1);
  ExpectNothingElse(run);
}

TEST(Paste, StopsAtTheLineLimitWithTheWarningAndDropsTheRest) {
  const KeyScript paste = KeyScript().Char(ctrl::kCtrlB).Key(scan::kEnd).Paste("X\nY\nZ\nW");
  {
    EditorRun run;
    StartEnhanced(run, testing::NumberedLines(496));
    run.Continue(paste);
    EXPECT_TRUE(BufferLimitShown(run));
  }
  EditorRun run;
  StartEnhanced(run, testing::NumberedLines(496));
  run.Continue(testing::Then(paste, KeyScript().Char(ctrl::kEscape)));
  EXPECT_EQ(run.state.line(496).str(), "line 496X");
  EXPECT_EQ(run.state.line(497).str(), "Y");
  EXPECT_EQ(run.state.line(498).str(), "");
  EXPECT_EQ(run.state.document.lastLine, 498);
  EXPECT_EQ(run.state.document.currentLine, 497);
  // Looks past the last line as well, since the rest of the paste could lie in the buffer unseen.
  // The numbered lines hold no capital Z or W, so a hit can only come from the paste.
  for (int n = 1; n <= 500; ++n) {
    EXPECT_EQ(run.state.line(n).view().find_first_of("ZW"), std::string_view::npos) << n;
  }
  ExpectNothingElse(run);
}

TEST(Paste, OneCtrlZTakesTheWholePasteBackAndOneAltYMakesItAgain) {
  EditorRun run;
  StartEnhanced(run, {"start", "end"});
  run.Continue(KeyScript().Key(scan::kEnd).Text(" typed"));
  // With the typing before it, this makes three undo steps: " typed", the whole paste with its two
  // line ends, and " more".
  run.Continue(KeyScript().Paste(" and\r\npasted\r\nlines").Text(" more"));
  const std::vector<std::string> after = {"start typed and", "pasted", "lines more", "end"};
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(run.state.line(int(i) + 1).str(), after[i]);

  run.Continue(KeyScript().Char(ctrl::kCtrlZ));
  EXPECT_EQ(run.state.line(3).str(), "lines") << "the typing after the paste is a step of its own";
  run.Continue(KeyScript().Char(ctrl::kCtrlZ));
  EXPECT_EQ(run.state.line(1).str(), "start typed");
  EXPECT_EQ(run.state.line(2).str(), "end");
  EXPECT_EQ(run.state.document.lastLine, 2);
  ExpectCursor(run, 1, 12, 1);
  ExpectWindowShows(run, 1);
  run.Continue(KeyScript().Char(ctrl::kCtrlZ));
  EXPECT_EQ(run.state.line(1).str(), "start") << "the typing before the paste is a step of its own";

  run.Continue(KeyScript().Key(scan::kAltY).Key(scan::kAltY));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(run.state.line(int(i) + 1).str(), std::vector<std::string>(
        {"start typed and", "pasted", "lines", "end"})[i]);
  }
  ExpectCursor(run, 3, 6, 3);
  ExpectWindowShows(run, 1);
}

// While the KeySaver records, a paste is recorded as what it typed; a character that the main
// loop would read as a command is recorded so that the replay types it.
TEST(Paste, IsRecordedAsTheCharactersItTypedAndReplayedAsText) {
  EditorRun run;
  StartEnhanced(run, {"", "end"});
  run.Continue(KeyScript().Key(scan::kAltK).Paste("a`\u263b\u00a3\tb\r\nc").Key(scan::kAltK));
  // The four characters before the tab leave the cursor in column 5, which is itself a stop, so
  // the tab runs on to column 10: five blanks, then "b".
  const std::string typed = "a`\x02\x9c     b";
  EXPECT_EQ(run.state.line(1).str(), typed);
  EXPECT_EQ(run.state.line(2).str(), "c");
  // A character that would act as a command gets \x9c\xff in front. The pound sign, \x9c itself,
  // needs the same mark, or the replay would take it for the start of one. The tab is kept as its
  // five blanks and CR LF as one CR.
  const std::string recorded = std::string("a") + "\x9c\xff`" + "\x9c\xff\x02" + "\x9c\xff\x9c" +
                               "     b\rc";
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), recorded);

  run.Continue(KeyScript().Char(ctrl::kEnter).Key(scan::kAltR));
  EXPECT_FALSE(run.state.quitRequested) << "the replayed backtick ended the program";
  EXPECT_EQ(run.state.line(3).str(), typed);
  EXPECT_EQ(run.state.line(4).str(), "c");
  EXPECT_EQ(run.state.document.currentLine, 4) << "the replayed Ctrl/B jumped";
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

// The backtick needs three characters in the record, its two-byte mark and itself, and 253 + 3 is
// more than the KeySaver holds. The mark is not split from its character, and "bcd" is left out as
// well, so the record is an unbroken beginning of the paste.
TEST(Paste, IsRecordedOnlyAsFarAsTheKeySaverHasRoomForWholeCharacters) {
  EditorRun run;
  StartEnhanced(run, {"", "end"});
  const std::string pasted = std::string(253, 'a') + "`bcd";
  run.Continue(KeyScript().Key(scan::kAltK).Paste(pasted).Key(scan::kAltK));
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), std::string(253, 'a'))
      << "a backtick that does not fit ends the recording of the paste";
}

// In a popup's one-line field the paste's first line is typed, as far as the field has room,
// and nothing of it ends the field: the key after it does.
TEST(Paste, IntoAOneLineFieldTypesItsFirstLine) {
  struct FieldCase {
    const char* what;
    KeyScript keys;
    std::function<void(const EditorRun&)> check;
  };
  // Each case sends its own Enter after the paste, because the pasted line end must not finish the
  // field. "not this" stands on the second line and may turn up nowhere. A tab becomes one blank
  // in the search string, and the ruler's R is its tenth character, hence the margin of 10.
  const FieldCase cases[] = {
      {"the SAVE name",
       KeyScript().Key(scan::kF2).Paste("PASTED.TXT\r\nnot this").Char(ctrl::kEnter),
       [](const EditorRun& run) {
         EXPECT_TRUE(run.folder.Exists(run.folder.File("PASTED.TXT")));
         EXPECT_EQ(run.state.currentFileName.str(), "PASTED.TXT");
       }},
      {"the GET name",
       KeyScript().Key(scan::kF3).Paste("OTHER.TXT\nnot this").Char(ctrl::kEnter).Char('Y'),
       [](const EditorRun& run) {
         EXPECT_EQ(run.state.line(1).str(), "other text");
         EXPECT_EQ(run.state.currentFileName.str(), "OTHER.TXT");
       }},
      {"the search string",
       KeyScript().Key(scan::kAltS).Paste("needle\tpoint\nnot this").Char(ctrl::kEnter),
       [](const EditorRun& run) { EXPECT_EQ(run.state.searchText.str(), "needle point"); }},
      {"the REPLACE fields",
       KeyScript()
           .Key(scan::kAltG)
           .Paste("needle\nnot this")
           .Char(ctrl::kEnter)
           .Paste("pin\r\n")
           .Char(ctrl::kEnter)
           .Text("nnA "),
       [](const EditorRun& run) { EXPECT_EQ(run.state.line(1).str(), "a pin point here"); }},
      {"the path of Ctrl/P", KeyScript().Char(ctrl::kCtrlP).Paste("sub\r\n").Char(ctrl::kEnter).Char(' '),
       [](const EditorRun& run) {
         EXPECT_EQ(run.state.files.posixCurrentDirectory(), run.folder.File("sub"));
       }},
      {"the ruler", KeyScript().Key(scan::kF4).Char('Y').Paste("....T....R\rT").Char(ctrl::kEnter),
       [](const EditorRun& run) { EXPECT_EQ(run.state.ruler.rightMargin, 10); }},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    run.folder.Write("OTHER.TXT", "other text\n");
    run.folder.MakeFolder("sub");
    StartEnhanced(run, {"a needle point here", "end"});
    run.Continue(c.keys);
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3) << "the field is still open";
    EXPECT_FALSE(run.state.quitRequested);
    EXPECT_EQ(run.machine.KeysLeft(), 0u);
    c.check(run);
  }
}

// Starts without the settings file, unlike the tests above. Of the ten letters pasted, the field
// keeps "LONGERNA" and the file gets the .SCV ending.
TEST(Paste, IntoTheNormalModeNameFieldStopsAtItsEightCharacters) {
  EditorRun run;
  testing::StartWith(run, {"text"});
  run.machine.ClearSoundLog();
  run.Continue(KeyScript().Key(scan::kF2).Paste("LONGERNAME").Char(ctrl::kEnter));
  EXPECT_TRUE(run.folder.Exists(run.folder.File("LONGERNA.SCV")));
  // One for the paste cut short; the Enter on a full field beeps as it does after typing.
  EXPECT_EQ(run.machine.BeepCount(), 2);
}

// A question that reads one key takes nothing from a paste: the paste is dropped whole and the
// question waits for a key, which the keys after the paste give.
TEST(Paste, AtAQuestionIsDroppedWhole) {
  // `pasted` holds a key that the question would act on if it read the paste, such as the "y" that
  // quits. `answer` is a different key that leaves things as they were, so the two outcomes can be
  // told apart.
  struct QuestionCase {
    const char* what;
    KeyScript ask;
    std::string pasted;
    KeyScript answer;
  };
  const QuestionCase cases[] = {
      {"QUIT's yes or no", KeyScript().Key(scan::kF10), "y", KeyScript().Char('n')},
      {"RESET's yes or no", KeyScript().Key(scan::kF9), "Y\r", KeyScript().Char('n')},
      {"the margins' question", KeyScript().Key(scan::kF4), "Y", KeyScript().Char('n')},
      {"the help menu", KeyScript().Key(scan::kF1), "1\r", KeyScript().Char(ctrl::kEscape)},
      {"a Press any key", KeyScript().Key(scan::kF2).Text("A B").Char(ctrl::kEnter), "Y",
       KeyScript().Char('x')},
      {"the directory list", KeyScript().Key(scan::kF8), "\r", KeyScript().Char(ctrl::kEscape)},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    run.folder.Write("OTHER.SCV", "other text\r\n");
    StartEnhanced(run, {"line 1", "end"});
    run.Continue(testing::Then(testing::Then(c.ask, KeyScript().Paste(c.pasted)), c.answer));
    EXPECT_EQ(run.machine.PastesDropped(), 1);
    ExpectNothingElse(run);
    EXPECT_EQ(run.state.line(1).str(), "line 1") << "the document was changed";
    EXPECT_EQ(run.state.line(2).str(), "end");
  }
}

}  // namespace
}  // namespace scrivo
