/*
 * Keeps the sorted word table as an array of pointers to length-prefixed strings in the pool, so
 * an insertion shifts pointers and leaves the strings in place. Start must succeed before
 * InsertWord, whose search relies on the end marker.
 */
#include "speller/word_table.h"

#include <algorithm>
#include <cstring>

namespace scrivo {

namespace {

constexpr std::size_t kWordStringBytes = 17;

}  // namespace

bool WordTable::HasRoom() const {
  return wordCount_ < kEntries && pool_.LargestFreeBlock() >= kMinimumFreeMemory;
}

unsigned char* WordTable::Store(std::string_view word) {
  auto* bytes = static_cast<unsigned char*>(pool_.AllocateBytes(kWordStringBytes));
  std::size_t length = std::min(word.size(), kWordStringBytes - 1);
  bytes[0] = static_cast<unsigned char>(length);
  std::memcpy(bytes + 1, word.data(), length);
  return bytes;
}

bool WordTable::Start() {
  wordCount_ = 0;
  if (!HasRoom()) return false;
  words_[1] = Store(kEndMarker);
  wordCount_ = 1;
  return true;
}

std::string_view WordTable::Word(int i) const {
  const unsigned char* bytes = words_[static_cast<std::size_t>(i)];
  return {reinterpret_cast<const char*>(bytes + 1), bytes[0]};
}

// Binary search for the place, then one block move of the references above it.
WordTable::Insertion WordTable::InsertWord(std::string_view word) {
  // The word belongs after entry `lo` (0 means before all entries) and before entry `hi`, at first
  // the marker, whose "~" sorts above letters and apostrophe. With cat, dog, ~ and the new word
  // cow, `mid` goes 1, 2, 1 and stops at `lo` = 1, so cow becomes entry 2.
  int lo = 0, hi = wordCount_, mid = wordCount_ / 2;
  while (mid != lo) {
    if (WordBefore(word, Word(mid))) {
      hi = mid;
    } else {
      lo = mid;
    }
    mid = lo + (hi - lo) / 2;
  }
  // Tested before the room check, so a known word is still reported as present when the table is
  // full.
  if (lo >= 1 && Word(lo) == word) return Insertion::kPresent;
  if (!HasRoom()) return Insertion::kNoRoom;
  auto begin = words_.begin() + lo + 1;
  std::move_backward(begin, words_.begin() + wordCount_ + 1, words_.begin() + wordCount_ + 2);
  ++wordCount_;
  words_[static_cast<std::size_t>(lo) + 1] = Store(word);
  return Insertion::kAdded;
}

}  // namespace scrivo
