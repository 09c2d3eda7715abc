// The case-blind lookup remembered between runs: a later run that finds its folder as it was
// reads it no more; a folder that changed, one that changed a moment ago, and a memory file
// that is damaged or cannot be written all leave the lookup as it is without the memory.

#include "files/folder_name_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "../support/temp_folder.h"
#include "files/path_folder_names.h"

namespace scrivo {
namespace {

// Puts the folder's change time `seconds` into the past, as for a folder that has settled.
void Age(const std::string& folder, int seconds) {
  timespec times[2]{};
  clock_gettime(CLOCK_REALTIME, &times[1]);
  times[1].tv_sec -= seconds;
  times[0] = times[1];
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

// A folder's change time cannot be set back: a run that is to remember a folder changed a
// moment ago takes it as settled at once.
struct OneRun {
  explicit OneRun(const std::string& memoryFile, bool settledAtOnce = false) {
    names.UseMemoryFile(memoryFile);
    if (settledAtOnce) names.SetMemorySettlingTime(std::chrono::seconds(0));
  }
  // One run's look-up, kept for the next run as FindOnPath keeps it.
  std::string Find(const std::string& folder, const std::string& name) {
    std::string found = names.FindCaseBlind(folder, name);
    names.SaveMemory();
    return found;
  }
  PathFolderNames names;
};

class FolderNameMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path.Write("Scuser.Dic", "x");
    Age(path.path(), 60);
  }
  std::string MemoryFile() const { return cache.File("scrivo/path-names"); }

  testing::TempFolder path, cache;
};

TEST_F(FolderNameMemoryTest, ALaterRunTakesTheAnswersWithoutReadingTheFolder) {
  OneRun first(MemoryFile(), true);
  EXPECT_EQ(first.Find(path.path(), "define.scv"), "");
  EXPECT_EQ(first.Find(path.path(), "SCUSER.DIC"), "Scuser.Dic");
  EXPECT_EQ(first.names.readings(), 1);

  OneRun second(MemoryFile());
  EXPECT_EQ(second.Find(path.path(), "DEFINE.SCV"), "");
  EXPECT_EQ(second.Find(path.path(), "scuser.dic"), "Scuser.Dic");
  EXPECT_EQ(second.names.readings(), 0);
  struct stat facts;
  ASSERT_EQ(stat(MemoryFile().c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 0777, 0600u);
}

TEST_F(FolderNameMemoryTest, AFolderThatChangedIsReadAgain) {
  OneRun(MemoryFile()).Find(path.path(), "define.scv");
  path.Write("DeFine.scv", "x");
  Age(path.path(), 30);
  OneRun later(MemoryFile());
  EXPECT_EQ(later.Find(path.path(), "define.scv"), "DeFine.scv");
  EXPECT_EQ(later.names.readings(), 1);
}

// Before, a file added by tar, rsync -a or cp -a, which set the folder's modification time
// back, stayed unseen ("Unable to locate the scspell.DIC") until the memory was removed.
TEST_F(FolderNameMemoryTest, AFolderWhoseModificationTimeWasSetBackIsReadAgain) {
  OneRun first(MemoryFile(), true);
  EXPECT_EQ(first.Find(path.path(), "scspell.dic"), "");
  OneRun remembered(MemoryFile());
  EXPECT_EQ(remembered.Find(path.path(), "scspell.dic"), "");
  ASSERT_EQ(remembered.names.readings(), 0);

  struct stat before;
  ASSERT_EQ(stat(path.path().c_str(), &before), 0);
  path.Write("ScSpell.DIC", "x");
  // Setting the time back moves the change time on, at the file system's grain: again until
  // it has moved, so that the times remembered and the folder's differ only in it.
  const timespec times[2]{before.st_atim, before.st_mtim};
  struct stat after;
  for (int tries = 0; tries < 300; ++tries) {
    ASSERT_EQ(utimensat(AT_FDCWD, path.path().c_str(), times, 0), 0);
    ASSERT_EQ(stat(path.path().c_str(), &after), 0);
    if (!SameTime(after.st_ctim, before.st_ctim)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(SameTime(after.st_mtim, before.st_mtim));
  ASSERT_FALSE(SameTime(after.st_ctim, before.st_ctim));

  OneRun later(MemoryFile());
  EXPECT_EQ(later.Find(path.path(), "scspell.dic"), "ScSpell.DIC");
  EXPECT_EQ(later.names.readings(), 1);
}

TEST_F(FolderNameMemoryTest, AFolderChangedAMomentAgoIsNotRemembered) {
  Age(path.path(), 0);
  OneRun(MemoryFile()).Find(path.path(), "define.scv");
  OneRun later(MemoryFile());
  EXPECT_EQ(later.Find(path.path(), "define.scv"), "");
  EXPECT_EQ(later.names.readings(), 1);
}

TEST_F(FolderNameMemoryTest, ADamagedMemoryIsNeverBelieved) {
  struct stat facts;
  ASSERT_EQ(stat(path.path().c_str(), &facts), 0);
  const std::string oldFolder = std::to_string(facts.st_dev) + " " +
                                std::to_string(facts.st_ino) + " " +
                                std::to_string(facts.st_mtim.tv_sec) + " " +
                                std::to_string(facts.st_mtim.tv_nsec) + " ";
  const std::string folder = oldFolder + std::to_string(facts.st_ctim.tv_sec) + " " +
                             std::to_string(facts.st_ctim.tv_nsec) + " ";
  const std::string header = "scrivo path-names 2\n";
  const std::string damaged[] = {
      std::string("\x7F"
                  "ELF\x02\x01\x01\0\0\0",
                  10),
      "scrivo path-names 1\n" + oldFolder + "SCUSER.DIC -\n",  // the format without ctime
      header + oldFolder + "SCUSER.DIC -\n",                   // a line without it
      header + folder + "SCUSER.DIC Other.Name\n",          // not a spelling of the name
      header + folder + "scuser.dic -\n",                   // names are kept in capitals
      header + folder + "SCUSER.DIC -",                     // cut short
      header + "1 2 x 4 SCUSER.DIC -\n" + folder + "SCUSER.DIC",
  };
  cache.MakeFolder("scrivo");
  for (const std::string& bytes : damaged) {
    cache.Write("scrivo/path-names", bytes);
    OneRun run(MemoryFile());
    EXPECT_EQ(run.Find(path.path(), "scuser.dic"), "Scuser.Dic") << bytes;
    EXPECT_EQ(run.names.readings(), 1) << bytes;
  }
}

// A pipe that nobody writes, where the memory should be, would hold the start-up for ever.
TEST_F(FolderNameMemoryTest, APipeUnderTheMemorysNameIsNotWaitedFor) {
  cache.MakeFolder("scrivo");
  ASSERT_EQ(mkfifo(MemoryFile().c_str(), 0600), 0);
  OneRun run(MemoryFile());
  EXPECT_EQ(run.Find(path.path(), "scuser.dic"), "Scuser.Dic");
  EXPECT_EQ(run.names.readings(), 1);
  struct stat facts {};
  ASSERT_EQ(lstat(MemoryFile().c_str(), &facts), 0);
  EXPECT_TRUE(S_ISFIFO(facts.st_mode));  // and it is left as it was
}

TEST_F(FolderNameMemoryTest, AMemoryThatCannotBeWrittenLeavesTheLookUpAsItIs) {
  cache.Write("scrivo", "a file where the folder should be");
  OneRun first(MemoryFile());
  EXPECT_EQ(first.Find(path.path(), "scuser.dic"), "Scuser.Dic");
  OneRun second(MemoryFile());
  EXPECT_EQ(second.Find(path.path(), "scuser.dic"), "Scuser.Dic");
  EXPECT_EQ(second.names.readings(), 1);
}

}  // namespace
}  // namespace scrivo
