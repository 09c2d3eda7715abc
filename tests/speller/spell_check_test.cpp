// The Alt/Q run: the work files, the comparison with the word lists, the result file, the
// messages, and the list and find at its end.

#include "speller/spelling_results.h"
#include "speller/spell_check.h"

#include <gtest/gtest.h>

#include <ostream>

#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::NumberWord;
using testing::PopupText;
using testing::StartWith;
using testing::WordList;

// The text has nine words but eight different ones, since "The" and "the" count as one. Six are in
// kFoxWords, which leaves "brwn" and "ovr" as errors. The list is in byte order because the
// comparison relies on sorted lists.
const std::vector<std::string> kFoxText{"The quick brwn fox jumps ovr", "the lazy dog."};
const std::vector<std::string> kFoxWords{"dog", "fox", "jumps", "lazy", "quick", "the"};

// Runs CheckSpelling on the document as the command would, inside its popup.
void CheckDocument(EditorRun& run, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // CheckSpelling takes its text from this work file, not from the lines in the editor, so the
  // file must be there before the call. Callers have already started the editor with an empty key
  // script.
  run.folder.Write("scvtemp.spl", text);
  // The frame spans columns 11 to 66, which leaves 54 columns inside. The PopupText positions in
  // these tests are counted within it.
  run.state.toolkit.OpenWindow(11, 7, 66, 17, 0x30, 0x70, 2, 1, 1, "SPELL CHECKER");
  CheckSpelling(run.state);
}

// The document is given as lines and gets its line ends from CheckDocument. The dictionary and the
// result are the exact bytes of the files, line ends and end byte included, so a case can test
// these too.
struct DictionaryCase {
  const char* name;
  std::vector<std::string> document;
  std::string dictionary;
  std::string result;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const DictionaryCase& c, std::ostream* out) { *out << c.name; }

class DictionaryFormats : public ::testing::TestWithParam<DictionaryCase> {};

// Compares the whole result file: the missing words in sorted order, each once, then the byte 1A,
// which is there even when no word is missing. The text's work file must be gone by then, while
// the result file stays for the caller to read.
TEST_P(DictionaryFormats, ResultFileHoldsTheWordsTheListLacks) {
  EditorRun run;
  run.Run(KeyScript());
  run.folder.Write("scspell.DIC", GetParam().dictionary);
  CheckDocument(run, GetParam().document);
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kCompleted);
  EXPECT_EQ(run.folder.Read("scvtemp.MIS"), GetParam().result);
  EXPECT_FALSE(run.folder.Holds("scvtemp.spl"));
}

// Document words are put in small letters but list lines are not, so "FOX" leaves "fox" reported.
// A word of 17 letters matches a longer line because both agree in the first sixteen. The lists
// are walked side by side: with "zebra" before "apple", "apple" is already reported as missing
// when "zebra" is reached, and the later line comes too late. The apostrophe's byte is lower than
// any letter's, so "don't" belongs between "don" and "done".
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryFormats,
    ::testing::Values(
        DictionaryCase{"Plain", kFoxText, WordList(kFoxWords), "brwn\r\novr\r\n\x1A"},
        DictionaryCase{"NoWordOfTwoLetters", {"a 1 b, 22 c."}, WordList(kFoxWords), "\x1A"},
        DictionaryCase{"CapitalsNeverMatch", {"Fox fox"}, WordList({"FOX"}), "fox\r\n\x1A"},
        DictionaryCase{"LongLinesMatchTheirFirstSixteen",
                       {"abcdefghijklmnopq"}, WordList({"abcdefghijklmnopxyz"}), "\x1A"},
        DictionaryCase{"OutOfOrderHidesWordsAfterIt", {"apple zebra"}, WordList({"zebra", "apple"}),
                       "apple\r\n\x1A"},
        DictionaryCase{"AListMadeOnPosixEndsItsLinesWithLf", kFoxText,
                       "dog\nfox\njumps\nlazy\nquick\nthe\n", "brwn\r\novr\r\n\x1A"},
        DictionaryCase{"EmptyLinesMatchNothing", {"apple"}, "\r\n\r\napple\r\n", "\x1A"},
        DictionaryCase{"TheEndByteEndsTheList", {"apple zebra"}, "apple\r\n\x1Azebra\r\n",
                       "zebra\r\n\x1A"},
        DictionaryCase{"ApostrophesSortByTheirByte", {"don't don done"},
                       WordList({"don", "don't", "done"}), "\x1A"},
        DictionaryCase{"AnEmptyListReportsEveryWord", {"Zoo, ant; zoo!"}, "",
                       "ant\r\nzoo\r\n\x1A"}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers are right-aligned, so a single digit stands in column 20 itself. Verifying counts
// the eight different words without the end marker.
TEST(SpellCheck, TheFirstPassShowsItsCountersAtColumnTwenty) {
  EditorRun run;
  run.Run(KeyScript());
  run.folder.Write("scspell.DIC", WordList(kFoxWords));
  CheckDocument(run, kFoxText);
  EXPECT_EQ(PopupText(run, 1, 1, 30), " CHECKING AGAINST: scspell.DIC");
  EXPECT_EQ(PopupText(run, 1, 3, 20), "SORTING         :  9");  // 8 words and the end marker
  EXPECT_EQ(PopupText(run, 1, 5, 20), "VERIFYING       :  8");
}

// The second pass gets what the first left over: "brwn" and "ovr", which with the end marker make
// 3 sorted and 2 verified. Its numbers go to column 28, beside those of the first pass. The user
// list has "brwn", so just "ovr" remains.
TEST(SpellCheck, TheUserDictionaryTakesTheRemainingWordsInASecondPass) {
  EditorRun run;
  run.Run(KeyScript());
  run.folder.Write("scspell.DIC", WordList(kFoxWords));
  run.folder.Write("scuser.dic", WordList({"aardvark", "brwn", "zulu"}));
  CheckDocument(run, kFoxText);
  EXPECT_EQ(run.folder.Read("scvtemp.MIS"), "ovr\r\n\x1A");
  EXPECT_EQ(PopupText(run, 1, 1, 30), " CHECKING AGAINST: scuser.DIC ");
  EXPECT_EQ(PopupText(run, 1, 3, 28), "SORTING         :  9       3");
  EXPECT_EQ(PopupText(run, 1, 5, 28), "VERIFYING       :  8       2");
}

TEST(SpellCheck, WordListsAlongThePathAreUsedUnderTheirFullNamesHoweverLong) {
  const std::string folderName = "word-lists-in-a-long-folder-name";
  EditorRun probe;  // only for the folder's name
  // PATH is fixed when the run is constructed, so the probe must exist first to supply the
  // folder's name; the folder itself may be made later. The first entry does not exist, and the
  // search has to get past it to the second.
  EditorRun run({}, {{"PATH", "/nonexistent:" + probe.folder.File(folderName)}});
  probe.folder.MakeFolder(folderName);
  probe.folder.Write(folderName + "/scspell.DIC", WordList(kFoxWords));
  probe.folder.Write(folderName + "/scuser.dic", WordList({"ovr"}));
  run.Run(KeyScript());
  CheckDocument(run, kFoxText);
  EXPECT_EQ(run.folder.Read("scvtemp.MIS"), "brwn\r\n\x1A");
  std::string userName = probe.folder.File(folderName + "/scuser.DIC");
  // The text starts in column 2 of the first row, which leaves 53 - 18 = 35 characters for the
  // name after "CHECKING AGAINST: ". A name of more than 36 therefore has to run on into the
  // second row. Both rows together hold 53 + 54 - 18 = 89, the upper limit.
  ASSERT_GT(userName.size(), 36u);
  ASSERT_LE(userName.size(), 53u + 54u - 18u);
  std::string shown = "CHECKING AGAINST: " + userName;
  // Padding with blanks makes the comparison cover both rows to their ends, so leftovers of an
  // earlier name would fail it.
  shown.resize(53 + 54, ' ');
  EXPECT_EQ(PopupText(run, 2, 1, 53) + PopupText(run, 1, 2, 54), shown);
}

// The stored word "older" and the checked flag stand for an earlier run. A run that cannot start
// must leave that list alone and still remove its own work files. The first editor stops at the
// message, the second dismisses it.
TEST(SpellCheck, AMissingMainDictionaryAbandonsTheRunAndKeepsTheList) {
  auto start = [](EditorRun& run) {
    StartWith(run, kFoxText);
    Spelling(run.state).possibleErrors[1] = "older";
    Spelling(run.state).possibleErrorCount = 1;
    Spelling(run.state).spellChecked = true;
    run.state.currentFileName = "LETTER.SCV";
  };
  EditorRun shown;
  start(shown);
  shown.Continue(KeyScript().Key(scan::kAltQ));
  EXPECT_EQ(PopupText(shown, 1, 1, 33), "Unable to locate the scspell.DIC.");
  EXPECT_EQ(PopupText(shown, 1, 3, 45), "You must have scspell.DIC in the current path");
  EXPECT_EQ(PopupText(shown, 1, 4, 46), "or in the current directory to check spelling!");
  EXPECT_EQ(PopupText(shown, 1, 6, 29), "Press any key to continue ...");

  EditorRun run;
  start(run);
  run.Continue(KeyScript().Key(scan::kAltQ).Key(scan::kF1));  // the F1 is taken whole
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_EQ(run.state.currentFileName.str(), "LETTER.SCV");
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 1);
  EXPECT_EQ(Spelling(run.state).possibleErrors[1].str(), "older");
  EXPECT_FALSE(run.folder.Holds("scvtemp.spl"));
  EXPECT_FALSE(run.folder.Holds("scvtemp.MIS"));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);  // no help menu came up
}

TEST(SpellCheck, AWorkFileThatCannotBeWrittenIsReportedAndAbandonsTheRun) {
  EditorRun run;
  StartWith(run, kFoxText);
  run.folder.Write("scspell.DIC", WordList(kFoxWords));
  // A folder under the work file's name makes the write fail even for root, whom a read-only file
  // would not stop. The dictionary is in place, so the failure cannot come from a missing list.
  run.folder.MakeFolder("scvtemp.spl");
  run.state.currentFileName = "LETTER.SCV";
  run.Continue(KeyScript().Key(scan::kAltQ).Char(' '));
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_FALSE(Spelling(run.state).spellChecked);
  EXPECT_EQ(run.state.currentFileName.str(), "LETTER.SCV");
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_GE(run.machine.BeepCount(), 1);
  EXPECT_FALSE(run.folder.Holds("scvtemp.MIS"));
}

// A document of `words` distinct words of letters only, 13 to a line.
std::vector<std::string> DistinctWords(int words) {
  std::vector<std::string> lines;
  for (int n = 1; n <= words; ++n) {
    // A new line starts at words 1, 14, 27 and so on; 400 words give 31 lines, the last with 10
    // words. The blank after each word keeps neighbours apart.
    if ((n - 1) % 13 == 0) lines.emplace_back();
    lines.back() += NumberWord(n) + " ";
  }
  return lines;
}

// 13 * 400 gives 5200 words on 400 lines. They have to differ, since a repeated word is kept once
// and would not fill the memory. The dictionary is empty but present, so the run gets past the
// search for it.
TEST(SpellCheck, MoreWordsThanMemoryHoldsStopTheRunWithTheMessage) {
  EditorRun shown;
  StartWith(shown, DistinctWords(13 * 400));
  shown.folder.Write("scspell.DIC", "");
  shown.Continue(KeyScript().Key(scan::kAltQ));
  EXPECT_EQ(PopupText(shown, 1, 2, 52), " Sorry, you do not have enough free memory available");
  EXPECT_EQ(PopupText(shown, 1, 3, 30), " to spell check this document.");
  EXPECT_EQ(PopupText(shown, 1, 5, 29), " Press any key to return ....");
  EXPECT_EQ(shown.machine.BeepCount(), 1);

  EditorRun run;
  StartWith(run, DistinctWords(13 * 400));
  run.folder.Write("scspell.DIC", "");
  run.Continue(KeyScript().Key(scan::kAltQ).Char(' '));
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_FALSE(Spelling(run.state).spellChecked);
  EXPECT_FALSE(run.folder.Holds("scvtemp.spl"));
  EXPECT_FALSE(run.folder.Holds("scvtemp.MIS"));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  // The largest free block equals the whole pool again, which shows that the stopped run gave back
  // all it had taken; one block still held would make it smaller.
  EXPECT_EQ(run.machine.memory().LargestFreeBlock(), MemoryPool::kPoolBytes);
}

// With an empty dictionary all 400 words are errors, and the list takes the first 300 in sorted
// order. The run still counts as completed and checked, and the result file is removed although
// 100 of its words were not taken over.
TEST(SpellCheck, ALongResultKeepsItsFirstThreeHundredWords) {
  EditorRun run;
  StartWith(run, DistinctWords(400));
  run.folder.Write("scspell.DIC", "");
  run.Continue(KeyScript().Key(scan::kAltQ));
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 300);
  EXPECT_TRUE(Spelling(run.state).spellChecked);
  EXPECT_EQ(run.Text(13, 7, 22), " POSSIBLE ERRORS: 300 ");
  std::vector<std::string> sorted;
  for (int n = 1; n <= 400; ++n) sorted.push_back(NumberWord(n));
  std::sort(sorted.begin(), sorted.end());
  for (int i = 1; i <= 300; ++i) {
    // The list counts from 1 and the vector from 0, hence the i - 1.
    EXPECT_EQ(Spelling(run.state).possibleErrors[static_cast<std::size_t>(i)].str(), sorted[i - 1]);
  }
  EXPECT_FALSE(run.folder.Holds("scvtemp.MIS"));
}

TEST(SpellCheck, AltQShowsTheListAndEnterFindsTheWordInAnyCase) {
  auto start = [](EditorRun& run) {
    StartWith(run, {"The cat sat on", "the mat. Teh end."});
    run.folder.Write("scspell.DIC", WordList({"cat", "end", "mat", "on", "sat", "the"}));
    run.state.currentFileName = "LETTER.SCV";
  };
  EditorRun shown;
  start(shown);
  shown.Continue(KeyScript().Key(scan::kDown).Key(scan::kAltQ));
  EXPECT_EQ(shown.Text(13, 7, 22), " POSSIBLE ERRORS:   1 ");
  EXPECT_EQ(shown.Text(14, 8, 3), "teh");
  EXPECT_EQ(shown.Attribute(14, 8), 0x03);
  EXPECT_EQ(shown.Text(13, 17, 52),
            " \x1B/\x1A/\x18/\x19/PgUp/PgDn \xCD F1 or H for Help \xCD ESC to Exit ");
  EXPECT_EQ(shown.Attribute(13, 17), 0x70);
  EXPECT_FALSE(shown.machine.console().CursorVisible());

  EditorRun run;
  start(run);
  run.Continue(KeyScript().Key(scan::kDown).Key(scan::kAltQ).Char(13));
  EXPECT_EQ(run.state.searchText.str(), "teh");
  EXPECT_EQ(run.state.document.currentLine, 2);
  EXPECT_EQ(run.state.cursorColumn, 13);  // just behind "Teh"
  EXPECT_EQ(run.state.currentFileName.str(), "LETTER.SCV");
  EXPECT_TRUE(Spelling(run.state).spellChecked);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
  EXPECT_TRUE(run.machine.console().CursorVisible());
  EXPECT_EQ(run.machine.memory().LargestFreeBlock(), MemoryPool::kPoolBytes);
  // The folder must hold nothing but the dictionary, so a leftover work file of any name fails
  // here, not just the two known ones.
  EXPECT_EQ(testing::FolderNamesOf(run.folder.path()), std::set<std::string>{"scspell.DIC"});
}

TEST(SpellCheck, ADocumentWithoutErrorsOpensAnEmptyList) {
  EditorRun shown;
  StartWith(shown, {"the cat"});
  shown.folder.Write("scspell.DIC", WordList({"cat", "the"}));
  shown.Continue(KeyScript().Key(scan::kAltQ));
  EXPECT_EQ(shown.Text(13, 7, 22), " POSSIBLE ERRORS:   0 ");
  EXPECT_EQ(shown.Text(12, 8, 54), std::string(54, ' '));

  EditorRun run;
  StartWith(run, {"the cat"});
  run.folder.Write("scspell.DIC", WordList({"cat", "the"}));
  // With no entry to act on, D and F5 must neither change the count nor create a print file. The
  // two keys together give one beep.
  run.Continue(KeyScript().Key(scan::kAltQ).Char('d').Key(scan::kF5).Char(27));
  EXPECT_EQ(run.machine.BeepCount(), 1);
  EXPECT_FALSE(run.folder.Holds("lpt1.out"));
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, 0);
  EXPECT_TRUE(Spelling(run.state).spellChecked);
  // The status tells how the list was left, here with Esc, while the flag above tells that the
  // Document was checked; the two are independent.
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
}

}  // namespace
}  // namespace scrivo
