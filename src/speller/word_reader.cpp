#include "speller/word_reader.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kApostrophe = '\'';

}  // namespace

bool FoldLetter(std::uint8_t& character) {
  if (character >= 'a' && character <= 'z') return true;
  if (character >= 'A' && character <= 'Z') {
    character = static_cast<std::uint8_t>(character + 32);
    return true;
  }
  return false;
}

std::string ReadWord(TextReader& file) {
  std::string word;
  std::uint8_t c = 0;
  do {
    if (file.AtEndOfFile()) return word;
    c = file.ReadChar();
  } while (!FoldLetter(c));
  word += static_cast<char>(c);

  while (!file.AtEndOfFile()) {
    c = file.ReadChar();
    if (FoldLetter(c)) {
      if (word.size() >= kMaxWordLength) break;  // the letter is lost
      word += static_cast<char>(c);
    } else if (c == kApostrophe) {
      if (file.AtEndOfFile()) break;
      std::uint8_t d = file.ReadChar();
      // Both characters are lost when the apostrophe does not stand between letters or the
      // pair would not fit.
      if (!FoldLetter(d) || word.size() >= kMaxWordLength - 1) break;
      word += static_cast<char>(kApostrophe);
      word += static_cast<char>(d);
    } else {
      break;
    }
  }
  return word;
}

}  // namespace scrivo
