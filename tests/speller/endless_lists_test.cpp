// Word lists that never end for the reading: a sparse file of terabytes (no disk used) under
// the list's name. The reading shows the Esc notice as a program's wait does, Esc ends the
// command with its failure message, and the suggester holds no more than its budget.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "speller/spelling_results.h"
#include "speller/suggestion_lexicon.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::PopupText;
using testing::StartAfterCheck;
using testing::StartWith;
using testing::WordList;

// Far more than any disk reads in the length of a test: days of reading.
constexpr off_t kEightTerabytes = off_t{8} << 40;

// A short patience: the notice, and with it the look for Esc, comes at once.
void BeShort(EditorRun& run) {
  run.machine.waitWatch().SetTimes({std::chrono::milliseconds(50), std::chrono::milliseconds(50)});
}

void MakeSparse(const EditorRun& run, const std::string& name, std::string_view start) {
  run.folder.Write(name, start);
  ASSERT_EQ(truncate(run.folder.File(name).c_str(), kEightTerabytes), 0);
}

// Esc typed before the notice waits in the keyboard until the notice looks for it.
TEST(EndlessLists, EscAtTheNoticeStopsTheSpellCheckOnASparseMainList) {
  EditorRun run;
  BeShort(run);
  StartWith(run, {"The quick brwn fox"});
  MakeSparse(run, "scspell.DIC", "fox\r\nquick\r\n");
  run.state.currentFileName = "LETTER.SCV";
  run.Continue(KeyScript().Key(scan::kAltQ).Char(ctrl::kEscape));
  EXPECT_EQ(PopupText(run, 1, 2, 47), " Sorry, the reading of scspell.DIC was stopped.");
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_FALSE(Spelling(run.state).spellChecked);
  EXPECT_FALSE(run.folder.Holds("scvtemp.MIS"));
  EXPECT_FALSE(run.folder.Holds("scvtemp.spl"));
}

TEST(EndlessLists, EscAtTheNoticeStopsTheSuggestionsOnASparseList) {
  EditorRun run;
  BeShort(run);
  MakeSparse(run, "scspell.DIC", "cat\r\nthe\r\n");
  StartAfterCheck(run, {"teh"}, {"Teh cat."});
  run.Continue(KeyScript().Key(scan::kAltX).Char('s').Char(ctrl::kEscape));
  EXPECT_EQ(run.state.toolkit.windowDepth(), 4);  // back in the list, no popup over it
  EXPECT_EQ(run.state.line(1).str(), "Teh cat.");
}

// The update reads the old dictionary twice (the backup, the merge); Esc at the notice stops
// it before anything is replaced, and no half backup stays.
TEST(EndlessLists, EscAtTheNoticeStopsTheDictionaryUpdateOnASparseList) {
  EditorRun run;
  BeShort(run);
  MakeSparse(run, "scuser.dic", "apple\r\n");
  StartAfterCheck(run, {"kiwi"}, {"kiwi"});
  run.Continue(KeyScript().Key(scan::kAltX).Char('u').Char('Y').Char(ctrl::kEscape));
  EXPECT_EQ(run.Text(18, 11, 39), "The reading of a word list was stopped.");
  struct stat facts {};
  ASSERT_EQ(stat(run.folder.File("scuser.dic").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_size, kEightTerabytes);
  EXPECT_FALSE(run.folder.Holds("scuser.di$"));
}

// AddressSanitizer's red zones and shadow memory about double what each block takes.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMeasuredPerHeld = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr long kMeasuredPerHeld = 2;
#else
constexpr long kMeasuredPerHeld = 1;
#endif
#else
constexpr long kMeasuredPerHeld = 1;
#endif

// Distinct words of the letters the check matches, from the number.
std::string LexiconWord(std::size_t n) {
  std::string word;
  for (int i = 0; i < 6; ++i, n /= 26) word += static_cast<char>('a' + n % 26);
  return word;
}

// The list of a few gigabytes that brought the out-of-memory killer: the lexicon takes what
// its budget holds and no more. Measured in a child, whose peak is its own.
TEST(EndlessLists, TheSuggestersLexiconStaysWithinItsBudget) {
  constexpr long kBudgetKilobytes = 64 * 1024;
  const pid_t child = fork();
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    SuggestionLexicon lexicon;
    for (std::size_t n = 0; n < 3 * SuggestionLexicon::kMostWords; ++n) {
      lexicon.AddLine(LexiconWord(n));
    }
    lexicon.Finish();
    getrusage(RUSAGE_SELF, &after);
    const long grown = after.ru_maxrss - before.ru_maxrss;
    std::printf("lexicon of %zu words: peak grew by %ld KB\n", lexicon.size(), grown);
    std::fflush(stdout);
    const bool withinBudget = grown < kBudgetKilobytes * kMeasuredPerHeld;
    _exit(lexicon.size() == SuggestionLexicon::kMostWords && withinBudget ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// S on a list of 600 MB (its first 3 million words written, the rest a hole): the peak
// memory of the whole command stays within the budget. Measured in a child, whose peak is its
// own.
TEST(EndlessLists, SuggestionsFromAListOf600MbStayWithinTheBudget) {
  constexpr long kBudgetKilobytes = 64 * 1024;
  EditorRun run;
  {
    std::string words;
    for (std::size_t n = 0; n < 6 * SuggestionLexicon::kMostWords; ++n) {
      words += LexiconWord(n) + "\r\n";
    }
    run.folder.Write("scspell.DIC", words);
  }
  ASSERT_EQ(truncate(run.folder.File("scspell.DIC").c_str(), off_t{600} << 20), 0);
  StartAfterCheck(run, {"teh"}, {"Teh cat."});
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    run.Continue(KeyScript().Key(scan::kAltX).Char('s'));
    getrusage(RUSAGE_SELF, &after);
    const long grown = after.ru_maxrss - before.ru_maxrss;
    const bool listed = run.state.toolkit.windowDepth() == 5;  // the suggestions are up
    std::printf("S on a 600 MB list: peak grew by %ld KB\n", grown);
    std::fflush(stdout);
    _exit(listed && grown < kBudgetKilobytes * kMeasuredPerHeld ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace scrivo
