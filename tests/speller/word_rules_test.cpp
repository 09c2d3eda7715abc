// The word rules and the sorted word table of the spelling checker.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../support/case_name.h"
#include "../support/temp_folder.h"
#include "speller/word_reader.h"
#include "speller/word_table.h"
#include "platform/headless/headless_machine.h"

namespace scrivo {
namespace {

// Every word ReadWord gives for the text, the empty end word left out.
std::vector<std::string> WordsOf(const std::string& text) {
  // Each object here is built on the one before it. They are destroyed in reverse, so the reader
  // goes before the files and machine it uses, and the folder goes last.
  testing::TempFolder folder;
  folder.Write("text.txt", text);
  HeadlessMachine machine(folder.path());
  DosFiles files(machine);
  TextReader file(files);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
  EXPECT_EQ(file.OpenForReading("text.txt"), 0);
  std::vector<std::string> words;
  while (!file.AtEndOfFile()) {
    std::string word = ReadWord(file);
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// The text is a C string, so a case can't contain a zero byte.
struct WordCase {
  const char* text;
  std::vector<std::string> words;
};

// Lets GoogleTest print the case by its text instead of its raw bytes.
void PrintTo(const WordCase& c, std::ostream* out) { *out << testing::CaseName(c.text); }

class WordRules : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordRules, ReadWordSplitsAndFoldsAsTheRulesSay) {
  EXPECT_EQ(WordsOf(GetParam().text), GetParam().words) << GetParam().text;
}

// A word holds at most 16 characters, and the one that follows is read and lost. Of 20 letters,
// "a" to "p" form the word, "q" disappears and "rst" starts the next. With 15 letters the
// apostrophe is the 16th character and is trimmed from the end, the "s" is lost and "x" stands
// alone. With 14 letters "'s" just fits and the "x" is lost. Bytes above ASCII separate words as
// digits do.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordRules,
    ::testing::Values(
        WordCase{"Don't DON'T don't", {"don't", "don't", "don't"}},
        WordCase{"'Tis", {"tis"}},
        WordCase{"the dogs' bones", {"the", "dogs", "bones"}},
        WordCase{"o'clock", {"o'clock"}},
        WordCase{"x-ray", {"x", "ray"}},
        WordCase{"abc123def", {"abc", "def"}},
        WordCase{"caf\x82s na\xEFve", {"caf", "s", "na", "ve"}},
        WordCase{"abcdefghijklmnopqrst", {"abcdefghijklmnop", "rst"}},
        WordCase{"abcdefghijklmno'sx", {"abcdefghijklmno", "x"}},
        WordCase{"abcdefghijklmn'sx", {"abcdefghijklmn's"}},
        WordCase{"rock''n roll", {"rock", "n", "roll"}},
        WordCase{"end'", {"end"}},
        WordCase{"two\r\nlines\r\n", {"two", "lines"}},
        WordCase{"stop\x1Ahidden", {"stop"}},
        WordCase{"  12 ,;: ", {}}),
    [](const auto& info) { return testing::CaseName(info.param.text); });

TEST(FoldLetter, AcceptsOnlyAsciiLettersAndLowersCapitals) {
  // The counter is an int because an 8-bit one would wrap to 0 and never reach 256.
  for (int c = 0; c < 256; ++c) {
    std::uint8_t folded = static_cast<std::uint8_t>(c);
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    EXPECT_EQ(FoldLetter(folded), letter) << c;
    // FoldLetter changes its argument in place: "A", 65, becomes 97. Every byte that isn't a
    // capital must come back unchanged.
    EXPECT_EQ(folded, c >= 'A' && c <= 'Z' ? c + 32 : c) << c;
  }
}

class WordTableTest : public ::testing::Test {
 protected:
  // The pool must be declared before the table, which is constructed from it.
  MemoryPool pool;
  WordTable table{pool};

  // Entries count from 1, and the total includes the end marker, so a started table gives "~" as
  // its last word.
  std::vector<std::string> Words() const {
    std::vector<std::string> words;
    for (int i = 1; i <= table.wordCount(); ++i) words.emplace_back(table.Word(i));
    return words;
  }
};

TEST_F(WordTableTest, KeepsDistinctWordsInByteOrderBeforeTheEndMarker) {
  ASSERT_TRUE(table.Start());
  EXPECT_EQ(Words(), std::vector<std::string>{"~"});
  // Eight insertions with two repeats leave six words and the marker. An apostrophe is below the
  // letters in ASCII, which puts "don't" before "done", and "~" is above them.
  for (const char* word : {"done", "don't", "don", "apple", "zoo", "don", "apple", "zoo's"}) {
    table.InsertWord(word);
  }
  EXPECT_EQ(Words(),
            (std::vector<std::string>{"apple", "don", "don't", "done", "zoo", "zoo's", "~"}));
  EXPECT_EQ(table.InsertWord("done"), WordTable::Insertion::kPresent);
  EXPECT_EQ(table.InsertWord("aa"), WordTable::Insertion::kAdded);
  EXPECT_EQ(table.Word(1), "aa");
}

TEST_F(WordTableTest, EachWordCostsSeventeenBytesOfThePool) {
  ASSERT_TRUE(table.Start());
  std::size_t before = pool.LargestFreeBlock();
  table.InsertWord("ab");
  // The repeated word must cost nothing, so the difference covers a single entry.
  table.InsertWord("ab");
  EXPECT_EQ(before - pool.LargestFreeBlock(), 17u);
}

TEST_F(WordTableTest, StopsAddingWhenThePoolWouldFallBelowTheMinimum) {
  ASSERT_TRUE(table.Start());
  // Distinct words made from the number, in letters only.
  auto wordFor = [](int n) {
    // Writes the number in base 26, lowest digit first: 1 gives "wb", 26 gives "wab" and 27 gives
    // "wbb". The order isn't alphabetical, so new words also land between older ones.
    std::string word = "w";
    for (; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    return word;
  };
  int added = 0;
  WordTable::Insertion result = WordTable::Insertion::kAdded;
  // The limit of 10000 ends the loop if the table never reports that it is full.
  while (result != WordTable::Insertion::kNoRoom && added < 10000) {
    result = table.InsertWord(wordFor(added + 1));
    if (result == WordTable::Insertion::kAdded) ++added;
  }
  EXPECT_EQ(result, WordTable::Insertion::kNoRoom);
  // Free memory ends below the minimum, but by no more than the 17 bytes of one entry: the last
  // word was accepted while the minimum was still met.
  EXPECT_GE(pool.LargestFreeBlock() + 17, kMinimumFreeMemory);
  EXPECT_LT(pool.LargestFreeBlock(), kMinimumFreeMemory);
  // The extra one is the end marker. The next check shows that memory ran out before the table's
  // own entries did.
  EXPECT_EQ(table.wordCount(), added + 1);
  EXPECT_LT(table.wordCount(), WordTable::kEntries);
  for (int i = 1; i + 1 < table.wordCount(); ++i) EXPECT_LT(table.Word(i), table.Word(i + 1));
}

TEST_F(WordTableTest, AStartWithTooLittleMemoryFails) {
  // Leaves one byte less than the minimum, the closest case that must fail.
  pool.AllocateBytes(MemoryPool::kPoolBytes - kMinimumFreeMemory + 1);
  EXPECT_FALSE(table.Start());
}

}  // namespace
}  // namespace scrivo
