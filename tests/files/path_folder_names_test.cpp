// The case-blind lookup along PATH: the real name of an entry whatever its case, each folder
// read once per run and read again only when it changed.

#include "files/path_folder_names.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

struct CaseBlindCase {
  std::vector<std::string> entries;
  std::string asked;
  std::string found;
};

TEST(PathFolderNames, FindsTheRealNameWhateverItsCase) {
  const std::vector<CaseBlindCase> cases = {
      {{"define.scv"}, "DEFINE.SCV", "define.scv"},
      {{"DeFine.Scv", "other.txt"}, "define.scv", "DeFine.Scv"},
      {{"scspell.dic", "SCSPELL.DIC"}, "scspell.DIC", "SCSPELL.DIC"},  // first in byte order
      {{"define.sc"}, "define.scv", ""},
      {{"xdefine.scv"}, "define.scv", ""},
      {{}, "define.scv", ""},
      {{"a-long-name.words"}, "A-LONG-NAME.WORDS", "a-long-name.words"},  // past 12 characters
  };
  for (const CaseBlindCase& test : cases) {
    testing::TempFolder folder;
    for (const std::string& entry : test.entries) folder.Write(entry, "x");
    PathFolderNames names;
    EXPECT_EQ(names.FindCaseBlind(folder.path(), test.asked), test.found) << test.asked;
  }
}

TEST(PathFolderNames, AMissingFolderFindsNothing) {
  PathFolderNames names;
  EXPECT_EQ(names.FindCaseBlind("/nonexistent-scrivo-folder", "define.scv"), "");
}

// Sets the folder's change time a second on, as a later change does on a coarse clock.
void MarkChanged(const std::string& folder) {
  struct stat facts;
  ASSERT_EQ(stat(folder.c_str(), &facts), 0);
  timespec times[2] = {facts.st_atim, facts.st_mtim};
  times[1].tv_sec += 1;
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

TEST(PathFolderNames, ReadsAFolderOnceUntilItChanges) {
  testing::TempFolder folder;
  folder.Write("Scuser.Dic", "x");
  PathFolderNames names;
  EXPECT_EQ(names.FindCaseBlind(folder.path(), "define.scv"), "");
  EXPECT_EQ(names.FindCaseBlind(folder.path(), "scuser.dic"), "Scuser.Dic");
  EXPECT_EQ(names.FindCaseBlind(folder.path(), "SCVSORT.COM"), "");
  EXPECT_EQ(names.readings(), 1);

  folder.Write("Define.Scv", "x");
  MarkChanged(folder.path());
  EXPECT_EQ(names.FindCaseBlind(folder.path(), "define.scv"), "Define.Scv");
  EXPECT_EQ(names.readings(), 2);
}

}  // namespace
}  // namespace scrivo
