/*
 * Replaces a word throughout the document by scanning each line from letter to letter. WordEnd
 * delimits a whole word, SameWord compares it without regard to case, and CarryCase shapes the
 * replacement. Edits are made in a copy of the line, which goes back to the document only when
 * something in it changed.
 */
#include "speller/word_replacement.h"

#include <cstdint>

#include "speller/word_reader.h"

namespace scrivo {

namespace {

bool IsLetter(char c) {
  auto byte = static_cast<std::uint8_t>(c);
  return FoldLetter(byte);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The end of the word that starts with the letter at `start`, by the checker's rule (an
// apostrophe belongs to it only between two letters), without its cut at 16 letters.
std::size_t WordEnd(std::string_view line, std::size_t start) {
  std::size_t i = start;
  while (i < line.size()) {
    if (IsLetter(line[i])) {
      ++i;
    } else if (line[i] == '\'' && i + 1 < line.size() && IsLetter(line[i + 1])) {
      // Takes the apostrophe together with the letter after it, so "don't" is one word, while the
      // closing quote in "dogs'" ends it.
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// Folds `text` alone, so `word` must already be lower case to match.
bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace

std::string CarryCase(std::string_view occurrence, std::string_view replacement) {
  bool anyLower = false, anyUpper = false;
  for (char c : occurrence) {
    if (c >= 'a' && c <= 'z') anyLower = true;
    if (c >= 'A' && c <= 'Z') anyUpper = true;
  }
  std::string result(replacement);
  // Apostrophes set neither flag, so DON'T counts as all capitals. So does a one-letter capital,
  // which makes the whole replacement upper case.
  if (anyUpper && !anyLower) {
    for (char& c : result) c = Upper(c);
  } else if (!occurrence.empty() && occurrence[0] >= 'A' && occurrence[0] <= 'Z' &&
             !result.empty()) {
    result[0] = Upper(result[0]);
  }
  return result;
}

ReplacementCount ReplaceThroughout(EditorState& state, std::string_view word,
                                   std::string_view replacement) {
  ReplacementCount count;
  const auto width = static_cast<std::size_t>(state.geometry.textWidth);
  for (int n = 1; n <= state.document.lastLine; ++n) {
    std::string line(state.line(n).view());
    bool changed = false;
    std::size_t i = 0;
    while (i < line.size()) {
      if (!IsLetter(line[i])) {
        ++i;
        continue;
      }
      std::size_t end = WordEnd(line, i);
      std::string_view found(line.data() + i, end - i);
      if (!SameWord(found, word)) {
        // Skips the whole word, so that no match can start in the middle of it.
        i = end;
        continue;
      }
      std::string written = CarryCase(found, replacement);
      // Measures the line as it would become: at a width of 80, a 79-character line whose 3-letter
      // word turns into 5 letters would reach 81 and is left alone.
      if (line.size() - found.size() + written.size() > width) {
        ++count.tooLong;
        i = end;
        continue;
      }
      line.replace(i, found.size(), written);
      ++count.replaced;
      changed = true;
      // Resumes after the inserted text, so a replacement that itself contains the word is not
      // replaced again.
      i += written.size();
    }
    if (changed) state.document.ReplaceLine(n, line);
  }
  return count;
}

}  // namespace scrivo
