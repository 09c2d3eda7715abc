// The buffered reader gives exactly what TextFile gives, line by line and byte by byte, also
// where a line, a CR LF or the end byte meets the edge of its buffer.

#include "files/text_reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/temp_folder.h"
#include "platform/headless/headless_machine.h"
#include "files/text_file.h"

namespace scrivo {
namespace {

// The edge that the padded cases are built around. It has to match the reader's buffer size;
// otherwise those cases could still pass without ever meeting the edge.
constexpr std::size_t kBuffer = 65536;

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must be unique. The width is the longest line a read may return.
struct ReaderCase {
  const char* name;
  std::string bytes;
  std::size_t width;
};

// What ctest and a failure show for a case: its name, not its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

// Gives the reference result. The open is checked with EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::vector<std::string> LinesByTextFile(DosFiles& files, std::size_t width) {
  TextFile file(files);
  EXPECT_EQ(file.OpenForReading("input.txt"), 0);
  std::vector<std::string> lines;
  while (!file.AtEndOfFile()) lines.push_back(file.ReadLine(width));
  return lines;
}

// Each view is copied into a string at once, so the collected lines do not depend on a view
// staying valid after the next read.
std::vector<std::string> LinesByTextReader(DosFiles& files, std::size_t width) {
  TextReader reader(files);
  EXPECT_EQ(reader.OpenForReading("input.txt"), 0);
  std::vector<std::string> lines;
  while (!reader.AtEndOfFile()) lines.emplace_back(reader.ReadLineView(width));
  return lines;
}

class ReaderAgreesWithTextFile : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderAgreesWithTextFile, LinesAndCharacters) {
  testing::TempFolder folder;
  folder.Write("input.txt", GetParam().bytes);
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  EXPECT_EQ(LinesByTextReader(files, GetParam().width),
            LinesByTextFile(files, GetParam().width));

  TextFile file(files);
  TextReader reader(files);
  ASSERT_EQ(file.OpenForReading("input.txt"), 0);
  ASSERT_EQ(reader.OpenForReading("input.txt"), 0);
  // Two steps more than there are bytes, so that both are also compared once they have reached the
  // end.
  for (std::size_t i = 0; i < GetParam().bytes.size() + 2; ++i) {
    // Asked before each read, so a check for the end that swallowed a byte would show up in the
    // next comparison.
    ASSERT_EQ(reader.AtEndOfFile(), file.AtEndOfFile()) << i;
    ASSERT_EQ(reader.ReadChar(), file.ReadChar()) << i;
  }
}

std::string Padded(std::size_t length, const std::string& tail) {
  return std::string(length, 'x') + tail;
}

// With 65535 letters in front, the CR is the last byte of the first buffer and its LF the first of
// the next. The line of 65533 letters and "abcdef" has 65539 characters, so a width of 70000
// returns it whole, while 16 makes the reader skip its rest across the edge. In the last case the
// CR stands at offset 65546, beyond the first buffer, yet it must decide how the LFs after it are
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderAgreesWithTextFile,
    ::testing::Values(
        ReaderCase{"Empty", "", 16},
        ReaderCase{"CrLfLines", "one\r\ntwo\r\n\r\nthree\r\n", 16},
        ReaderCase{"LongLinesCut", "abcdefghijklmnopqrstuvwxyz\r\nab\r\n", 16},
        ReaderCase{"LoneLfIsACharacter", "one\ntwo\r\nthree", 255},
        ReaderCase{"CrWithoutLf", "one\rtwo\r", 255},
        ReaderCase{"EndByteEndsTheFile", "one\r\ntw\x1Ao\r\nthree\r\n", 255},
        ReaderCase{"EndByteAlone", "\x1A", 16},
        ReaderCase{"CrLfAcrossTheBuffer", Padded(kBuffer - 1, "\r\nnext\r\n"), 255},
        ReaderCase{"CrAtTheBufferEnd", Padded(kBuffer - 5, "abcd\r") + "\nnext\r\n", 255},
        ReaderCase{"LineAcrossTheBuffer", Padded(kBuffer - 3, "abcdef\r\nnext\r\n"), 70000},
        ReaderCase{"CutLineAcrossTheBuffer", Padded(kBuffer - 3, "abcdef\r\nnext\r\n"), 16},
        ReaderCase{"EndByteAfterTheBuffer", Padded(kBuffer + 2, "\x1Ahidden\r\n"), 100000},
        // A file made on POSIX: no CR at all, so every LF ends a line.
        ReaderCase{"LfLines", "apple\nbanana\n\ncherry", 16},
        ReaderCase{"LfLinesCut", "abcdefghijklmnopqrstuvwxyz\nab\n", 16},
        ReaderCase{"LfLinesBeforeTheEndByte", "one\ntwo\n\x1A\rthree\r\n", 255},
        ReaderCase{"LfAtTheBufferEnd", Padded(kBuffer - 1, "\nnext\n"), 255},
        ReaderCase{"LfLineAcrossTheBuffer", Padded(kBuffer - 3, "abcdef\nnext\n"), 70000},
        ReaderCase{"ACrAfterTheBufferKeepsLfACharacter",
                   Padded(kBuffer + 10, "\r\n") + "one\ntwo\n", 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextReader, AFolderOrAMissingFileIsRefusedWithItsError) {
  testing::TempFolder folder;
  folder.MakeFolder("sub");
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  UncheckedIo unchecked(files);
  TextReader reader(files);
  EXPECT_EQ(reader.OpenForReading("sub"), dos_error::kAccessDenied);
  EXPECT_EQ(reader.OpenForReading("missing.txt"), dos_error::kFileNotFound);
  // An empty name is refused like a missing file, not taken for the current folder.
  EXPECT_EQ(reader.OpenForReading(""), dos_error::kFileNotFound);
}

TEST(TextReader, NamesAreMatchedWithoutRegardToCase) {
  testing::TempFolder folder;
  folder.Write("scspell.DIC", "word\r\n");
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  TextReader reader(files);
  ASSERT_EQ(reader.OpenForReading("SCSPELL.dic"), 0);
  EXPECT_EQ(reader.ReadLine(16), "word");
  // The final CR LF belongs to the line just read and starts no empty line after it.
  EXPECT_TRUE(reader.AtEndOfFile());
  EXPECT_EQ(reader.CloseFile(), 0);
}

}  // namespace
}  // namespace scrivo
