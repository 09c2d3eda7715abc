#pragma once
// How near two letters are for a typist: neighbours on a QWERTY keyboard, two vowels, or two
// spellings of one sound.

namespace scrivo {

enum class LetterLikeness { kUnlike, kNeighbouringKeys, kVowels, kSoundAlike };

// For two different letters a-z (anything else is unlike everything).
LetterLikeness LikenessOf(char a, char b);

}  // namespace scrivo
