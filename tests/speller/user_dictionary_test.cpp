// U in the list: the SCUSER DICTIONARY UPDATE, the merged dictionary it leaves, and that no
// failure or interruption costs a word of the user's.

#include "speller/spelling_results.h"
#include "speller/user_dictionary.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>

#include <gtest/gtest.h>

#include "../support/file_size_limit.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::FileSizeLimit;
using testing::NumberWord;
using testing::PopupText;
using testing::StartWith;
using testing::WordList;

const std::string kDictionary = "scuser.dic";

// A set makes the comparisons independent of the order in which the folder is read, and comparing
// it whole also catches files that should not be there.
std::set<std::string> FolderNames(const std::string& folder) {
  return testing::FolderNamesOf(folder);
}

// A started editor whose last run left these words on the list.
void StartChecked(EditorRun& run, const std::vector<std::string>& words) {
  StartWith(run, {"text"});
  for (std::size_t i = 0; i < words.size(); ++i) Spelling(run.state).possibleErrors[i + 1] = words[i];
  Spelling(run.state).possibleErrorCount = static_cast<int>(words.size());
  Spelling(run.state).spellChecked = true;
}

// Alt/X, U and the answer; the list is still open afterwards.
void PressUpdate(EditorRun& run, char answer = 'Y') {
  run.Continue(KeyScript().Key(scan::kAltX).Char('u').Char(static_cast<std::uint8_t>(answer)));
}

// The result is compared byte for byte with the whole file, so the CR LF endings are part of it. A
// null dictionary differs from an empty one: with null, no file exists before the update.
struct MergeCase {
  const char* name;
  const char* dictionary;  // nullptr: there is none yet
  std::vector<std::string> list;
  std::string result;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class MergeResults : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeResults, TheNewDictionaryHoldsEveryWordOnceInByteOrder) {
  const MergeCase& c = GetParam();
  EditorRun run;
  if (c.dictionary != nullptr) run.folder.Write(kDictionary, c.dictionary);
  StartChecked(run, c.list);
  PressUpdate(run);
  EXPECT_EQ(run.folder.Read(kDictionary), c.result);
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{kDictionary});
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, static_cast<int>(c.list.size()));  // the list stays
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);
}

const std::string k30(30, 'a'), k20n(20, 'n'), k20z(20, 'z');

// Byte order puts "don't" before "done", as the apostrophe (0x27) is below "e" (0x65), and "don"
// before both as their prefix. A word found on both sides is written once. In the last case the
// a's, ahead of the list's only word, are cut to 24; the line of 20 n's, first after that word,
// comes out whole; the z's after it are cut to 16. The first two cases have no dictionary, and the
// second must still create an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeResults,
    ::testing::Values(
        MergeCase{"FirstUpdateEver", nullptr, {"mroe", "wrods"}, "mroe\r\nwrods\r\n"},
        MergeCase{"FirstUpdateWithAnEmptyList", nullptr, {}, ""},
        MergeCase{"AnEmptyListKeepsTheWords", "apple\r\nzebra\r\n", {}, "apple\r\nzebra\r\n"},
        MergeCase{"TheListSortsAfterTheDictionary", "apple\r\nberry\r\n", {"cherry", "date"},
                  "apple\r\nberry\r\ncherry\r\ndate\r\n"},
        MergeCase{"TheDictionarySortsAfterTheList", "xray\r\nyak\r\n", {"ant", "bee"},
                  "ant\r\nbee\r\nxray\r\nyak\r\n"},
        MergeCase{"WordsOnBothSidesAreWrittenOnce", "bee\r\ndog\r\n", {"ant", "bee", "cat", "dog"},
                  "ant\r\nbee\r\ncat\r\ndog\r\n"},
        MergeCase{"EmptyLinesDoNotReachTheResult", "\r\napple\r\n\r\n\r\nzebra\r\n\r\n", {"mango"},
                  "apple\r\nmango\r\nzebra\r\n"},
        MergeCase{"ApostrophesInByteOrder", "don\r\ndone\r\n", {"don't"},
                  "don\r\ndon't\r\ndone\r\n"},
        MergeCase{"LongLinesAreCutToTwentyFourThenSixteen",
                  "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\nnnnnnnnnnnnnnnnnnnnn\r\nzzzzzzzzzzzzzzzzzzzz\r\n",
                  {"mm"},
                  std::string(24, 'a') + "\r\nmm\r\n" + std::string(20, 'n') + "\r\n" +
                      std::string(16, 'z') + "\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserDictionary, TheQuestionComesFirstAndNChangesNothing) {
  EditorRun shown;
  StartChecked(shown, {"mroe"});
  // The script stops before an answer, so the question stays on the screen to be read. The answer
  // N is tried in a second editor, with a dictionary that must keep its bytes.
  shown.Continue(KeyScript().Key(scan::kAltX).Char('u'));
  EXPECT_EQ(shown.Text(19, 9, 26), " SCUSER DICTIONARY UPDATE ");
  EXPECT_EQ(shown.Attribute(19, 9), 0x15);
  EXPECT_EQ(shown.Text(18, 10, 40), "You are about to add the words remaining");
  EXPECT_EQ(shown.Text(18, 11, 38), "on the \"POSSIBLE ERROR\" list to SCUSER");
  EXPECT_EQ(shown.Text(18, 12, 41), "DICTIONARY. Be sure you want all of those");
  EXPECT_EQ(shown.Text(18, 13, 33), "words to be considered \"correct\"!");
  EXPECT_EQ(shown.Text(18, 14, 35), "UPDATE SCUSER DICTIONARY? (Y/N) => ");
  EXPECT_EQ(shown.Attribute(18, 13), 0x50);
  EXPECT_EQ(shown.Attribute(18, 14), 0x5C);

  EditorRun run;
  run.folder.Write(kDictionary, "apple\r\n");
  StartChecked(run, {"mroe"});
  PressUpdate(run, 'n');
  EXPECT_EQ(run.folder.Read(kDictionary), "apple\r\n");
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{kDictionary});
  // Answering N closes only the question; the list remains open with its word in place.
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);
  EXPECT_EQ(run.Text(14, 8, 4), "mroe");
}

TEST(UserDictionary, AnExtendedKeyAtTheQuestionIsNoAndIsTakenWhole) {
  EditorRun run;
  // Two words, so that a Right passed on to the list would show: the bar would leave column 14 for
  // the second entry.
  StartChecked(run, {"mroe", "wrods"});
  run.Continue(KeyScript().Key(scan::kAltX).Char('u').Key(scan::kRight));
  EXPECT_FALSE(run.folder.Holds(kDictionary));
  EXPECT_EQ(run.Attribute(14, 8), 0x03);  // the Right went nowhere
}

TEST(UserDictionary, ALeftoverBackupIsMergedNotLost) {
  EditorRun run;
  run.folder.Write(kDictionary, "apple\r\nzebra\r\n");
  run.folder.Write("scuser.di$", "mango\r\nolive\r\n");  // an update that did not finish
  StartChecked(run, {"kiwi"});
  PressUpdate(run);
  // "apple" and "zebra" come only from the dictionary, "mango" and "olive" only from the backup
  // and "kiwi" only from the list, so the result proves that all three were read and sorted
  // together.
  EXPECT_EQ(run.folder.Read(kDictionary), "apple\r\nkiwi\r\nmango\r\nolive\r\nzebra\r\n");
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{kDictionary});
}

TEST(UserDictionary, ADictionaryAlongThePathIsRewrittenInItsOwnFolder) {
  // This editor is never given keys; only its folder is used, as a place outside the other
  // editor's folder.
  EditorRun probe;
  probe.folder.MakeFolder("shared");
  probe.folder.Write("shared/scuser.dic", "apple\r\n");
  // The folder of this editor has no dictionary, so the one named by PATH is found. The helper
  // files belong beside that dictionary as well, which is why the checks below want its folder
  // tidy and this one empty.
  EditorRun run({}, {{"PATH", probe.folder.File("shared")}});
  StartChecked(run, {"kiwi"});
  PressUpdate(run);
  EXPECT_EQ(probe.folder.Read("shared/scuser.dic"), "apple\r\nkiwi\r\n");
  EXPECT_EQ(FolderNames(probe.folder.File("shared")), std::set<std::string>{kDictionary});
  EXPECT_TRUE(FolderNames(run.folder.path()).empty());
}

TEST(UserDictionary, AnUpdateFileThatCannotBeWrittenLeavesTheDictionary) {
  EditorRun run;
  run.folder.Write(kDictionary, "apple\r\n");
  // A folder holding the name makes creation fail even for a user whom file permissions would not
  // stop.
  run.folder.MakeFolder("scuser.upd");  // nothing can be created under the name
  StartChecked(run, {"kiwi"});
  PressUpdate(run);
  EXPECT_EQ(run.Text(18, 11, 34), "Something is amiss with your disk.");
  EXPECT_EQ(run.Text(18, 12, 28), "I cannot write the new file.");
  EXPECT_EQ(run.Text(18, 13, 35), "Aborting SCUSER.DIC update routine.");
  EXPECT_EQ(run.Text(18, 14, 26), "Press any key to return...");
  EXPECT_EQ(run.folder.Read(kDictionary), "apple\r\n");
}

TEST(UserDictionary, ABackupThatCannotBeWrittenStopsBeforeTheDictionaryIsTouched) {
  EditorRun run;
  run.folder.Write(kDictionary, "apple\r\n");
  run.folder.MakeFolder("scuser.di$");
  StartChecked(run, {"kiwi"});
  PressUpdate(run);
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage("scuser.di$", 5));
  EXPECT_EQ(run.folder.Read(kDictionary), "apple\r\n");
  EXPECT_EQ(FolderNames(run.folder.path()), (std::set<std::string>{kDictionary, "scuser.di$"}));
}

// Sorted at the end because words made from rising numbers need not rise in byte order, while a
// dictionary file has to.
std::string ManyWords(int count, char first) {
  std::vector<std::string> words;
  for (int n = 1; n <= count; ++n) words.push_back(NumberWord(n, first));
  std::sort(words.begin(), words.end());
  return WordList(words);
}

struct FullDiskCase {
  const char* name;
  int roomBeyondOld;    // the largest file the disk takes, against the old dictionary's size
  const char* failedFile;
  int error;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.name; }

class FullDiskUpdates : public ::testing::TestWithParam<FullDiskCase> {};

// Before, the message ran over the popup ("...write protected or el" / "se the"), and a
// failed update left "scuser.upd" and the backup it had made behind.
TEST_P(FullDiskUpdates, TheMessageFitsAndOnlyTheDictionaryIsLeft) {
  const FullDiskCase& c = GetParam();
  EditorRun run;
  const std::string old = ManyWords(40, 'b');
  run.folder.Write(kDictionary, old);
  StartChecked(run, {"kiwi"});
  {
    FileSizeLimit limit(static_cast<rlim_t>(static_cast<int>(old.size()) + c.roomBeyondOld));
    PressUpdate(run);
  }
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage(c.failedFile, c.error));
  EXPECT_EQ(run.folder.Read(kDictionary), old);
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{kDictionary});
}

INSTANTIATE_TEST_SUITE_P(
    UserDictionary, FullDiskUpdates,
    ::testing::Values(
        FullDiskCase{"backup", -100, "scuser.di$", 29},
        // The backup (as long as the dictionary) fits, the new dictionary does not.
        FullDiskCase{"new dictionary", 3, "scuser.dic", 29}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(UserDictionary, AFullDiskWhileTheNewDictionaryIsWrittenLosesNothing) {
  EditorRun run;
  const std::string old = ManyWords(40, 'b');
  run.folder.Write(kDictionary, old);
  run.folder.Write("scuser.di$", "mango\r\n");  // no new backup is needed
  StartChecked(run, {"kiwi"});
  {
    FileSizeLimit limit(64);
    PressUpdate(run);
  }
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage("scuser.dic", 29));
  EXPECT_EQ(run.folder.Read(kDictionary), old);
  // The leftover backup holds an earlier update's old dictionary: it waits for the next one.
  EXPECT_EQ(run.folder.Read("scuser.di$"), "mango\r\n");
  EXPECT_EQ(FolderNames(run.folder.path()), (std::set<std::string>{kDictionary, "scuser.di$"}));

  // The next update, with room on the disk, keeps every word.
  PressUpdate(run);
  std::string merged = run.folder.Read(kDictionary);
  EXPECT_NE(merged.find("mango\r\n"), std::string::npos);
  EXPECT_NE(merged.find("kiwi\r\n"), std::string::npos);
  EXPECT_EQ(merged.size(), old.size() + 13);
  EXPECT_EQ(FolderNames(run.folder.path()), std::set<std::string>{kDictionary});
}

// The update is killed at many moments; each time the dictionary is the complete old or the
// complete new one, and an update run afterwards gives every word.
TEST(UserDictionary, AnUpdateKilledAtAnyMomentLeavesAWholeDictionary) {
  // So many words make the merge take long enough for some of the kills to fall inside it.
  const std::string old = ManyWords(20000, 'b');
  const std::vector<std::string> list{"aardvark", "kiwi", "zulu"};
  std::string expected = "aardvark\r\n" + old + "zulu\r\n";
  {
    EditorRun full;
    full.folder.Write(kDictionary, old);
    StartChecked(full, list);
    PressUpdate(full);
    // An undisturbed update supplies the bytes that every later result is compared with.
    expected = full.folder.Read(kDictionary);
    // The reference is checked by size first: "aardvark" adds 10 bytes and "kiwi" and "zulu" 6
    // each, line ends included.
    ASSERT_EQ(expected.size(), old.size() + 10 + 6 + 6);
  }
  int sawOld = 0, sawNew = 0;
  // The last run is not killed, so at least one sees the update finish.
  for (int delay : {0, 300, 1000, 2000, 3500, 5000, 8000, 12000, 20000, -1}) {
    SCOPED_TRACE(delay);
    EditorRun run;
    run.folder.Write(kDictionary, old);
    StartChecked(run, list);
    // The child calls the merge directly, past the list and the question, so the update file has
    // to be put in place by hand.
    run.folder.Write("scuser.upd", WordList(list));
    // Output still buffered would be copied into the child by the fork and could then be written
    // twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      // No exception may leave this block: it would unwind into GoogleTest and the child would go
      // on running tests beside its parent.
      try {
        MergeUserDictionary(run.state);
      } catch (...) {
      }
      // _exit runs no destructors and no exit handlers, so the child cannot tear down the run that
      // its parent still uses.
      _exit(0);
    }
    if (delay >= 0) {
      usleep(static_cast<useconds_t>(delay));
      // SIGKILL cannot be caught, so the child gets no chance to tidy up, much as if the machine
      // had stopped.
      kill(child, SIGKILL);
    }
    // Besides reaping the child, this makes sure that nothing writes to the folder any more when
    // the dictionary is read below.
    waitpid(child, nullptr, 0);
    std::string now = run.folder.Read(kDictionary);
    // A mixture or a shortened file equals neither. Only the size is printed, as the contents run
    // to thousands of lines.
    EXPECT_TRUE(now == old || now == expected) << now.size();
    sawOld += now == old ? 1 : 0;
    sawNew += now == expected ? 1 : 0;

    // The fork gave the child its own copy of the memory, so the list here still has its three
    // words. If the killed update had already put the new dictionary in place, they are merged a
    // second time and must not appear twice.
    PressUpdate(run);
    EXPECT_EQ(run.folder.Read(kDictionary), expected);
    EXPECT_FALSE(run.folder.Holds("scuser.di$"));
    EXPECT_FALSE(run.folder.Holds("scuser.upd"));
    // A killed writer may leave its temporary file; nothing else may stay.
    for (const std::string& name : FolderNames(run.folder.path())) {
      EXPECT_TRUE(name == kDictionary || name.starts_with(".scrivo-save-")) << name;
    }
  }
  // Were every child to finish before its kill, the loop would prove nothing about interruption;
  // at least one run has to find the old dictionary still in place.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
}

}  // namespace
}  // namespace scrivo
