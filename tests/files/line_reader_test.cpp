// TextFile and the speller's TextReader read through the one reader: the same lines by
// name, also where a line, a CR LF or the end byte meets the edge of the reader's buffer, and
// a look at the whole file (its code, its last line end) leaves the reading where it was.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "files/text_file.h"
#include "files/text_reader.h"

namespace scrivo {
namespace {

// The cases count their lengths from this: kBuffer - 1 characters put a CR at offset 65535 and its
// LF at 65536, the first byte of the next block. They meet the edge only while this equals the
// reader's buffer size.
constexpr std::size_t kBuffer = 65536;

std::string Xs(std::size_t count) { return std::string(count, 'x'); }

// The width is the most characters one ReadLine returns; the rest of a longer line is skipped, not
// given as another line.
struct LineCase {
  const char* name;
  std::string bytes;
  std::size_t width;
  std::vector<std::string> lines;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class OneLineReader : public ::testing::TestWithParam<LineCase> {
 protected:
  void SetUp() override { folder.Write("in.txt", GetParam().bytes); }
  testing::TempFolder folder;
  std::vector<int> unchecked;
  DosFiles files{folder.path(), [this](int error) { unchecked.push_back(error); }};
};

TEST_P(OneLineReader, TextFileAndTextReaderGiveTheLines) {
  const LineCase& c = GetParam();
  TextFile file(files);
  TextReader reader(files);
  // The two spellings differ in case on purpose: both must reach in.txt.
  ASSERT_EQ(file.OpenForReading("IN.TXT"), 0);
  ASSERT_EQ(reader.OpenForReading("in.txt"), 0);
  std::vector<std::string> byFile;
  std::vector<std::string> byReader;
  while (!file.AtEndOfFile()) byFile.push_back(file.ReadLine(c.width));
  while (!reader.AtEndOfFile()) byReader.push_back(reader.ReadLine(c.width));
  EXPECT_EQ(byFile, c.lines);
  EXPECT_EQ(byReader, c.lines);
  // The end byte is never read past.
  EXPECT_EQ(file.ReadChar(), 26);
  // 26 is the DOS end byte, 0x1A. It is expected both where the file contains one and where the
  // bytes simply run out.
  EXPECT_EQ(reader.ReadChar(), 26);
  EXPECT_EQ(file.CloseFile(), 0);
  EXPECT_EQ(reader.CloseFile(), 0);
  EXPECT_TRUE(unchecked.empty());
}

// A CR before the end byte makes LF an ordinary character, even when it lies beyond the first
// block, so "one\ntwo\n" is a single line. A CR behind the end byte does not count, and there LF
// ends lines. In the last case width 3 cuts "next\nmore" to "nex".
INSTANTIATE_TEST_SUITE_P(
    Cases, OneLineReader,
    ::testing::Values(
        LineCase{"CrLfAcrossTheBuffer", Xs(kBuffer - 1) + "\r\nnext\r\n", 255,
                 {Xs(255), "next"}},
        LineCase{"CrAtTheBufferEnd", Xs(kBuffer - 5) + "abcd\r\nnext\r\n", 70000,
                 {Xs(kBuffer - 5) + "abcd", "next"}},
        LineCase{"LineAcrossTheBuffer", Xs(kBuffer - 3) + "abcdef\r\nnext\r\n", 70000,
                 {Xs(kBuffer - 3) + "abcdef", "next"}},
        LineCase{"EndByteAfterTheBuffer", Xs(kBuffer + 2) + "\x1Ahidden\r\n", 100000,
                 {Xs(kBuffer + 2)}},
        LineCase{"LfAtTheBufferEnd", Xs(kBuffer - 1) + "\nnext\n", 70000,
                 {Xs(kBuffer - 1), "next"}},
        LineCase{"ACrAfterTheBufferKeepsLfACharacter", Xs(kBuffer + 10) + "\r\none\ntwo\n",
                 70000, {Xs(kBuffer + 10), "one\ntwo\n"}},
        LineCase{"LfLinesBeforeTheEndByte", "one\ntwo\n\x1A\rthree\r\n", 255, {"one", "two"}},
        LineCase{"CutLinesSkipTheirRest", "abcdefgh\r\nnext\nmore\r\n", 3, {"abc", "nex"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneLineReaderScan, LookingAtTheWholeFileLeavesTheReadingWhereItWas) {
  testing::TempFolder folder;
  // C3 A9 is the UTF-8 form of an accented e, which code page 437 also has. The last line has no
  // line end.
  folder.Write("in.txt", "Caf\xC3\xA9\nnext\nlast");
  DosFiles files(folder.path(), [](int) { ADD_FAILURE(); });
  TextFile file(files);
  ASSERT_EQ(file.OpenForReading("in.txt"), 0);
  EXPECT_EQ(file.ReadLine(), "Caf\xC3\xA9");
  // These three questions concern the whole file but come between two reads; the next ReadLine
  // must still give "next".
  EXPECT_EQ(file.Utf8Content(), Utf8Kind::kCp437Glyphs);
  EXPECT_FALSE(file.EndsWithLineEnd());
  EXPECT_TRUE(file.EndsLinesWithLf());
  EXPECT_EQ(file.ReadLine(), "next");
  EXPECT_EQ(file.ReadLine(), "last");
  EXPECT_TRUE(file.AtEndOfFile());
}

}  // namespace
}  // namespace scrivo
