/*
 * Checks the line sorter at two levels. The first tests call the pure steps directly: bytes split
 * into lines, lines ordered by a column, lines joined back into bytes. The later ones hand whole
 * argument lists to RunSorter against real files and compare its exit code, its two text streams,
 * the output bytes and the names left in the folder. Those share a fixture that gives each test a
 * folder of its own and undoes permission changes before deleting it.
 */
#include "line_sorter.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace scvsort {
namespace {

using Lines = std::vector<std::string>;

// Only the CR directly before an LF belongs to the line end, so "cr\r\r\n" keeps its first CR in
// the text. Empty input gives no lines at all, not one empty line.
TEST(SplitLines, OnlyCrLfEndsALineAndALastLineNeedsNoEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo\n", {"one\ntwo\n"}},
      {"one\r\ntwo", {"one", "two"}},
      {"lone\nlf\r\nends\r\n", {"lone\nlf", "ends"}},
      {"\r\n\r\nlast\r\n", {"", "", "last"}},
      {"lone\rcarriage\n", {"lone\rcarriage\n"}},
      {"trailing cr\r", {"trailing cr\r"}},
      {"cr\r\r\n", {"cr\r"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.bytes), c.lines) << c.bytes;
}

// No lines give no bytes, while an empty line still gives a bare CR LF. Splitting "one\r\ntwo" and
// joining it again therefore adds the end that the last line lacked.
TEST(JoinLines, EveryLineEndsInCrLf) {
  EXPECT_EQ(JoinLines({}), "");
  EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// Columns count from 1, so column 3 skips two bytes: "zz3 b" is compared as "3 b", and "vv",
// exactly two bytes long, has nothing left to compare.
TEST(SortByColumn, OrdersByTheTextFromTheColumnShortLinesAsEmptyKeys) {
  Lines lines{"zz3 b", "yy1 c", "x", "ww2 a", "", "vv"};
  SortByColumn(lines, 3, false, false);
  // Keys: "3 b", "1 c", "", "2 a", "", "" - the three empty keys first, in their order.
  EXPECT_EQ(lines, (Lines{"x", "", "vv", "yy1 c", "ww2 a", "zz3 b"}));
  // This starts from the ascending result. The empty keys move to the end as a group but stay in
  // the order "x", "", "vv".
  SortByColumn(lines, 3, true, false);
  EXPECT_EQ(lines, (Lines{"zz3 b", "ww2 a", "yy1 c", "x", "", "vv"}));
}

// Descending can't be the ascending result read backwards: that would give "4 same", "3 same", "1
// same", where 1, 3, 4 is expected.
TEST(SortByColumn, EqualKeysKeepTheirOrderInBothDirections) {
  Lines lines{"1 same", "2 other", "3 same", "4 same", "5 other"};
  SortByColumn(lines, 3, false, false);
  EXPECT_EQ(lines, (Lines{"2 other", "5 other", "1 same", "3 same", "4 same"}));
  SortByColumn(lines, 3, true, false);
  EXPECT_EQ(lines, (Lines{"1 same", "3 same", "4 same", "2 other", "5 other"}));
}

// The byte 0x84 must compare as 132. Taken as a signed char it would be negative and sort ahead of
// "A".
TEST(SortByColumn, ByteOrderUnlessCaseBlindWhichFoldsOnlyAToZ) {
  Lines lines{"b", "B", "a", "_", "A", "\x84", "["};
  SortByColumn(lines, 1, false, false);
  EXPECT_EQ(lines, (Lines{"A", "B", "[", "_", "a", "b", "\x84"}));
  Lines blind{"b", "B", "a", "_", "A", "\x84", "["};
  // Folding has to go to upper case: in lower case "a" is 0x61, and "[" (0x5B) and "_" (0x5F)
  // would come before the letters. "a" precedes "A" here only because it did so in the input.
  SortByColumn(blind, 1, false, true);
  // a-z sort as A-Z ("[" and "_" come after Z either way); bytes above 127 are not folded.
  EXPECT_EQ(blind, (Lines{"a", "A", "b", "B", "[", "_", "\x84"}));
}

TEST(SortByColumn, AShorterKeyThatBeginsALongerOneComesFirst) {
  Lines lines{"abc", "ab", "abd", "a"};
  SortByColumn(lines, 1, false, false);
  EXPECT_EQ(lines, (Lines{"a", "ab", "abc", "abd"}));
}

// The process id and the test name make up the folder's name, so tests running side by side don't
// meet in one folder.
class RunSorterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("scvsort-test-" + std::to_string(getpid()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have died before its TearDown, and Names() would
    // report what it left.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // Must come before the removal: without write permission on the folder, its entries can't be
    // deleted.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder);
  }
  std::string Path(const std::string& name) const { return (folder / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the sorter opens it. Binary mode keeps CR and LF as given.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // A file that can't be opened also reads as "", so a test expecting empty output has to check
  // separately that the file exists.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Both streams keep gathering text from call to call, so a test that runs the sorter repeatedly
  // must empty them in between.
  int Run(std::vector<std::string> words) { return RunSorter(words, messages, errors); }

  std::filesystem::path folder;
  std::ostringstream messages, errors;
};

TEST_F(RunSorterTest, SortsTheFileIntoTheOutputWithCrLfEnds) {
  // "Delta" ends up last only because of /c; in plain byte order it would come before "bravo".
  Write("in", "Delta\r\ncharlie\r\nbravo\nwith a lone LF\r\nAlpha");
  EXPECT_EQ(Run({Path("in"), Path("out"), "/a/+1/c/q"}), 0);
  EXPECT_EQ(Read("out"), "Alpha\r\nbravo\nwith a lone LF\r\ncharlie\r\nDelta\r\n");
  EXPECT_EQ(messages.str(), "");
  EXPECT_EQ(errors.str(), "");
  EXPECT_EQ(Names(), (std::vector<std::string>{"in", "out"}));
}

TEST_F(RunSorterTest, WithoutQuietItSaysWhatItDid) {
  Write("in", "b\r\na\r\n");
  EXPECT_EQ(Run({Path("in"), Path("out"), "/r", "/+1"}), 0);
  EXPECT_EQ(Read("out"), "b\r\na\r\n");
  EXPECT_EQ(messages.str(), "scvsort: 2 lines sorted into " + Path("out") + "\n");
}

TEST_F(RunSorterTest, AnEmptyInputGivesAnEmptyOutput) {
  Write("in", "");
  EXPECT_EQ(Run({Path("in"), Path("out"), "/a/+12/c/q"}), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("out")));
  EXPECT_EQ(Read("out"), "");
}

// The input has to be read completely before the output replaces it, or the lines would be lost.
TEST_F(RunSorterTest, TheInputMayBeTheOutput) {
  Write("both", "2\r\n1\r\n");
  EXPECT_EQ(Run({Path("both"), Path("both"), "/a/+1/q"}), 0);
  EXPECT_EQ(Read("both"), "1\r\n2\r\n");
}

// The folder's names are compared after each case, so a leftover temporary fails the test as much
// as an output would. "sub" serves as a folder given for the input and then for the output.
TEST_F(RunSorterTest, EveryFailureIsOneLineOnErrorsAndLeavesNoOutput) {
  Write("in", "b\r\na\r\n");
  Write("kept", "an earlier file\r\n");
  std::filesystem::create_directories(folder / "sub");
  struct Case {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{Path("missing"), Path("out"), "/a/+1/q"},
       "scvsort: cannot read " + Path("missing") + ": No such file or directory\n"},
      {{Path("sub"), Path("out"), "/a/+1/q"},
       "scvsort: cannot read " + Path("sub") + ": Is a directory\n"},
      {{Path("in"), Path("nosuch/out"), "/a/+1/q"},
       "scvsort: cannot write " + Path("nosuch/out") + ": No such file or directory\n"},
      {{Path("in"), Path("sub"), "/a/+1/q"},
       "scvsort: cannot write " + Path("sub") + ": Is a directory\n"},
      {{Path("in"), Path("kept"), "/a/+0/q"},
       "scvsort: invalid column switch /+0 (usage: scvsort.com INPUT OUTPUT /a|/r /+N [/c] "
       "[/q])\n"},
  };
  for (const Case& c : cases) {
    errors.str("");
    messages.str("");
    EXPECT_NE(Run(c.words), 0) << c.message;
    EXPECT_EQ(errors.str(), c.message);
    EXPECT_EQ(messages.str(), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"in", "kept", "sub"})) << c.message;
  }
  // The /+0 case named this file as its output: a bad switch must be refused before the output is
  // touched.
  EXPECT_EQ(Read("kept"), "an earlier file\r\n");
}

// The output is the user's document: nobody else may read it, whatever the umask says, and
// neither may they read the temporary it is written in (checked by its only name, which the
// output then takes over).
TEST_F(RunSorterTest, TheOutputIsTheUsersAloneWhateverTheUmask) {
  Write("in", "b\r\na\r\n");
  // With a mask of 0 the system strips no permission bits, so the 0600 expected below has to come
  // from the sorter itself.
  const mode_t mask = umask(0);
  EXPECT_EQ(Run({Path("in"), Path("out"), "/a/+1/q"}), 0);
  // The mask belongs to the whole process, and a failing ASSERT leaves the test at once, so it is
  // restored first.
  umask(mask);
  struct stat facts {};
  ASSERT_EQ(stat(Path("out").c_str(), &facts), 0);
  EXPECT_EQ(facts.st_mode & 07777, 0600u);
  EXPECT_EQ(Read("out"), "a\r\nb\r\n");
}

// Only the user's own plain file of a document's length is read: no link (it could lead to
// any file the user may read, or to /dev/zero), no device, nothing longer than 500 lines of
// 81 characters; each refusal exits non-zero with one line and writes no output.
TEST_F(RunSorterTest, TheInputIsTheUsersOwnPlainFileOfADocumentsLength) {
  Write("secret", "the secret\r\n");
  std::filesystem::create_symlink(Path("secret"), Path("linked"));
  std::filesystem::create_symlink("/dev/zero", Path("zero"));
  std::string longest, tooLong, tooMany;
  // 500 lines of 81 + 2 bytes make 41500, the longest input accepted. "toomany" is just 1002
  // bytes, so its 501 lines alone must get it refused.
  for (int n = 0; n < 500; ++n) longest += std::string(81, 'x') + "\r\n";
  tooLong = longest + "x\r\n";
  for (int n = 0; n < 501; ++n) tooMany += "\r\n";
  Write("longest", longest);
  Write("toolong", tooLong);
  Write("toomany", tooMany);
  struct Case {
    std::string input;
    std::string why;  // empty: sorted
  } cases[] = {
      {"linked", "a symbolic link is not followed"},
      {"zero", "a symbolic link is not followed"},
      {"/dev/zero", "not a plain file"},
      {"toolong", "longer than a document"},
      {"toomany", "longer than a document"},
      {"longest", ""},
  };
  for (const Case& c : cases) {
    const std::string input = c.input[0] == '/' ? c.input : Path(c.input);
    errors.str("");
    // The accepted case writes this file; removing it each time keeps the existence check
    // independent of the order of cases. Removing a missing file is no error.
    std::filesystem::remove(Path("out"));
    const int exitCode = Run({input, Path("out"), "/a/+1/q"});
    if (c.why.empty()) {
      EXPECT_EQ(exitCode, 0) << c.input;
      // All 500 lines are equal, so the sorted output matches the input byte for byte.
      EXPECT_EQ(Read("out"), longest);
    } else {
      EXPECT_NE(exitCode, 0) << c.input;
      EXPECT_EQ(errors.str(), "scvsort: cannot read " + input + ": " + c.why + "\n");
      EXPECT_FALSE(std::filesystem::exists(Path("out"))) << c.input;
    }
  }
}

// Root can read the file whoever owns it, so the refusal must come from comparing owners, not from
// a failed open.
TEST_F(RunSorterTest, AnotherUsersInputIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file away";
  Write("in", "b\r\na\r\n");
  ASSERT_EQ(chown(Path("in").c_str(), 65534, 65534), 0);
  EXPECT_NE(Run({Path("in"), Path("out"), "/a/+1/q"}), 0);
  EXPECT_EQ(errors.str(), "scvsort: cannot read " + Path("in") + ": not a file of the user's own\n");
  EXPECT_FALSE(std::filesystem::exists(Path("out")));
}

// "out" itself stays writable; what the folder forbids is creating or renaming entries. The
// expected failure thus shows that the sorter doesn't simply overwrite the existing file in place.
// Root bypasses these permission bits, hence the skip.
TEST_F(RunSorterTest, AFolderThatCannotBeWrittenLeavesTheEarlierOutputAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
  Write("in", "b\r\na\r\n");
  Write("out", "earlier\r\n");
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_NE(Run({Path("in"), Path("out"), "/a/+1/q"}), 0);
  EXPECT_EQ(errors.str(), "scvsort: cannot write " + Path("out") + ": Permission denied\n");
  EXPECT_EQ(Read("out"), "earlier\r\n");
}

}  // namespace
}  // namespace scvsort
