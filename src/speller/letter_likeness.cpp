/*
 * Rates a pair of letters by one lookup in a 26 by 26 table that is computed at compile time.
 * MakeTable tries the weakest likeness first and lets a stronger one overwrite it; LikenessOf
 * checks the range and reads the entry. The order of the two letters makes no difference.
 */
#include "speller/letter_likeness.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace scrivo {

namespace {

using LikenessTable = std::array<std::array<std::uint8_t, 26>, 26>;

constexpr bool IsVowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// Pairs that spell one sound, or nearly so, in English.
constexpr std::string_view kSoundAlikePairs[] = {"ck", "cs", "ks", "sz", "iy", "fv", "gj",
                                                 "dt", "bp", "mn", "qk", "xz", "ey", "ph"};

// Key positions in quarter keys: each row starts a little further right.
constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr int kRowShift[] = {0, 1, 3};

// Side by side means 4 quarter keys apart in one row, or at most 3 apart in adjoining rows. For
// 's' (x 5, row 1), 'e' (x 8, row 0) is a neighbour at distance 3, but 'q' (x 0) is not at
// distance 5.
constexpr bool Neighbours(char a, char b) {
  int ax = -100, ay = 0, bx = -100, by = 0;
  for (int row = 0; row < 3; ++row) {
    for (std::size_t i = 0; i < kRows[row].size(); ++i) {
      int x = static_cast<int>(i) * 4 + kRowShift[row];
      if (kRows[row][i] == a) { ax = x; ay = row; }
      if (kRows[row][i] == b) { bx = x; by = row; }
    }
  }
  int dy = ay > by ? ay - by : by - ay;
  int dx = ax > bx ? ax - bx : bx - ax;
  return (dy == 0 && dx == 4) || (dy == 1 && dx <= 3);
}

constexpr LikenessTable MakeTable() {
  LikenessTable table{};
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) {
      // The order of these tests is the ranking: 's' and 'z' are neighbouring keys, yet end as
      // kSoundAlike.
      auto likeness = LetterLikeness::kUnlike;
      if (Neighbours(a, b)) likeness = LetterLikeness::kNeighbouringKeys;
      if (IsVowel(a) && IsVowel(b)) likeness = LetterLikeness::kVowels;
      for (std::string_view pair : kSoundAlikePairs) {
        if ((pair[0] == a && pair[1] == b) || (pair[0] == b && pair[1] == a)) {
          likeness = LetterLikeness::kSoundAlike;
        }
      }
      table[static_cast<std::size_t>(a - 'a')][static_cast<std::size_t>(b - 'a')] =
          static_cast<std::uint8_t>(likeness);
    }
  }
  return table;
}

constexpr LikenessTable kLikeness = MakeTable();

}  // namespace

LetterLikeness LikenessOf(char a, char b) {
  // Keeps the table indices within 0..25; capitals and apostrophes stop here.
  if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return LetterLikeness::kUnlike;
  return static_cast<LetterLikeness>(
      kLikeness[static_cast<std::size_t>(a - 'a')][static_cast<std::size_t>(b - 'a')]);
}

}  // namespace scrivo
