// S in the POSSIBLE ERRORS list: the suggestions popup, taking a suggestion, and the list
// and the text afterwards.

#include "speller/spelling_results.h"
#include "speller/suggestion_popup.h"

#include <gtest/gtest.h>

#include "speller/possible_errors.h"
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

// "the", "then" and "ten" give "teh" several suggestions. "the" and "cat" must both stay, because
// the Alt/Q test expects the corrected text "the cat" to have no errors.
const std::vector<std::string> kWords = {"cat", "dog", "end", "saw", "ten", "the", "then"};

// The dictionary file is written before the editor starts. The errors are put straight into the
// results without a check, so a test may list words that its text does not contain, such as "zzz".
void StartChecked(EditorRun& run, const std::vector<std::string>& errors,
                  const std::vector<std::string>& lines) {
  run.folder.Write("scspell.DIC", WordList(kWords));
  StartAfterCheck(run, errors, lines);
}

// Entries stand 17 columns apart, so the first begins at column 14 and the second at 31. The two
// attributes tell the entry under the bar from the others.
TEST(SuggestionPopup, SShowsTheSuggestionsBestFirst) {
  EditorRun run;
  StartChecked(run, {"teh"}, {"Teh cat saw teh dog."});
  run.Continue(KeyScript().Key(scan::kAltX).Char('s'));
  EXPECT_EQ(run.state.toolkit.windowDepth(), kListDepth + 1);
  EXPECT_EQ(run.Text(13, 7, 22), " SUGGESTIONS FOR: teh ");
  EXPECT_EQ(run.Text(14, 8, 3), "the");
  EXPECT_EQ(run.Attribute(14, 8), 0x02);  // highlighted
  EXPECT_EQ(run.Attribute(31, 8), 0x20);
  EXPECT_NE(run.Text(31, 8, 3), "   ");   // more than one offered
  // In the DOS character set these bytes are the left, right, up and down arrows, and the last one
  // is the double border line. Reading that border character too shows that the key hint ends
  // there.
  EXPECT_EQ(run.Text(13, 17, 10), " \x1B/\x1A/\x18/\x19 \xCD");
}

// Three occurrences in three cases, which must become "The", "the" and "THE". "tehran" only begins
// with the word and has to stay as it is.
const std::vector<std::string> kTehText = {"Teh cat saw teh dog.", "TEH END; tehran"};

// Alt/X, the bar to "teh", S and Enter: the first suggestion taken.
KeyScript TakeTheFirstSuggestion() {
  // The single Right fits only error lists that have the word as their second entry.
  return KeyScript().Key(scan::kAltX).Key(scan::kRight).Char('S').Char(13);
}

TEST(SuggestionPopup, EnterReplacesEveryOccurrenceInItsCaseAndSaysHowMany) {
  EditorRun run;
  StartChecked(run, {"caat", "teh", "zzz"}, kTehText);
  // The keys end while the message is still waiting for one, so the checks below also show that
  // the text is changed before the message is answered.
  run.Continue(TakeTheFirstSuggestion());
  EXPECT_EQ(PopupText(run, 1, 2, 21), " 3 replaced by \"the\".");
  EXPECT_EQ(PopupText(run, 1, 4, 27), " Press any key to return...");
  EXPECT_EQ(run.state.line(1).str(), "The cat saw the dog.");
  EXPECT_EQ(run.state.line(2).str(), "THE END; tehran");
}

TEST(SuggestionPopup, TheWordThenLeavesTheListAndTheCountFollows) {
  EditorRun run;
  StartChecked(run, {"caat", "teh", "zzz"}, kTehText);
  // The blank answers the message and brings the list back. "zzz" then moves from the third place
  // to the second, at column 31, where the bar already stands.
  run.Continue(TakeTheFirstSuggestion().Char(' '));
  EXPECT_EQ(run.state.toolkit.windowDepth(), kListDepth);
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 2);
  EXPECT_EQ(run.Text(13, 7, 22), " POSSIBLE ERRORS:   2 ");
  EXPECT_EQ(run.Text(14, 8, 36), "caat             zzz                ");
  EXPECT_EQ(run.Attribute(31, 8), 0x03);  // the bar stays on entry 2
}

TEST(SuggestionPopup, TheTextWindowShowsTheChangeOnceTheListIsLeft) {
  EditorRun run;
  StartChecked(run, {"caat", "teh", "zzz"}, kTehText);
  run.Continue(TakeTheFirstSuggestion().Char(' ').Char(27));
  EXPECT_EQ(run.Text(9, 6, 20), "The cat saw the dog.");
  EXPECT_EQ(run.Text(9, 7, 15), "THE END; tehran");
  EXPECT_EQ(run.state.document.currentLine, 1);
  EXPECT_EQ(run.state.cursorColumn, 1);
}

TEST(SuggestionPopup, ALineWithoutRoomKeepsTheWordOnTheListAndIsCounted) {
  // 58 letters, a blank and "teh" make 62 columns, so "then" would need a 63rd.
  std::string full = std::string(58, 'x') + " teh";  // all 62 columns
  EditorRun shown;
  StartChecked(shown, {"teh"}, {full, "teh"});
  shown.Continue(KeyScript().Key(scan::kAltX).Char('s'));
  // Column 48 is 14 + 2 * 17, the third entry, which is why the scripts below press Right twice.
  // The test stops here if "then" is elsewhere, since those keys would then pick another word.
  ASSERT_EQ(shown.Text(48, 8, 4), "then");  // a suggestion longer than the word

  // The second line has room, so one occurrence is replaced and one is refused. The full line must
  // come through unchanged, not cut.
  EditorRun run;
  StartChecked(run, {"teh"}, {full, "teh"});
  run.Continue(KeyScript().Key(scan::kAltX).Char('s').Key(scan::kRight).Key(scan::kRight)
                   .Char(13));
  EXPECT_EQ(PopupText(run, 1, 2, 22), " 1 replaced by \"then\".");
  EXPECT_EQ(PopupText(run, 1, 3, 53), " 1 not replaced: its line would grow past the window.");
  EXPECT_EQ(run.state.line(1).str(), full);
  EXPECT_EQ(run.state.line(2).str(), "then");

  // A fresh editor repeats the keys and also answers the message, to see the list afterwards. The
  // word stays there because one occurrence is still in the text.
  EditorRun after;
  StartChecked(after, {"teh"}, {full, "teh"});
  after.Continue(KeyScript().Key(scan::kAltX).Char('s').Key(scan::kRight).Key(scan::kRight)
                     .Char(13).Char(' '));
  EXPECT_EQ(Spelling(after.state).possibleErrorCount, 1);
  EXPECT_EQ(after.Text(14, 8, 3), "teh");
}

TEST(SuggestionPopup, EscGoesBackToTheListUnchanged) {
  EditorRun run;
  StartChecked(run, {"teh"}, {"teh"});
  // The bar is moved before Esc, so a suggestion that is highlighted but not confirmed must leave
  // the text alone.
  run.Continue(KeyScript().Key(scan::kAltX).Char('s').Key(scan::kRight).Char(27));
  EXPECT_EQ(run.state.toolkit.windowDepth(), kListDepth);
  EXPECT_EQ(run.state.line(1).str(), "teh");
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 1);
  EXPECT_EQ(run.Text(14, 8, 3), "teh");
  EXPECT_EQ(run.Attribute(14, 8), 0x03);
}

TEST(SuggestionPopup, AWordWithoutSuggestionsSaysSoAndBeeps) {
  EditorRun run;
  StartChecked(run, {"qqqqxxxx"}, {"qqqqxxxx"});
  run.Continue(KeyScript().Key(scan::kAltX).Char('s'));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_EQ(run.Text(20, 11, 29), " No suggestion for \"qqqqxxxx\"");

  EditorRun back;
  StartChecked(back, {"qqqqxxxx"}, {"qqqqxxxx"});
  // If part of this extended key were left unread, the list would receive it as a key of its own.
  back.Continue(KeyScript().Key(scan::kAltX).Char('s').Key(scan::kDown));  // taken whole
  EXPECT_EQ(back.state.toolkit.windowDepth(), kListDepth);
  EXPECT_EQ(Spelling(back.state).possibleErrorCount, 1);
  EXPECT_EQ(back.Attribute(14, 8), 0x03);
}

// The check matches only the first 16 letters of a longer list line; the suggestions offer
// whole words, never such a cut piece.
TEST(SuggestionPopup, AListLineLongerThanTheCheckIsNeverOfferedCut) {
  // "acknowledgement's" has 17 characters, and its first 16 end in the apostrophe.
  // "acknowledgements" has exactly 16 and may be offered. "internationalizing" has 18, so the
  // error, one letter away from its first 16, must get no suggestion at all.
  struct Case {
    const char* error;
    const char* offered;  // the first suggestion, or nullptr for none
    const char* cut;      // what the long line's first 16 letters would offer
  };
  const Case cases[] = {
      {"acknowledgemen", "acknowledgements", "acknowledgement'"},
      {"internationaliza", nullptr, "internationalizi"},
  };
  for (const Case& c : cases) {
    EditorRun run;
    std::vector<std::string> words = kWords;
    words.insert(words.end(), {"acknowledgement's", "acknowledgements", "internationalizing"});
    run.folder.Write("scspell.DIC", WordList(words));
    StartAfterCheck(run, {c.error}, {std::string("many ") + c.error + " thanks"});
    run.Continue(KeyScript().Key(scan::kAltX).Char('s'));
    std::string popup;
    // Reads the whole inside of the popup, so a cut word is found at any position in the list. The
    // line break after each row keeps text from matching across two rows.
    for (int row = 8; row <= 16; ++row) popup += run.Text(12, row, 54) + "\n";
    EXPECT_EQ(popup.find(c.cut), std::string::npos) << c.error << ":\n" << popup;
    if (c.offered != nullptr) {
      EXPECT_EQ(run.Text(14, 8, 16), c.offered) << c.error;
    } else {
      EXPECT_EQ(run.Text(20, 11, 19), " No suggestion for ") << c.error;
    }
  }
}

TEST(SuggestionPopup, SOnAnEmptyListOnlyBeeps) {
  EditorRun run;
  StartChecked(run, {}, {"text"});
  // A capital S here and a small one in other tests: the list accepts both.
  run.Continue(KeyScript().Key(scan::kAltX).Char('S'));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_EQ(run.state.toolkit.windowDepth(), kListDepth);
}

TEST(SuggestionPopup, TheUserDictionaryIsOfferedToo) {
  EditorRun run;
  // "scrivo" is missing from kWords, so the suggestion can come only from the user dictionary. The
  // capital of "Scirvo" must carry over to the replacement.
  run.folder.Write("scuser.dic", WordList({"scrivo"}));
  StartChecked(run, {"scirvo"}, {"Scirvo"});
  run.Continue(KeyScript().Key(scan::kAltX).Char('s').Char(13).Char(' '));
  EXPECT_EQ(run.state.line(1).str(), "Scrivo");
}

TEST(SuggestionPopup, AfterAltQTheReplacedWordIsNoLongerReported) {
  EditorRun run;
  StartChecked(run, {"teh"}, {"teh cat"});
  // After the replacement Esc leaves the list and Alt/Q checks the changed text. The count was
  // already 0 when the word left the list, so the new check must find nothing to raise it again.
  run.Continue(KeyScript().Key(scan::kAltX).Char('s').Char(13).Char(' ').Char(27)
                   .Key(scan::kAltQ));
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 0);
  EXPECT_EQ(run.Text(13, 7, 22), " POSSIBLE ERRORS:   0 ");
}

TEST(SpellingHelpPopup, NamesSBesideTheOtherKeys) {
  EditorRun run;
  StartChecked(run, {"teh"}, {"teh"});
  // F1 is pressed with the list open, so this is the help of the list.
  run.Continue(KeyScript().Key(scan::kAltX).Key(scan::kF1));
  EXPECT_EQ(run.Text(20, 13, 37), " H - Extended Help.  S - Suggestions.");
  EXPECT_EQ(run.Text(20, 14, 37), " U - Update user dictionary from list");
}

}  // namespace
}  // namespace scrivo
