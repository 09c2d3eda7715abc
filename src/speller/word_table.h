#pragma once
// The sorted table of a spell-check pass: the distinct words found so far, each a 17-byte
// string (a length byte and 16 characters) taken from the run's memory pool, kept in
// ascending byte order with the end marker "~" as the last entry.

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/memory_pool.h"

namespace scrivo {

// The largest free block the pool must still have before an entry is added.
inline constexpr std::size_t kMinimumFreeMemory = 16004;

// Byte order of two words (unsigned bytes; a word before any longer word it begins). Words
// are short and mostly differ in their first letters, so a plain loop beats memcmp here.
inline bool WordBefore(std::string_view a, std::string_view b) {
  std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

class WordTable {
 public:
  // Entries 1..4000, the end marker included; entry 0 is never used.
  static constexpr int kEntries = 4000;
  static constexpr std::string_view kEndMarker = "~";

  explicit WordTable(MemoryPool& pool) : pool_(pool) {}

  // Starts the table with the end marker alone; false when the pool is too short.
  bool Start();

  enum class Insertion { kAdded, kPresent, kNoRoom };
  // Adds the word (2 to 16 characters of a-z and the apostrophe) unless it is there. kNoRoom
  // when the pool is too short or the table is full: the run must stop.
  Insertion InsertWord(std::string_view word);

  // The entries in use, the end marker included.
  int wordCount() const { return wordCount_; }
  // Entry i, 1 <= i <= wordCount.
  std::string_view Word(int i) const;

 private:
  bool HasRoom() const;
  unsigned char* Store(std::string_view word);

  MemoryPool& pool_;
  std::array<unsigned char*, kEntries + 1> words_{};
  int wordCount_ = 0;
};

}  // namespace scrivo
