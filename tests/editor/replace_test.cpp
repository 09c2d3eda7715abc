// Alt/G: the REPLACE popup, then each match from the cursor down, replaced (Y), skipped (N),
// replaced with all below (A) or left with the rest (Esc); a count at the end, one undo step.

#include <gtest/gtest.h>

#include "../support/key_scripts.h"
#include "editing_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::ExpectCursor;
using testing::ExpectWindowShows;
using testing::NumberedLines;
using testing::Padded;
using testing::Repeated;
using testing::StartWith;
using testing::Then;

using Lines = std::vector<std::string>;

// A text-mode attribute: the high digit is the background, 2 for green, and the low one the
// foreground, 4 for red.
constexpr std::uint8_t kRedOnGreen = 0x24;
constexpr char kEsc = '\x1b';
constexpr int kLegendRow = 19;  // of the default frame

const Lines kText = {
    "The cat sat on the mat.",  // 1
    "A Cat, a CAT and a cat.",  // 2
    "concatenate the cats",     // 3
    "tehran: teh end",          // 4
};

// Alt/G with the popup's four answers: the Find text typed over what the field holds.
KeyScript Replace(std::string_view find, std::string_view replacement, char anyCase,
                  char wholeWords) {
  // The two text fields end with Enter, while the two Y/N questions take a single key. After the
  // last of them the run begins, so whatever a caller appends is read at the first match, or by
  // the result popup when there is none.
  return KeyScript()
      .Key(scan::kAltG)
      .Text(find)
      .Char(ctrl::kEnter)
      .Text(replacement)
      .Char(ctrl::kEnter)
      .Char(static_cast<std::uint8_t>(anyCase))
      .Char(static_cast<std::uint8_t>(wholeWords));
}

// Looks at every text cell of the window for a match left highlighted. ASSERT leaves this helper
// at the first red cell, so a failure names one place instead of flooding the log, but the calling
// test goes on.
void ExpectNoRed(const EditorRun& run) {
  const EditorState& s = run.state;
  for (int row = 1; row <= s.geometry.textHeight; ++row) {
    for (int c = 1; c <= s.geometry.textWidth; ++c) {
      ASSERT_NE(run.Attribute(s.geometry.frameLeft + c, s.geometry.frameTop + 1 + row),
                kRedOnGreen)
          << "row " << row << ", column " << c;
    }
  }
}

// Reads just the first `count` lines, whatever the document's length, so a comparison with it says
// nothing about lines added further down.
Lines DocumentLines(const EditorRun& run, std::size_t count) {
  Lines lines;
  for (std::size_t n = 1; n <= count; ++n)
    lines.emplace_back(run.state.line(static_cast<int>(n)).view());
  return lines;
}

// Runs the keys; the result popup they end in is read when it waits, then closed with a blank.
// (A script that ran out inside a popup would leave it open, half done.)
Lines RunToResult(EditorRun& run, const KeyScript& keys) {
  // Collects the popup's title and then its five rows. It also serves as the flag that the popup
  // was seen: the first refill reads the screen and gives the closing blank, the next one gives no
  // keys and so ends the run.
  Lines shown;
  run.machine.SetRefill([&run, &shown] {
    if (!shown.empty()) return KeyScript();
    shown.push_back(run.Text(9, 9, 9));
    for (int row = 10; row <= 14; ++row) shown.push_back(run.Text(8, row, 64));
    return KeyScript().Char(' ');
  });
  run.Continue(keys);
  // The refill holds references to `shown` and `run`, so it must be gone before this function
  // returns; a later Continue that ran out of keys would otherwise call into a dead local.
  run.machine.SetRefill(nullptr);
  return shown;
}

// The title and the five rows of the result popup, as the user reads them.
Lines ResultPopup(int replaced, int left) {
  // Must have the same shape as what RunToResult reads: a title of 9 characters, then five rows
  // padded to 64.
  Lines rows = {" REPLACE ", "", " " + std::to_string(replaced) + " replaced."};
  if (left > 0) {
    rows.push_back(" " + std::to_string(left) +
                   " not replaced: its line would grow past the right margin.");
  }
  rows.push_back("");
  rows.push_back(" Press any key to return...");
  // Without the "not replaced" row there are only five entries, so an empty sixth is added; with
  // it there are six already.
  rows.resize(6);
  // Starts at 1 because the title is read at its own width and must stay unpadded.
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i] = Padded(rows[i], 64);
  return rows;
}

// Each answer is a bare key without Enter. The script it returns can be extended with keys that
// are no text, such as Esc or an arrow.
KeyScript Answers(std::string_view keys) { return KeyScript().Text(keys); }

TEST(ReplaceCommand, RunsDownwardFromTheCursorAsAnswered) {
  // The defaults let a row stop after the cursor position. A row that needs a later field has to
  // spell out those before it, which is why some repeat a beep count of 0 or kText.
  struct Case {
    const char* what;
    std::string find, replacement;
    std::string questions;  // the answers to "Any case?" and "Whole words only?"
    KeyScript answers;      // the keys of the run, at the matches
    Lines expected;
    // `left` counts only matches whose replacement would not fit. Those skipped with N or
    // abandoned with Esc are in neither number.
    int replaced, left;
    int line, column;  // the cursor afterwards
    int beeps = 0;
    Lines lines = kText;
    KeyScript moves = {};  // from line 1, column 1, before Alt/G
    std::vector<std::string> parameters = {};
  };
  // 76 + 4 = 80 columns, the whole width of the window, with the match in columns 78 to 80. "dog"
  // still fits, while "lion" would need column 81.
  const std::string full(76, 'x');  // then " cat": the match ends in column 80
  // 57 + 4 = 61 columns. With "tiger" for "cat" the line would have 63, which is too long in the
  // default window.
  const std::string nearlyFull = std::string(57, 'x') + " cat";
  const Case cases[] = {
      {"case counts: only the same spelling", "cat", "dog", "nn", Answers("a"),
       {"The dog sat on the mat.", kText[1].substr(0, 19) + "dog.", "condogenate the dogs",
        kText[3]},
       4, 0, 3, 20},
      {"any case: every spelling, the replacement as typed", "cat", "dog", "yn", Answers("a"),
       {"The dog sat on the mat.", "A dog, a dog and a dog.", "condogenate the dogs", kText[3]},
       6, 0, 3, 20},
      {"whole words pass over concatenate and cats", "cat", "dog", "yy", Answers("a"),
       {"The dog sat on the mat.", "A dog, a dog and a dog.", kText[2], kText[3]}, 4, 0, 2, 23},
      {"whole words pass over tehran", "teh", "the", "ny", Answers("y"),
       {kText[0], kText[1], kText[2], "tehran: the end"}, 1, 0, 4, 12},
      {"not whole words: tehran holds a match", "teh", "the", "nn", Answers("yy"),
       {kText[0], kText[1], kText[2], "theran: the end"}, 2, 0, 4, 12},
      {"Y, N, then A for the rest", "cat", "dog", "nn", Answers("yna"),
       {"The dog sat on the mat.", kText[1], "condogenate the dogs", kText[3]}, 3, 0, 3, 20},
      {"N, Y, then Esc on a match: the cursor stays on it", "cat", "dog", "nn",
       Answers("ny").Char(kEsc), {kText[0], "A Cat, a CAT and a dog.", kText[2], kText[3]}, 1, 0,
       3, 4},
      {"N to the end: the cursor behind the last match", "cat", "dog", "nn", Answers("nnnn"),
       kText, 0, 0, 3, 20},
      {"other keys at the question beep and ask again", "teh", "the", "ny",
       Answers("x").Key(scan::kDown).Char('y'),
       {kText[0], kText[1], kText[2], "tehran: the end"}, 1, 0, 4, 12, 2},
      {"from the cursor down: the matches above it stay", "cat", "dog", "yy", Answers("a"),
       {kText[0], "A Cat, a dog and a dog.", kText[2], kText[3]}, 2, 0, 2, 23, 0, kText,
       Then(KeyScript().Key(scan::kDown), Repeated(scan::kRight, 5))},
      {"an empty replacement deletes the match", "cat ", "", "yn", Answers("a"),
       {"The sat on the mat.", "A Cat, a and a cat.", kText[2], kText[3]}, 2, 0, 2, 10},
      {"a replacement holding the search text never loops", "cat", "cat and cat", "ny",
       Answers("a"),
       {"The cat and cat sat on the mat.", "A Cat, a CAT and a cat and cat.", kText[2], kText[3]},
       2, 0, 2, 31},
      {"a line that would grow past the right margin is left and counted", "cat", "tiger", "ny",
       Answers("a"), {"The tiger sat on the mat.", nearlyFull, kText[2]}, 1, 1, 2, 62, 0,
       {kText[0], nearlyFull, kText[2]}},
      {"Y on a match that does not fit beeps and goes on", "cat", "tiger", "ny", Answers("yy"),
       {"The tiger sat on the mat.", nearlyFull, kText[2]}, 1, 1, 2, 62, 1,
       {kText[0], nearlyFull, kText[2]}},
      {"a match ending in column 80 of a full-width window", "cat", "dog", "ny", Answers("y"),
       {full + " dog"}, 1, 0, 1, 81, 0, {full + " cat"}, {}, {"~"}},
      {"in column 80 a longer replacement is left", "cat", "lion", "ny", Answers("y"),
       {full + " cat"}, 0, 1, 1, 81, 1, {full + " cat"}, {}, {"~"}},
      {"no match at all: a beep, the cursor down on the last line", "zebra", "dog", "yn",
       Answers(""), kText, 0, 0, 4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run(c.parameters);
    StartWith(run, c.lines);
    // The moves are played before Alt/G, since the run never looks above the cursor.
    run.Continue(c.moves);
    const KeyScript keys = Then(
        Replace(c.find, c.replacement, c.questions[0], c.questions[1]), c.answers);
    EXPECT_EQ(RunToResult(run, keys), ResultPopup(c.replaced, c.left));
    EXPECT_EQ(DocumentLines(run, c.lines.size()), c.expected);
    // Three windows are the editor's own, the same depth as while a match waits for its answer. A
    // higher number would mean a popup left open.
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
    EXPECT_EQ(run.machine.BeepCount(), c.beeps);
    const int row = c.line;  // each document is shorter than the window
    if (c.column <= run.state.geometry.textWidth) {
      ExpectCursor(run, c.line, c.column, row);
    } else {  // behind a full-width line: the screen's cursor cannot stand there
      EXPECT_EQ(run.state.document.currentLine, c.line);
      EXPECT_EQ(run.state.cursorColumn, c.column);
    }
    EXPECT_EQ(run.state.searchText.str(), c.find);
    ExpectWindowShows(run, 1);
    ExpectNoRed(run);
    // The key legend must be back in the row the question had taken. Its literal is in two pieces
    // because a hex escape runs on as long as hex digits follow: "\xB3" directly before "2" would
    // be read as one longer number.
    EXPECT_TRUE(run.Shows(run.state.geometry.frameLeft + 1, run.state.geometry.frameBottom - 1,
                          {"F1 Hlp\xB3" "2 Sav"}));
  }
}

// The script stops short on purpose. Each time the keys run out the refill is called, looks at
// what is on the screen at that moment and gives just the key that leads to the next stop.
TEST(ReplaceCommand, ThePopupAsksAndTheRunShowsEachMatchInRed) {
  EditorRun run;
  StartWith(run, kText);
  // Gives the editor a search string, so that the Find field has something to start with and Enter
  // alone accepts "mat".
  run.Continue(KeyScript().Key(scan::kAltS).Text("mat").Char(ctrl::kEnter));
  int waits = 0;
  run.machine.SetRefill([&run, &waits] {
    switch (waits++) {
      case 0:  // the popup, before its last question is answered
        EXPECT_EQ(run.Text(13, 7, 9), " REPLACE ");
        EXPECT_EQ(run.Attribute(12, 8), 0x30);
        EXPECT_TRUE(run.Shows(12, 8, {
            "Replace works downward from the cursor, as search     ",
            "does. Each match turns red and waits: Y replaces it,  ",
            "N skips it, A replaces all the rest, ESC stops. One   ",
            "Ctrl/Z takes back the whole run. ESC here: no change. ",
            "                                                      ",
            " Find =>mat                                           ",
            " Replace with =>dog                                   ",
            " Any case? (Y/N) N                                    ",
            " Whole words only? (Y/N)                              "}));
        return KeyScript().Char('n');
      case 1:  // the question at the match "mat", in red, the cursor on it
        EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
        ExpectCursor(run, 1, 20, 1);
        // Goes one column beyond the match on either side, so a highlight that is too wide fails
        // as well as one that is too narrow. Text column 1 is screen column 9, hence the 8.
        for (int column = 19; column <= 23; ++column) {
          EXPECT_EQ(run.Attribute(8 + column, 6) == kRedOnGreen, column >= 20 && column <= 22)
              << "column " << column;
        }
        EXPECT_TRUE(
            run.Shows(9, kLegendRow, {Padded("Replace?  Y)es  N)o  A)ll  Esc)stop", 62)}));
        EXPECT_EQ(run.Attribute(9, kLegendRow), 0x70);
        // Skipping the only match leaves the text as it was, which the last check of the test
        // relies on.
        return KeyScript().Char('n');
      case 2:
        return KeyScript().Char(' ');  // closes the counts
      default:
        return KeyScript();
    }
  });
  // Ends with the answer to "Any case?", so the first refill finds the popup at its last question.
  run.Continue(KeyScript().Key(scan::kAltG).Char(ctrl::kEnter).Text("dog").Char(ctrl::kEnter)
                   .Char('n'));
  // Three stops and the final call that gives no more keys. The count also proves that the checks
  // inside the refill were run at all.
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(DocumentLines(run, kText.size()), kText);
}

TEST(ReplaceCommand, ANarrowLegendBarAsksInShort) {
  EditorRun run;
  // Columns 8 and 41 are the frame itself, so 41 - 8 - 1 = 32 are left for text, too few for the
  // 35 characters of the long question.
  testing::WriteSettings(run, testing::Frame{8, 4, 41, 20});
  StartWith(run, kText);
  ASSERT_EQ(run.state.geometry.textWidth, 32);
  bool asked = false;
  run.machine.SetRefill([&run, &asked] {
    if (asked) return KeyScript();
    asked = true;
    // The frame's right border must follow directly behind the 32 columns: the question may not
    // write over it.
    EXPECT_TRUE(run.Shows(9, kLegendRow, {Padded("Replace? Y/N/A/Esc", 32) + "\xBA"}));
    // "mat" occurs once, so Y ends the run and the blank closes the counts.
    return KeyScript().Char('y').Char(' ');
  });
  run.Continue(Replace("mat", "rug", 'n', 'n'));
  EXPECT_TRUE(asked);
  EXPECT_EQ(run.state.line(1).str(), "The cat sat on the rug.");
  EXPECT_TRUE(run.Shows(9, kLegendRow, {"F1 Hlp\xB3" "10 End"}));
}

TEST(ReplaceCommand, EscInThePopupChangesNothing) {
  // Each script goes one step further into the popup than the one before. They are const, so every
  // step extends a copy. None answers the last question, because that would already start the run.
  const KeyScript untilFind = KeyScript().Key(scan::kAltG).Text("ca");
  const KeyScript untilReplacement = KeyScript(untilFind).Char(ctrl::kEnter).Text("do");
  const KeyScript untilAnyCase = KeyScript(untilReplacement).Char(ctrl::kEnter);
  const KeyScript untilWholeWords = KeyScript(untilAnyCase).Char('y');
  for (const KeyScript& keys : {untilFind, untilReplacement, untilAnyCase, untilWholeWords}) {
    EditorRun run;
    StartWith(run, kText);
    // A search string from before, different from the "ca" typed later, so that a cancelled popup
    // that stored its Find text would be noticed.
    run.Continue(KeyScript().Key(scan::kAltS).Text("mat").Char(ctrl::kEnter));
    run.Continue(Then(keys, KeyScript().Char(kEsc)));
    EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
    EXPECT_EQ(DocumentLines(run, kText.size()), kText);
    EXPECT_EQ(run.state.searchText.str(), "mat");
    // Not even an empty step may be recorded, or the next Ctrl/Z would seem to do nothing.
    EXPECT_EQ(run.state.history.stepsToUndo(), 0u);
    EXPECT_EQ(run.machine.BeepCount(), 0);
    ExpectCursor(run, 1, 1, 1);
    ExpectWindowShows(run, 1);
  }
}

// What the first key does to the "mat" already in the field decides each case. Backspace turns to
// editing: two of them leave "m", and "at" makes "mat" again, where a cleared field would give
// "at". Left doesn't, so the "cat" typed after it still replaces the whole text.
TEST(ReplaceCommand, TheFindFieldStartsWithTheSearchString) {
  struct Case {
    const char* what;
    KeyScript find;  // the keys in the Find field, Enter included
    std::string searched;
    int beeps = 0;
  };
  const Case cases[] = {
      {"Enter keeps it", KeyScript().Char(ctrl::kEnter), "mat"},
      {"a character typed replaces it", KeyScript().Text("cat").Char(ctrl::kEnter), "cat"},
      {"Backspace edits it",
       KeyScript().Char(ctrl::kBackspace).Char(ctrl::kBackspace).Text("at").Char(ctrl::kEnter),
       "mat"},
      {"an extended key leaves it whole",
       KeyScript().Key(scan::kLeft).Text("cat").Char(ctrl::kEnter), "cat"},
      {"an empty Find is refused with a beep",
       KeyScript()
           .Char(ctrl::kBackspace)
           .Char(ctrl::kBackspace)
           .Char(ctrl::kBackspace)
           .Char(ctrl::kEnter)
           .Text("on")
           .Char(ctrl::kEnter),
       "on", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorRun run;
    StartWith(run, kText);
    run.Continue(KeyScript().Key(scan::kAltS).Text("mat").Char(ctrl::kEnter));
    // "X" shares no letter with the searched words, so a replaced word can't be found again in the
    // result.
    const KeyScript keys = Then(Then(KeyScript().Key(scan::kAltG), c.find),
                                KeyScript().Text("X").Char(ctrl::kEnter).Text("nna"));
    RunToResult(run, keys);
    EXPECT_EQ(run.state.searchText.str(), c.searched);
    EXPECT_EQ(run.machine.BeepCount(), c.beeps);
    EXPECT_EQ(run.state.line(1).str().find(c.searched), std::string::npos);
  }
}

// Both answers are tried because only Y stops at the match; under A the window has to follow
// without a question.
TEST(ReplaceCommand, AMatchOnLine497IsBroughtIntoTheWindow) {
  for (const char* answer : {"y", "a"}) {
    SCOPED_TRACE(answer);
    EditorRun run;
    StartWith(run, NumberedLines(497));
    RunToResult(run, Then(Replace("497", "last", 'n', 'y'), Answers(answer)));
    EXPECT_EQ(run.state.line(497).str(), "line last");
    EXPECT_EQ(run.state.line(496).str(), "line 496");
    const int rows = run.state.geometry.textHeight;
    // "line last" has 9 characters, so column 10 is behind the replacement. The line stands in the
    // bottom row, with the window's top line at 497 - rows + 1.
    ExpectCursor(run, 497, 10, rows);
    ExpectWindowShows(run, 497 - rows + 1);
    EXPECT_EQ(run.machine.BeepCount(), 0);
  }
}

TEST(ReplaceCommand, OneUndoTakesBackTheWholeRunAndOneRedoMakesItAgain) {
  EditorRun run;
  StartWith(run, kText);
  const Lines replaced = {"The dog sat on the mat.", kText[1], "condogenate the cats", kText[3]};
  RunToResult(run, Then(Replace("cat", "dog", 'n', 'n'), Answers("yny")).Char(kEsc));
  ASSERT_EQ(DocumentLines(run, kText.size()), replaced);
  ExpectCursor(run, 3, 17, 3);

  run.Continue(KeyScript().Char(ctrl::kCtrlZ));
  EXPECT_EQ(DocumentLines(run, kText.size()), kText);
  // Undo brings back the cursor as well, to where it stood before Alt/G, and the redo below
  // returns it to where the run ended.
  ExpectCursor(run, 1, 1, 1);
  ExpectWindowShows(run, 1);
  run.Continue(KeyScript().Key(scan::kAltY));
  EXPECT_EQ(DocumentLines(run, kText.size()), replaced);
  ExpectCursor(run, 3, 17, 3);
  ExpectWindowShows(run, 1);
  EXPECT_EQ(run.machine.BeepCount(), 0);
}

TEST(ReplaceCommand, AltFAfterwardsFindsTheFindText) {
  EditorRun run;
  StartWith(run, kText);
  RunToResult(run, Then(Replace("cat", "dog", 'y', 'n'), Answers("y").Char(kEsc)));
  ASSERT_EQ(run.state.searchText.str(), "cat");
  ExpectCursor(run, 2, 3, 2);  // on "Cat", where Esc stopped
  run.Continue(KeyScript().Key(scan::kAltF));
  ExpectCursor(run, 2, 23, 2);  // behind the next "cat" in its own case
  run.Continue(KeyScript().Key(scan::kAltN));
  ExpectCursor(run, 3, 7, 3);  // behind the "cat" of concatenate
}

TEST(ReplaceCommand, TheKeySaverRecordsAltGButNotItsAnswers) {
  EditorRun run;
  StartWith(run, kText);
  // Alt/K starts the recording here and ends it after the run.
  run.Continue(KeyScript().Key(scan::kAltK));
  RunToResult(run, Then(Replace("cat", "dog", 'n', 'y'), Answers("a")));
  run.Continue(KeyScript().Key(scan::kAltK));
  // Two bytes for the one key. Had the popup's input been recorded, the letters of "cat" and "dog"
  // would follow.
  EXPECT_EQ(run.state.keySaver.savedKeys.str(), "\x9C\x22");
  EXPECT_EQ(run.state.line(1).str(), "The dog sat on the mat.");

  // The replay gives Alt/G; its popup reads what the keyboard gives now.
  run.Continue(KeyScript().Char(ctrl::kCtrlT));
  // Different words from the first run, so the result can only come from these keys: typing "dog"
  // replaces the "cat" that the Find field now starts with, and "nya" answers both questions and
  // replaces all.
  const KeyScript answers =
      KeyScript().Text("dog").Char(ctrl::kEnter).Text("pig").Char(ctrl::kEnter).Text("nya");
  RunToResult(run, Then(KeyScript().Key(scan::kAltR), answers));
  EXPECT_EQ(run.state.line(1).str(), "The pig sat on the mat.");
  EXPECT_EQ(run.state.line(2).str(), "A Cat, a CAT and a pig.");
  EXPECT_FALSE(run.state.keySaver.replaying);
}

}  // namespace
}  // namespace scrivo
