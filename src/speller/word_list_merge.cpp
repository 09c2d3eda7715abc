/*
 * Merges sorted lists by holding one word per list and repeatedly writing the lowest. Each reader
 * holding that word then moves on, so equal words from different lists give one line. A single
 * error variable runs through the reads and ends the merge once set; a failed write returns at
 * once.
 */
#include "speller/word_list_merge.h"

#include <optional>
#include <string>
#include <vector>

namespace scrivo {

namespace {

constexpr std::size_t kSharedWidth = 24;
constexpr std::size_t kLastListWidth = 16;

struct ListReader {
  TextFile* file;
  std::optional<std::string> word;  // the word held; none once the list has ended
};

// The next non-empty line, or none at the end; `error` takes the first failure.
std::optional<std::string> NextWord(DosFiles& files, TextFile& file, std::size_t width,
                                    int& error) {
  // With an error already set nothing is read, so the first failure is the one kept.
  while (error == 0) {
    bool atEnd = file.AtEndOfFile();
    error = files.LastIoError();
    if (atEnd || error != 0) break;
    std::string line = file.ReadLine(width);
    error = files.LastIoError();
    if (error == 0 && !line.empty()) return line;
  }
  return std::nullopt;
}

int ListsWithWords(const std::vector<ListReader>& readers) {
  int count = 0;
  for (const ListReader& reader : readers) count += reader.word ? 1 : 0;
  return count;
}

}  // namespace

int MergeWordLists(DosFiles& files, std::span<TextFile* const> lists, TextFile& out) {
  int error = 0;
  std::vector<ListReader> readers;
  for (TextFile* file : lists) {
    readers.push_back(ListReader{file, NextWord(files, *file, kSharedWidth, error)});
  }
  std::optional<std::string> written;
  while (error == 0 && ListsWithWords(readers) > 0) {
    const std::string* lowest = nullptr;
    for (const ListReader& reader : readers) {
      if (reader.word && (lowest == nullptr || *reader.word < *lowest)) lowest = &*reader.word;
    }
    // A copy, because lowest points into a reader whose word is reset below.
    std::string word = *lowest;
    // Skips a word repeated within one list: after cat is written, a second cat comes up as lowest
    // again.
    if (written != word) {
      if (const int failure = out.WriteLine(word); failure != 0) return failure;
      written = word;
    }
    for (ListReader& reader : readers) {
      if (reader.word != word) continue;
      // The width depends on whether another list still has lines.
      reader.word.reset();
      // This reader's own word is already reset, so only the others count: if they have all ended,
      // the count is 0 and the width 16.
      std::size_t width = ListsWithWords(readers) > 0 ? kSharedWidth : kLastListWidth;
      reader.word = NextWord(files, *reader.file, width, error);
    }
  }
  return error;
}

}  // namespace scrivo
