#pragma once
// The word rules of the spelling checker: only the letters A-Z and a-z make words, folded to
// lower case; an apostrophe survives only between two letters; a word holds at most 16
// characters. Everything else separates words.

#include <cstdint>
#include <string>

#include "files/text_reader.h"

namespace scrivo {

inline constexpr std::size_t kMaxWordLength = 16;

// True for A-Z and a-z; an upper-case letter is replaced by its lower-case form.
bool FoldLetter(std::uint8_t& character);

// The next word of the file, or an empty word when the file ends before a letter is found.
// The next call starts with the character after the last one consumed.
std::string ReadWord(TextReader& file);

}  // namespace scrivo
