/*
 * Checks how TextFile reads and writes DOS text: where lines and the file end, how long lines are
 * cut, what kind of UTF-8 a file holds, and which DOS error a failure gives. The tests write raw
 * bytes into a temporary folder, open them through DosFiles by DOS names and compare what comes
 * back. Errors reach a test in two ways, as return values and through the handler that fills a
 * shared list. An UncheckedIo in scope keeps expected failures out of that list, so an empty list
 * at the end means that no other error was reported.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "../support/temp_folder.h"

namespace scrivo {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  // Declared before files, whose handler appends to it, so that it outlives the handler's owner.
  std::vector<int> unchecked;
  DosFiles files{folder.path(), [this](int error) { unchecked.push_back(error); }};
  TextFile file{files};
};

TEST_F(TextFileTest, LinesEndAtCrAndTheFileAtCtrlZ) {
  // A CR ends a line and takes a directly following LF with it. The lone CR after "cd" ends a line
  // too, while the LF in "ef\ng" stays a character because the file has CRs. After "g", the first
  // CR ends that line and the CR LF behind it ends an empty one.
  folder.Write("in.txt", "ab\r\ncd\ref\ng\r\r\n\x1Ahidden\r\n");
  ASSERT_EQ(file.OpenForReading("IN.TXT"), 0);
  std::vector<std::string> lines;
  while (!file.AtEndOfFile()) lines.push_back(file.ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef\ng", ""}));
  EXPECT_EQ(file.ReadChar(), 26);
  EXPECT_EQ(file.ReadLine(), "");
  EXPECT_TRUE(file.AtEndOfFile());  // the Ctrl-Z is never read past
  EXPECT_EQ(file.CloseFile(), 0);
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(TextFileTest, LfEndsLinesOnlyInAFileWithoutCr) {
  struct Case {
    std::string bytes;
    bool lfLineEnds;
    std::vector<std::string> lines;
  };
  // LF ends lines only if the part before any Ctrl-Z has an LF and no CR. An empty file and one
  // without a line end therefore answer false, although they have no CR either.
  const Case cases[] = {
      {"ab\ncd\n\nef", true, {"ab", "cd", "", "ef"}},
      {"ab\r\ncd\nef\r\n", false, {"ab", "cd\nef"}},
      {"ab\rcd\n", false, {"ab", "cd\n"}},
      // What lies after the Ctrl-Z is not part of the file.
      {"ab\ncd\x1A\r\n", true, {"ab", "cd"}},
      {"", false, {}},
      {"no line end", false, {"no line end"}},
  };
  for (const Case& c : cases) {
    folder.Write("in.txt", c.bytes);
    ASSERT_EQ(file.OpenForReading("in.txt"), 0);
    // Looking at the first byte first must not move the reading on.
    EXPECT_EQ(file.AtEndOfFile(), c.lines.empty());
    std::vector<std::string> lines;
    while (!file.AtEndOfFile()) lines.push_back(file.ReadLine());
    EXPECT_EQ(lines, c.lines) << c.bytes;
    EXPECT_EQ(file.EndsLinesWithLf(), c.lfLineEnds) << c.bytes;
    EXPECT_EQ(file.CloseFile(), 0);
  }
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(TextFileTest, TheWholeFileCountsForTheLineEndsNotItsStartAlone) {
  // Long enough that a decision from a short sample at the start would miss the last byte: one CR
  // after 30000 LFs turns them all into characters, unless a Ctrl-Z stands before it.
  const std::string lfLines(30000, '\n');
  struct Case {
    std::string bytes;
    bool lfLineEnds;
  };
  const Case cases[] = {
      {lfLines, true},
      {lfLines + "\r", false},
      {lfLines + "\x1A\r", true},
      {std::string(30000, 'x') + "\n", true},
  };
  for (const Case& c : cases) {
    folder.Write("in.txt", c.bytes);
    ASSERT_EQ(file.OpenForReading("in.txt"), 0);
    EXPECT_EQ(file.EndsLinesWithLf(), c.lfLineEnds) << c.bytes.size();
    EXPECT_EQ(file.CloseFile(), 0);
  }
}

TEST_F(TextFileTest, TheUtf8ContentIsToldForTheWholeFile) {
  struct Case {
    std::string bytes;
    Utf8Kind kind;
  };
  // Pure ASCII counts as not UTF-8. A lone 0x82 is a continuation byte without a lead byte, so it
  // is not UTF-8 either. In the last case 0xFF would be invalid, but it lies after the Ctrl-Z and
  // must not count.
  const Case cases[] = {
      {"plain ASCII\r\n", Utf8Kind::kNotUtf8},
      {"Caf\xC3\xA9\n", Utf8Kind::kCp437Glyphs},
      {"Caf\x82\r\n", Utf8Kind::kNotUtf8},
      {"ok\n\xF0\x9F\x98\x80\n", Utf8Kind::kBeyondCp437},
      {"Caf\xC3\xA9\x1A\xFF", Utf8Kind::kCp437Glyphs},
  };
  for (const Case& c : cases) {
    folder.Write("in.txt", c.bytes);
    ASSERT_EQ(file.OpenForReading("in.txt"), 0);
    // Reading a line first shows that the answer still covers the whole file: in the emoji case
    // the deciding bytes come only after the line "ok".
    EXPECT_EQ(file.ReadLine(), c.bytes.substr(0, c.bytes.find_first_of("\r\n\x1A")));
    EXPECT_EQ(file.Utf8Content(), c.kind) << c.bytes;
    EXPECT_EQ(file.CloseFile(), 0);
  }
}

TEST_F(TextFileTest, ALongLineIsCutAndItsRestSkippedUpToItsLineEnd) {
  for (const std::string_view bytes : {"abcdefgh\r\nnext", "abcdefgh\nnext\n"}) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    folder.Write("in.txt", bytes);
    ASSERT_EQ(file.OpenForReading("in.txt"), 0);
    EXPECT_EQ(file.ReadLine(3), "abc");
    // The first read dropped "defgh" with its line end, so this one starts at "next". It drops the
    // "t" in turn, which leaves the file at its end.
    EXPECT_EQ(file.ReadLine(3), "nex");
    EXPECT_TRUE(file.AtEndOfFile());
    EXPECT_EQ(file.CloseFile(), 0);
  }
}

TEST_F(TextFileTest, ReadCharGivesEveryByteAnd26AtTheEnd) {
  folder.Write("in.txt", "a\r\n\xE9");
  ASSERT_EQ(file.OpenForReading("in.txt"), 0);
  std::vector<int> bytes;
  // Six reads of four bytes: the last two give 26, the Ctrl-Z code. The byte 0xE9 must come back
  // as 233, not as a negative char.
  for (int i = 0; i < 6; ++i) bytes.push_back(file.ReadChar());
  EXPECT_EQ(bytes, (std::vector<int>{'a', '\r', '\n', 0xE9, 26, 26}));
}

TEST_F(TextFileTest, ANewFileIsMadeOnlyWhereNothingHoldsTheName) {
  folder.Write("Old.txt", "old contents");
  bool taken = false;
  {
    // Limited to this block, so that the writes below run with errors reported again.
    UncheckedIo checkedHere(files);
    // The name differs from the existing file's only in case, which is enough to count as taken.
    EXPECT_NE(file.CreateNewForWriting("OLD.TXT", taken), 0);
  }
  EXPECT_TRUE(taken);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(folder.Read("Old.txt"), "old contents");
  ASSERT_EQ(file.CreateNewForWriting("new.txt", taken), 0);
  EXPECT_FALSE(taken);
  EXPECT_EQ(file.posixPath(), folder / "new.txt");
  EXPECT_EQ(file.WriteText("a"), 0);
  EXPECT_EQ(file.WriteLine("b"), 0);
  EXPECT_EQ(file.WriteLine(), 0);
  EXPECT_EQ(file.Flush(), 0);
  // Read while the file is still open, so Flush must have handed the text to the system by now.
  EXPECT_EQ(folder.Read("new.txt"), "ab\r\n\r\n");
  EXPECT_EQ(file.WriteText("c"), 0);
  EXPECT_EQ(file.CloseFile(), 0);
  EXPECT_EQ(folder.Read("new.txt"), "ab\r\n\r\nc");
  EXPECT_TRUE(unchecked.empty());
}

TEST_F(TextFileTest, RefusedOpensGiveTheDosErrors) {
  folder.Write("locked.txt", "keep");
  folder.SetMode("locked.txt", 0444);
  folder.MakeFolder("sub");
  ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", folder.File("zero").c_str()), 0);
  struct Case {
    std::string_view name;
    int error;
  } cases[] = {
      {"missing.txt", dos_error::kFileNotFound},
      {"", dos_error::kFileNotFound},
      {"nosuch\\old.txt", dos_error::kPathNotFound},
      {"x:old.txt", dos_error::kInvalidDrive},
      {"sub", dos_error::kAccessDenied},
      {"..", dos_error::kAccessDenied},
      {"pipe", dos_error::kAccessDenied},  // would wait forever
      {"zero", dos_error::kAccessDenied},  // never ends a line
      {"\\dev\\null", dos_error::kAccessDenied},
      {std::string_view("a\0b", 3), dos_error::kPathNotFound},
  };
  for (const Case& c : cases) {
    UncheckedIo checkedHere(files);
    EXPECT_EQ(file.OpenForReading(c.name), c.error) << c.name;
    EXPECT_FALSE(file.isOpen()) << c.name;
  }
  EXPECT_TRUE(unchecked.empty());
  EXPECT_EQ(folder.Read("locked.txt"), "keep");
  // A file without write permission must still open for reading.
  EXPECT_EQ(file.OpenForReading("locked.txt"), 0);
}

TEST_F(TextFileTest, MisusedFilesFailAsTheOldRunTimeDid) {
  EXPECT_NE(file.CloseFile(), 0);
  // Answering true on a file that is not open lets a read loop stop at once, though the error is
  // still reported.
  EXPECT_TRUE(file.AtEndOfFile());
  folder.Write("in.txt", "x");
  ASSERT_EQ(file.OpenForReading("in.txt"), 0);
  EXPECT_NE(file.WriteText("y"), 0);
  bool taken = false;
  ASSERT_EQ(file.CreateNewForWriting("out.txt", taken), 0);
  file.ReadLine();
  EXPECT_EQ(file.CloseFile(), 0);
  EXPECT_NE(file.CloseFile(), 0);
  // In order: closing and testing an unopened file, writing to one opened for reading, reading
  // from one opened for writing, and closing a second time.
  EXPECT_EQ(unchecked, (std::vector<int>{dos_error::kFileNotOpen, dos_error::kFileNotOpen,
                                         dos_error::kNotOpenForOutput,
                                         dos_error::kNotOpenForInput, dos_error::kFileNotOpen}));
}

TEST_F(TextFileTest, AFullDiskShowsAtTheLatestWhenTheFileCloses) {
  if (!testing::TempFolder::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  UncheckedIo checkedHere(files);
  ASSERT_EQ(file.AdoptForWriting(open("/dev/full", O_WRONLY | O_CLOEXEC), "/dev/full"), 0);
  // Every write to /dev/full fails for lack of space, but a buffered line may seem to succeed
  // until the close. The error may come from either call.
  int error = file.WriteLine("text");
  if (error == 0) error = file.CloseFile();
  EXPECT_EQ(error, dos_error::kDiskFull);
}

}  // namespace
}  // namespace scrivo
