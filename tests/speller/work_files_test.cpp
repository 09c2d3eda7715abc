// The speller's work files in a folder that someone else prepared: a planted link is removed
// and never written or read through, a file that is read-only or another user's stops the
// command with its message while the editor goes on, a device never holds the run, and two
// editors updating one user dictionary at once both keep their words.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "speller/spelling_results.h"
#include "speller/spell_check.h"
#include "files/folder_lock.h"
#include "speller_run.h"

namespace scrivo {
namespace {

using testing::EditorRun;
using testing::NumberWord;
using testing::StartWith;
using testing::TempFolder;
using testing::WordList;

const std::vector<std::string> kFoxText{"The quick brwn fox jumps ovr", "the lazy dog."};
const std::vector<std::string> kFoxWords{"dog", "fox", "jumps", "lazy", "quick", "the"};
const std::string kSecret = "private words\r\nof someone\r\n";
constexpr uid_t kOtherUser = 65534;  // nobody

bool IsLink(const std::string& path) {
  struct stat facts;
  return lstat(path.c_str(), &facts) == 0 && S_ISLNK(facts.st_mode);
}

void PlantLink(const EditorRun& run, const std::string& name, const std::string& target) {
  ASSERT_EQ(symlink(target.c_str(), run.folder.File(name).c_str()), 0) << name;
}

// Gives the file to another user; false where the test may not (not run as root).
bool GiveToOtherUser(const std::string& path) {
  return geteuid() == 0 && chown(path.c_str(), kOtherUser, kOtherUser) == 0;
}

void StartFox(EditorRun& run) {
  StartWith(run, kFoxText);
  run.folder.Write("scspell.DIC", WordList(kFoxWords));
  run.state.currentFileName = "LETTER.SCV";
}

// A started editor whose last run left these words on the list.
void StartChecked(EditorRun& run, const std::vector<std::string>& words) {
  StartWith(run, {"text"});
  for (std::size_t i = 0; i < words.size(); ++i) Spelling(run.state).possibleErrors[i + 1] = words[i];
  Spelling(run.state).possibleErrorCount = static_cast<int>(words.size());
  Spelling(run.state).spellChecked = true;
}

void PressUpdate(EditorRun& run) {
  run.Continue(KeyScript().Key(scan::kAltX).Char('u').Char('Y'));
}

struct PlantedLinkCase {
  const char* workFile;
  bool withUserDictionary;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const PlantedLinkCase& c, std::ostream* out) {
  *out << c.workFile << (c.withUserDictionary ? ", two passes" : ", one pass");
}

class SpellCheckPlantedLinks : public ::testing::TestWithParam<PlantedLinkCase> {};

// Before, Alt/Q wrote the document or its misspelt words into the file the link pointed to.
TEST_P(SpellCheckPlantedLinks, TheLinkIsRemovedAndItsTargetUntouched) {
  EditorRun run;
  TempFolder elsewhere;
  elsewhere.Write("victim.txt", kSecret);
  StartFox(run);
  if (GetParam().withUserDictionary) run.folder.Write("scuser.dic", WordList({"ovr"}));
  PlantLink(run, GetParam().workFile, elsewhere.File("victim.txt"));

  EXPECT_NO_THROW(run.Continue(KeyScript().Key(scan::kAltQ)));
  EXPECT_EQ(elsewhere.Read("victim.txt"), kSecret);
  EXPECT_TRUE(Spelling(run.state).spellChecked);
  const int expected = GetParam().withUserDictionary ? 1 : 2;  // brwn (and ovr)
  EXPECT_EQ(Spelling(run.state).possibleErrorCount, expected);
  EXPECT_EQ(Spelling(run.state).possibleErrors[1].str(), "brwn");
  EXPECT_FALSE(IsLink(run.folder.File(GetParam().workFile)));
  EXPECT_FALSE(run.folder.Holds("scvtemp.spl"));
  EXPECT_FALSE(run.folder.Holds("scvtemp.mis"));
}

INSTANTIATE_TEST_SUITE_P(
    WorkFiles, SpellCheckPlantedLinks,
    ::testing::Values(PlantedLinkCase{"scvtemp.spl", false}, PlantedLinkCase{"scvtemp.mis", false},
                      PlantedLinkCase{"scvtemp.mis", true}, PlantedLinkCase{"SCVTEMP.MIS", true}),
    [](const auto& info) {
      std::string name = info.param.workFile;
      for (char& c : name) c = c == '.' ? '_' : c;
      return name + (info.param.withUserDictionary ? "_TwoPasses" : "_OnePass");
    });

// Before, a read-only scvtemp.mis ended the editor with run-time error 5, and one of another
// user's was written over by root.
TEST(SpellCheckWorkFiles, AResultFileThatIsNotFreeStopsTheRunWithItsMessage) {
  struct Case {
    const char* name;
    std::function<bool(const EditorRun&)> prepare;  // false: cannot be made here
  } cases[] = {
      {"read-only",
       [](const EditorRun& run) {
         run.folder.SetMode("scvtemp.mis", 0444);
         return true;
       }},
      {"another user's",
       [](const EditorRun& run) { return GiveToOtherUser(run.folder.File("scvtemp.mis")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRun shown, goesOn;
    bool prepared = true;
    for (EditorRun* run : {&shown, &goesOn}) {
      StartFox(*run);
      run->folder.Write("scvtemp.mis", kSecret);
      prepared = prepared && c.prepare(*run);
    }
    if (!prepared) {
      std::cout << "skipped (needs root): " << c.name << "\n";
      continue;
    }
    EXPECT_NO_THROW(shown.Continue(KeyScript().Key(scan::kAltQ)));
    EXPECT_EQ(shown.Text(12, 9, 50), " Sorry, I cannot write the work file SCVTEMP.MIS. ");
    EXPECT_EQ(shown.Text(12, 11, 18), " refused it (DOS e");
    EXPECT_EQ(Spelling(shown.state).spellStatus, SpellStatus::kAbandoned);
    EXPECT_GE(shown.machine.BeepCount(), 1);

    // A key closes the popup; the editor goes on with the user's name and the file as it was.
    EXPECT_NO_THROW(goesOn.Continue(KeyScript().Key(scan::kAltQ).Char(' ').Char('x')));
    EXPECT_EQ(goesOn.state.toolkit.windowDepth(), 3);
    EXPECT_FALSE(Spelling(goesOn.state).spellChecked);
    EXPECT_EQ(goesOn.state.currentFileName.str(), "LETTER.SCV");
    EXPECT_EQ(goesOn.state.line(1).str(), "xhe quick brwn fox jumps ovr");
    EXPECT_EQ(goesOn.folder.Read("scvtemp.mis"), kSecret);
    EXPECT_FALSE(goesOn.folder.Holds("scvtemp.spl"));
  }
}

// Before, "scvtemp.spl" of another user was written over, and a read-only one ended the run
// with the save's message only after writing it anyway through a link.
TEST(SpellCheckWorkFiles, ADocumentWorkFileOfAnotherUserIsLeftAlone) {
  EditorRun run;
  StartFox(run);
  run.folder.Write("scvtemp.spl", kSecret);
  if (!GiveToOtherUser(run.folder.File("scvtemp.spl"))) GTEST_SKIP() << "needs root";
  EXPECT_NO_THROW(run.Continue(KeyScript().Key(scan::kAltQ).Char(' ')));
  EXPECT_EQ(Spelling(run.state).spellStatus, SpellStatus::kAbandoned);
  EXPECT_EQ(run.folder.Read("scvtemp.spl"), kSecret);
  EXPECT_EQ(run.state.toolkit.windowDepth(), 3);
}

// Runs `body` in a child process and tells whether it ended, with exit code 0, within the
// time: a run that spins on a device would otherwise hold the whole test.
::testing::AssertionResult EndsWithin(std::chrono::seconds limit, const std::function<bool()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) _exit(body() ? 0 : 1);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return ::testing::AssertionFailure() << "still running after " << limit.count() << " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ended with status " << status;
}

// Before, a word list or work file linked to /dev/zero kept the run reading forever.
TEST(SpellCheckWorkFiles, AWordListOrWorkFileLinkedToADeviceNeverHoldsTheRun) {
  struct Case {
    const char* name;
    const char* linked;
    bool userDictionary;
  } cases[] = {
      {"main word list", "scspell.DIC", false},
      {"user word list", "scuser.dic", false},
      {"result file", "scvtemp.mis", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRun run;
    StartFox(run);
    if (std::string(c.linked) == "scspell.DIC") std::filesystem::remove(run.folder.File(c.linked));
    if (c.userDictionary) run.folder.Write("scuser.dic", WordList({"ovr"}));
    PlantLink(run, c.linked, "/dev/zero");
    EXPECT_TRUE(EndsWithin(std::chrono::seconds(10), [&] {
      try {
        run.Continue(KeyScript().Key(scan::kAltQ).Char(' '));
      } catch (...) {
        return false;
      }
      return run.state.toolkit.windowDepth() >= 3;
    }));
  }
}

// Before, U wrote the list into the file a planted "scuser.upd" pointed to, and merged the
// lines of the file a planted "scuser.di$" pointed to into the world-readable dictionary.
TEST(UserDictionaryWorkFiles, PlantedLinksAreRemovedNeverWrittenNorRead) {
  for (const char* workFile : {"scuser.upd", "scuser.di$"}) {
    SCOPED_TRACE(workFile);
    EditorRun run;
    TempFolder elsewhere;
    elsewhere.Write("private.txt", kSecret);
    run.folder.Write("scuser.dic", "apple\r\n");
    PlantLink(run, workFile, elsewhere.File("private.txt"));
    StartChecked(run, {"kiwi"});
    EXPECT_NO_THROW(PressUpdate(run));
    EXPECT_EQ(run.folder.Read("scuser.dic"), "apple\r\nkiwi\r\n");
    EXPECT_EQ(elsewhere.Read("private.txt"), kSecret);
    EXPECT_EQ(testing::FolderNamesOf(run.folder.path()), std::set<std::string>{"scuser.dic"});
  }
}

// Before, a leftover backup of another user was merged into the user's dictionary.
TEST(UserDictionaryWorkFiles, ALeftoverBackupOfAnotherUserIsNotMerged) {
  EditorRun run;
  run.folder.Write("scuser.dic", "apple\r\n");
  run.folder.Write("scuser.di$", "planted\r\n");
  if (!GiveToOtherUser(run.folder.File("scuser.di$"))) GTEST_SKIP() << "needs root";
  StartChecked(run, {"kiwi"});
  EXPECT_NO_THROW(PressUpdate(run));
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage("scuser.di$", 5));
  EXPECT_EQ(run.folder.Read("scuser.dic"), "apple\r\n");
  EXPECT_EQ(run.folder.Read("scuser.di$"), "planted\r\n");
}

// Before, U replaced a read-only dictionary, which F2 would have refused to write.
TEST(UserDictionaryWorkFiles, AReadOnlyDictionaryIsRefusedAsASaveRefusesIt) {
  EditorRun run;
  run.folder.Write("scuser.dic", "apple\r\n");
  run.folder.SetMode("scuser.dic", 0444);
  StartChecked(run, {"kiwi"});
  EXPECT_NO_THROW(PressUpdate(run));
  EXPECT_EQ(run.Text(18, 11, 35), ">>SCUSER.DIC<< IS A READ ONLY FILE!");
  EXPECT_EQ(run.Text(18, 12, 26), "           UPDATE ABORTED!");
  EXPECT_GE(run.machine.BeepCount(), 1);
  EXPECT_EQ(run.folder.Read("scuser.dic"), "apple\r\n");
  struct stat facts;
  ASSERT_EQ(stat(run.folder.File("scuser.dic").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0444u);
  EXPECT_EQ(testing::FolderNamesOf(run.folder.path()), std::set<std::string>{"scuser.dic"});
}

// The wait for another update has a way out: Esc ends the update with the dictionary as it
// was.
TEST(UserDictionaryWorkFiles, EscStopsTheWaitForAnotherUpdate) {
  EditorRun run;
  run.folder.Write("scuser.dic", "apple\r\n");
  StartChecked(run, {"kiwi"});
  FolderLock other;  // another update, as far as the editor can tell
  ASSERT_EQ(other.TryLock({run.folder.path()}), FolderLock::Outcome::kLocked);
  EXPECT_NO_THROW(run.Continue(KeyScript().Key(scan::kAltX).Char('u').Char('Y').Char(27)));
  EXPECT_EQ(testing::UpdatePopupMessage(run), testing::LockedFileMessage("scuser.dic", 33));
  EXPECT_EQ(run.folder.Read("scuser.dic"), "apple\r\n");
  EXPECT_EQ(testing::FolderNamesOf(run.folder.path()), std::set<std::string>{"scuser.dic"});
}

// Two editors that update the same dictionary at once, released together: before, the one
// that put its dictionary in place last threw the other's words away, every time.
TEST(UserDictionaryWorkFiles, TwoUpdatesAtOnceKeepTheWordsOfBoth) {
  std::vector<std::string> words;
  for (int n = 1; n <= 100000; ++n) words.push_back(NumberWord(n, 'm'));
  std::sort(words.begin(), words.end());
  const std::string old = WordList(words);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempFolder shared;
    shared.Write("scuser.dic", old);
    // Each editor finds the dictionary along PATH, and works in a current folder of its own.
    EditorRun first({}, {{"PATH", shared.path()}}), second({}, {{"PATH", shared.path()}});
    StartChecked(first, {"aardvark", "zebra"});
    StartChecked(second, {"abacus", "zulu"});
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (EditorRun* run : {&first, &second}) {
      const pid_t child = fork();
      if (child == 0) {
        close(go[1]);
        char byte;
        [[maybe_unused]] ssize_t got = read(go[0], &byte, 1);  // ends when the pipe closes
        try {
          PressUpdate(*run);
        } catch (...) {
          _exit(2);
        }
        _exit(0);
      }
      children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // both start now
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string merged = shared.Read("scuser.dic");
    for (const char* word : {"aardvark", "abacus", "zebra", "zulu"}) {
      EXPECT_NE(merged.find(std::string(word) + "\r\n"), std::string::npos) << word;
    }
    EXPECT_EQ(merged.size(), old.size() + 10 + 8 + 7 + 6);
    EXPECT_EQ(testing::FolderNamesOf(shared.path()), std::set<std::string>{"scuser.dic"});
  }
}

}  // namespace
}  // namespace scrivo
