// The browser's entry format and its two sorts.

#include "directories/directory_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace scrivo {
namespace {

// Each pair is checked both ways, so EntryName must undo FormatEntry by dropping the padding.
// "A.B" becomes A, seven blanks, the dot, B and two blanks; a name without a dot is only padded on
// the right.
TEST(DirectoryEntries, TheDotStandsInColumnNineAndBlanksFillTwelve) {
  struct Case {
    const char* name;
    const char* entry;
  } cases[] = {
      {"A.B", "A       .B  "},
      {"README", "README      "},
      {"LETTER01.SCV", "LETTER01.SCV"},
      {"LONGNA~1.SCV", "LONGNA~1.SCV"},
      {"AB.C", "AB      .C  "},
      {"X", "X           "},
      {"NOTES.TX", "NOTES   .TX "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatEntry(c.name), c.entry) << c.name;
    EXPECT_EQ(EntryName(c.entry), c.name) << c.name;
  }
}

// Entries count from 1: names[0] goes to table[1], and slot 0 stays empty.
DirectoryTable TableOf(const std::vector<std::string>& names) {
  DirectoryTable table{};
  for (std::size_t i = 0; i < names.size(); ++i) table[i + 1] = FormatEntry(names[i]);
  return table;
}

// Reads slots 1 to count back as plain names, so comparing the result says nothing about the
// padding of the entries.
std::vector<std::string> NamesOf(const DirectoryTable& table, int count) {
  std::vector<std::string> names;
  for (int k = 1; k <= count; ++k) {
    names.push_back(EntryName(table[static_cast<std::size_t>(k)].view()));
  }
  return names;
}

const std::vector<std::string> kMixed{"Z.SCV", "README", "B.COM", "A.C",   "C.C",
                                      "A.COM", "NOEXT",  "B.SCV", "AB.SCV", "A.SCV"};

TEST(DirectoryEntries, SortByNameIsTheByteOrderOfTheTwelveColumns) {
  DirectoryTable table = TableOf(kMixed);
  SortByName(table, static_cast<int>(kMixed.size()));
  // The blanks before the dot sort "A.C" before "AB.SCV".
  EXPECT_EQ(NamesOf(table, 10), (std::vector<std::string>{"A.C", "A.COM", "A.SCV", "AB.SCV",
                                                          "B.COM", "B.SCV", "C.C", "NOEXT",
                                                          "README", "Z.SCV"}));
  // The ten names fill slots 1 to 10, so the sort must leave slot 11 alone.
  EXPECT_TRUE(table[11].empty());
}

TEST(DirectoryEntries, SortByExtensionPutsNoExtensionFirstAndCBeforeCom) {
  DirectoryTable table = TableOf(kMixed);
  SortByExtension(table, static_cast<int>(kMixed.size()));
  // Equal extensions fall back to name order, as in A.SCV, AB.SCV, B.SCV.
  EXPECT_EQ(NamesOf(table, 10), (std::vector<std::string>{"NOEXT", "README", "A.C", "C.C",
                                                          "A.COM", "B.COM", "A.SCV", "AB.SCV",
                                                          "B.SCV", "Z.SCV"}));
  // The entries come back in their own form, not rotated.
  EXPECT_EQ(table[3].str(), "A       .C  ");
}

TEST(DirectoryEntries, TheQuicksortOrdersEverySizeUpTo300WithRepeatedTexts) {
  // A fixed seed repeats the same inputs on the next run, so a failure can be reproduced.
  std::mt19937 random(1989);
  // Sizes go up by one to 20, then 57, 94 and so on. Size 0 passes the range 1 to 0, which must
  // sort nothing.
  for (int count = 0; count <= kDirectoryEntries; count += (count < 20 ? 1 : 37)) {
    for (int round = 0; round < 4; ++round) {
      // A fresh array each round keeps the slots outside 1 to count empty, which the checks after
      // the sort rely on.
      std::array<std::string, kDirectoryEntries + 1> texts;
      // Few distinct texts in some rounds, so equal ones meet the pivot often.
      std::uniform_int_distribution<int> pick(0, round % 2 == 0 ? 5 : 10000);
      for (int k = 1; k <= count; ++k) texts[k] = FormatEntry("F" + std::to_string(pick(random)));
      if (round == 3) std::sort(texts.begin() + 1, texts.begin() + 1 + count);  // sorted input
      // Copied before the sort under test, so std::sort gives an independent answer.
      std::vector<std::string> expected(texts.begin() + 1, texts.begin() + 1 + count);
      std::sort(expected.begin(), expected.end());
      QuickSortEntries(texts, 1, count);
      EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 1 + count), expected)
          << count << " entries, round " << round;
      EXPECT_TRUE(texts[0].empty());
      // With a full array, slot count + 1 would lie past its end.
      if (count < kDirectoryEntries) {
        EXPECT_TRUE(texts[static_cast<std::size_t>(count) + 1].empty());
      }
    }
  }
}

}  // namespace
}  // namespace scrivo
