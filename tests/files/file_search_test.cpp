/*
 * Checks how FileSearch opens files and looks for them along PATH. FileExists does more than
 * answer: on success the file stays open for reading, in workFile or in the TextFile it was given.
 * FindOnPath only returns a path, made of the folder and the name as it was asked for, or
 * kNotOnPath. The HeadlessMachine supplies the current folder and the variables, so the tests that
 * search PATH bring their own folders for it.
 */
#include "files/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

TEST(FileExists, OnlyForReadableFiles) {
  testing::TempFolder folder;
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  FileSearch search(files, machine.environment());
  folder.Write("letter.scv", "abc\r\n");
  EXPECT_FALSE(search.FileExists(""));
  EXPECT_FALSE(search.FileExists("missing.scv"));
  // The parent folder exists, but a folder is not a readable file.
  EXPECT_FALSE(search.FileExists(".."));
  EXPECT_TRUE(search.FileExists("LETTER.SCV"));
  EXPECT_TRUE(search.workFile().isOpen());
  // The line comes back without its carriage return and line feed.
  EXPECT_EQ(search.workFile().ReadLine(80), "abc");
}

TEST(FileExists, OpensTheFileItIsGivenAndLeavesWorkFileAlone) {
  testing::TempFolder folder;
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  FileSearch search(files, machine.environment());
  folder.Write("letter.scv", "abc\r\n");
  TextFile file(files);
  EXPECT_TRUE(search.FileExists("LETTER.SCV", file));
  EXPECT_FALSE(search.workFile().isOpen());
  EXPECT_EQ(file.ReadLine(80), "abc");
  // The failing call leaves the file closed, although the call before had opened it.
  EXPECT_FALSE(search.FileExists("missing.scv", file));
  EXPECT_FALSE(file.isOpen());
}

TEST(FindOnPath, SearchesPathFoldersInOrderThenTheUserFolder) {
  testing::TempFolder here, first, second, config;
  std::filesystem::create_directories(config.path() + "/scrivo");
  second.Write("scspell.dic", "word\r\n");
  // The second folder ends with a slash, which must not be doubled in the result.
  std::map<std::string, std::string> variables{
      {"PATH", first.path() + ":" + second.path() + "/"}, {"XDG_CONFIG_HOME", config.path()}};
  HeadlessMachine machine(here.path(), {}, variables);
  DosFiles files(machine);
  FileSearch search(files, machine.environment());
  // The result repeats the spelling asked for, though the file on disk is "scspell.dic".
  EXPECT_EQ(search.FindOnPath("scspell.DIC"), second.path() + "/scspell.DIC");
  EXPECT_FALSE(search.workFile().isOpen());
  EXPECT_EQ(search.FindOnPath("define.scv"), std::string(kNotOnPath));
  // Written after the search for it has failed: the miss must not be remembered for the user's
  // folder.
  config.Write("scrivo/define.scv", "\r\n");
  EXPECT_EQ(search.FindOnPath("define.scv"), config.path() + "/scrivo/define.scv");
}

TEST(FindOnPath, FindsAnySpellingAndReadsEachFolderOnceForAllNames) {
  testing::TempFolder here, first, second, third;
  first.Write("DEFINE.SCV", "\r\n");   // capitals: found by a stat
  second.Write("ScUser.Dic", "w\r\n");  // neither: found in the folder's reading
  third.Write("scvsort.com", "");
  std::map<std::string, std::string> variables{
      {"PATH", first.path() + ":" + second.path() + ":" + third.path()}, {"HOME", ""}};
  HeadlessMachine machine(here.path(), {}, variables);
  DosFiles files(machine);
  FileSearch search(files, machine.environment());
  EXPECT_EQ(search.FindOnPath("define.scv"), first.path() + "/define.scv");
  // A stat for the name in capitals was enough, so no folder has been read yet.
  EXPECT_EQ(search.pathFolderNames().readings(), 0);
  EXPECT_EQ(search.FindOnPath("scuser.dic"), second.path() + "/scuser.dic");
  // This name is on disk just as written and needs no reading of the third folder. That comes with
  // the first missing name, and the second one adds none.
  EXPECT_EQ(search.FindOnPath("scvsort.com"), third.path() + "/scvsort.com");
  EXPECT_EQ(search.FindOnPath("missing.dic"), std::string(kNotOnPath));
  EXPECT_EQ(search.FindOnPath("MISSING.DIC"), std::string(kNotOnPath));
  // first and second were read for scuser.dic; the missing names read only third anew.
  EXPECT_EQ(search.pathFolderNames().readings(), 3);
}

}  // namespace
}  // namespace scrivo
