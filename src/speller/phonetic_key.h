#pragma once
// A key for how an English word sounds, after the manner of Metaphone: the consonant
// sounds in order, with the spellings of one sound made one letter (ph and f, c and k, ck,
// soft c and s, ...), silent letters and the vowels after the first letter dropped, and
// doubled letters counted once. Words that sound alike share a key: "thier" and "their",
// "fone" and "phone", "acomodate" and "accommodate".

#include <string>
#include <string_view>

namespace scrivo {

std::string PhoneticKey(std::string_view word);

}  // namespace scrivo
