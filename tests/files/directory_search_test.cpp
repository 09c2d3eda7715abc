/*
 * Checks how the files of a real folder appear under DOS names of eight and three characters, and
 * how those names lead back to the files. Aliases and patterns are first tested by themselves; the
 * rest goes through DosFiles, where a search fills a SearchRecord and Resolve turns the name in it
 * into a path again. Each test builds its own temporary folder and searches it afterwards. Lists
 * of several found names are sorted before they are compared, so no test depends on the order in
 * which the folder gives them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "files/directory_listing.h"
#include "files/dos_files.h"
#include "../support/temp_folder.h"

namespace scrivo {
namespace {

// A valid name is listed as itself in capitals, any other under a name that differs from that. The
// invalid ones each break one rule: nothing before the dot, nine characters, an extension of four,
// two dots, a dot at the end, a blank, a plus sign, and bytes outside ASCII.
TEST(ShortNames, OnlyEightDotThreeNamesOfDosCharactersAreListedUnderThemselves) {
  testing::TempFolder folder;
  const std::vector<std::string> valid = {"A",         "README", "ABCDEFGH.XYZ",
                                          "a.b",       "scuser.di$", "X-1_(2).~"};
  const std::vector<std::string> invalid = {".profile", "ABCDEFGHI", "A.WXYZ", "A.B.C",
                                            "name.",    "my file",   "a+b",    "caf\xC3\xA9"};
  for (const auto* names : {&valid, &invalid}) {
    for (const std::string& name : *names) folder.Write(name, "");
  }
  const std::vector<ListedEntry> listed = ListWithShortNames(folder.path(), NameSpelling::kBytes);
  // Names that don't fit must still be listed, ".profile" among them. Without this check a dropped
  // entry would simply be skipped by the loop.
  ASSERT_EQ(listed.size(), valid.size() + invalid.size());
  for (const ListedEntry& entry : listed) {
    const bool isValid =
        std::find(valid.begin(), valid.end(), entry.posixName) != valid.end();
    std::string upper = entry.posixName;
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which the last invalid name would give where char is signed.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Compares two truths, so it fails both when a valid name is changed and when an invalid one
    // is kept.
    EXPECT_EQ(entry.shortName == upper, isValid) << entry.posixName << " " << entry.shortName;
  }
}

// Name and extension are compared as fields of 8 and 3 filled up with blanks. So "*.*" takes
// README, whose extension is all blanks, while "*" has a blank extension itself and refuses
// README.TXT. "A?C.*" refuses AC.D because its third character, C, meets a blank.
TEST(ShortNames, PatternsMatchNameAndExtensionSeparately) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"LETTER.SCV", "*.SCV", true},  {"LETTER.SCV", "*.scv", true},
      {"LETTER.SCVX", "*.SCV", true},  // the pattern's fields are cut to 8 and 3 as well
      {"LETTER.TXT", "*.SCV", false}, {"README", "*.*", true},
      {"README", "*", true},          {"README.TXT", "*", false},
      {"ABC.D", "A?C.*", true},       {"AC.D", "A?C.*", false},
      {"A.TXT", "A?.TXT", true},  // "?" also matches the blank that pads a field
      {"AB.TXT", "A*B.TXT", true},    // "*" fills its field, the rest of the field is ignored
      {"LETTER.SCV", "LETTER.SCV", true}, {"LETTER.SCV", "LETTERS.SCV", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
  }
}

// Gives each test an empty folder and a DosFiles working in it.
class DirectorySearchTest : public ::testing::Test {
 protected:
  // Every name the search gives for the pattern and mask; `firstCode` gets FindFirst's code.
  std::vector<std::string> Search(std::string_view pattern, std::uint8_t mask,
                                  int* firstCode = nullptr) {
    std::vector<std::string> names;
    SearchRecord record;
    int code = files.FindFirst(pattern, mask, record);
    if (firstCode != nullptr) *firstCode = code;
    while (code == 0) {
      // The name is copied out before FindNext, which uses the same record for the next entry.
      names.push_back(record.name);
      code = files.FindNext(record);
    }
    // A search that found something must end with "no more files". One that found nothing may have
    // failed for another reason, which the caller gets through `firstCode`.
    if (!names.empty()) {
      EXPECT_EQ(code, dos_error::kNoMoreFiles);
    }
    return names;
  }

  // Must stay above `files`: members are initialized in the order they are declared, and `files`
  // takes its path from this one.
  testing::TempFolder folder;
  DosFiles files{folder.path(), [](int) {}};
};

// "a.txt" and "A.TXT" need a file system that tells case apart. The one already in capitals keeps
// its name and the other becomes A~1.TXT. Since LONGFI~1.SCV really exists, the two long names get
// 2 and 3. "my file.text" loses its blank and the last letter of its extension.
TEST_F(DirectorySearchTest, NamesThatAreNotShortGetUniqueAliasesThatLeadBack) {
  folder.Write("LongFileName.scv", "1");
  folder.Write("LongFileNames.scv", "22");
  folder.Write("a.txt", "");
  folder.Write("A.TXT", "");
  folder.Write("my file.text", "");
  folder.Write("LONGFI~1.SCV", "a real file keeps its name");
  std::vector<std::string> expected{"A.TXT", "A~1.TXT", "LONGFI~1.SCV", "LONGFI~2.SCV",
                                    "LONGFI~3.SCV", "MYFILE~1.TEX"};
  std::vector<std::string> names = Search("*.*", file_attribute::kReadOnly);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);

  // Each alias names the file it was shown for.
  SearchRecord record;
  for (int code = files.FindFirst("*.*", 0, record); code == 0; code = files.FindNext(record)) {
    EXPECT_EQ(files.Resolve(record.name), record.posixPath) << record.name;
  }
  EXPECT_EQ(files.Resolve("a~1.txt"), folder / "a.txt");
}

// The stem gets shorter as the number grows, so that both fill eight characters: LETTER~9,
// LETTE~10, LETT~100. One real name of each length blocks a number.
TEST_F(DirectorySearchTest, ManyNamesOfOneStemAreNumberedInTurnAroundTheRealNames) {
  // Real names that an alias of the stem would have taken.
  const std::vector<std::string> real{"LETTER~5.SCV", "LETTE~12.SCV", "LETT~100.SCV"};
  for (const std::string& name : real) folder.Write(name, "");
  std::vector<std::string> longNames;
  for (int n = 1; n <= 150; ++n) longNames.push_back("Letter number " + std::to_string(n) + ".scv");
  // Aliases are given in byte order, not in the order of the numbers: "1.scv" is followed by
  // "10.scv" and "100.scv".
  std::sort(longNames.begin(), longNames.end());
  for (const std::string& name : longNames) folder.Write(name, "");

  // Each long name, in byte order, takes the lowest number whose alias is free.
  std::vector<std::string> expected = real;
  // `expected` is both the result and the list of names already taken. It starts with the real
  // names, so the loop passes over 5, 12 and 100.
  for (std::size_t k = 0; k < longNames.size(); ++k) {
    for (int number = 1;; ++number) {
      std::string tail = "~" + std::to_string(number);
      std::string alias = std::string("LETTERNU").substr(0, 8 - tail.size()) + tail + ".SCV";
      if (std::find(expected.begin(), expected.end(), alias) != expected.end()) continue;
      expected.push_back(alias);
      break;
    }
  }
  std::vector<std::string> names = Search("*.SCV", 0);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // Numbers 1 to 4 go to the names at index 0 to 3 and 5 is taken, so 6 belongs to index 4. Below
  // 101 three numbers are taken, which leaves 97 for index 0 to 96.
  EXPECT_EQ(files.Resolve("LETTER~6.SCV"), folder / longNames[4]);
  EXPECT_EQ(files.Resolve("LETT~101.SCV"), folder / longNames[97]);
}

TEST_F(DirectorySearchTest, APinnedNameStandsForItsFileWhileThePinLives) {
  folder.Write("Letter to Alice.scv", "");
  folder.Write("Letter to Bob.scv", "");
  folder.MakeFolder("docs");
  {
    // By itself the alias means Alice, who comes first in byte order. The pin points it at Bob, so
    // the results can be told apart.
    PinnedName pin(files, "LETTER~1.SCV", folder / "Letter to Bob.scv");
    EXPECT_EQ(files.Resolve("LETTER~1.SCV"), folder / "Letter to Bob.scv");
    // Only the name as written: another spelling is worked out from the folder.
    EXPECT_EQ(files.Resolve("letter~1.scv"), folder / "Letter to Alice.scv");
    {
      // A later pin on the same name hides the earlier one until its block ends. Its target need
      // not exist: Resolve still gives the path, and only access to the file reports it missing.
      PinnedName inner(files, "LETTER~1.SCV", folder / "docs/gone.scv");
      EXPECT_EQ(files.Resolve("LETTER~1.SCV"), folder / "docs/gone.scv");
      std::uint8_t attributes = 0;
      EXPECT_EQ(files.GetFileAttributes("LETTER~1.SCV", attributes), dos_error::kFileNotFound);
    }
    EXPECT_EQ(files.Resolve("LETTER~1.SCV"), folder / "Letter to Bob.scv");
    // Here the folder itself is missing, and Resolve already fails.
    PinnedName lost(files, "LOST.SCV", folder / "no-such-folder/lost.scv");
    std::string path;
    EXPECT_EQ(files.Resolve("LOST.SCV", path), dos_error::kPathNotFound);
  }
  EXPECT_EQ(files.Resolve("LETTER~1.SCV"), folder / "Letter to Alice.scv");
}

TEST_F(DirectorySearchTest, FindsFilesWithSizesAndTheirRealPaths) {
  folder.Write("letter.scv", "12345");
  folder.Write("NOTE.SCV", "");
  folder.Write("other.txt", "");
  std::vector<std::string> names = Search("*.SCV", 0);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"LETTER.SCV", "NOTE.SCV"}));

  SearchRecord record;
  // Found in any spelling. The record gives the DOS name in capitals, but the path keeps the
  // file's real spelling.
  ASSERT_EQ(files.FindFirst("Letter.Scv", 0, record), 0);
  EXPECT_EQ(record.name, "LETTER.SCV");
  EXPECT_EQ(record.size, 5);
  EXPECT_EQ(record.posixPath, folder / "letter.scv");
  EXPECT_EQ(record.attribute, 0);
}

// Folders and hidden entries appear only when their bit is in the mask, while the read-only file
// is found with each mask, even 0. A leading dot is what makes an entry hidden, and the mode 0444,
// without write permission, what makes it read-only.
TEST_F(DirectorySearchTest, TheMaskDecidesWhetherFoldersAndHiddenEntriesAreFound) {
  folder.Write("plain.txt", "");
  folder.Write("locked.txt", "");
  folder.SetMode("locked.txt", 0444);
  folder.Write(".hidden", "");
  folder.MakeFolder("docs");
  struct Case {
    std::uint8_t mask;
    std::vector<std::string> names;
  } cases[] = {
      {file_attribute::kReadOnly, {"LOCKED.TXT", "PLAIN.TXT"}},
      {file_attribute::kDirectory, {"DOCS", "LOCKED.TXT", "PLAIN.TXT"}},
      {file_attribute::kHidden, {"HIDDEN~1", "LOCKED.TXT", "PLAIN.TXT"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = Search("*.*", c.mask);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << int(c.mask);
  }
  SearchRecord record;
  ASSERT_EQ(files.FindFirst("locked.txt", 0, record), 0);
  EXPECT_EQ(record.attribute, file_attribute::kReadOnly);
  ASSERT_EQ(files.FindFirst("docs", file_attribute::kDirectory, record), 0);
  EXPECT_EQ(record.attribute, file_attribute::kDirectory);
}

// The folder part ignores case and may follow a drive letter, with slashes and backslashes mixed.
// With mask 0 a folder is no result, so the search of the top folder finds nothing.
TEST_F(DirectorySearchTest, PatternsMayNameAFolderAndEndWithTheirOwnCodes) {
  folder.MakeFolder("Sub");
  folder.Write("Sub/inner.dat", "");
  EXPECT_EQ(Search("SUB\\*.*", 0), std::vector<std::string>{"INNER.DAT"});
  EXPECT_EQ(Search("C:" + folder.path() + "/sub\\*.DAT", 0),
            std::vector<std::string>{"INNER.DAT"});
  EXPECT_EQ(Search("c:*.*", 0), std::vector<std::string>{});  // only the folder Sub is here

  // A pattern with wildcards that matches nothing reports "no more files", a plain name "file not
  // found". A missing folder, a file used as a folder and a drive other than C: all count as "path
  // not found".
  struct Case {
    std::string pattern;
    int code;
  } cases[] = {
      {"*.XYZ", dos_error::kNoMoreFiles},
      {"missing.txt", dos_error::kFileNotFound},
      {"nosuch\\*.*", dos_error::kPathNotFound},
      {"sub\\inner.dat\\*.*", dos_error::kPathNotFound},
      {"D:*.*", dos_error::kPathNotFound},
  };
  for (const Case& c : cases) {
    int code = 0;
    EXPECT_TRUE(Search(c.pattern, 0, &code).empty()) << c.pattern;
    EXPECT_EQ(code, c.code) << c.pattern;
  }
}

}  // namespace
}  // namespace scrivo
