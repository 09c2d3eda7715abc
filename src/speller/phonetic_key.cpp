/*
 * Turns a word into a string of sound codes in one pass from left to right. Letters first reduces
 * the word to its lower-case letters, then KeyBuilder steps through them, with Sound looking ahead
 * to treat groups such as "ph" as one. Codes are capital letters, plus '0' for "th"; 'X' stands
 * for "sh" and "ch".
 */
#include "speller/phonetic_key.h"

namespace scrivo {

namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The letters of the word without apostrophes and with each doubled letter once (but cc,
// which is often two sounds, as in "accent", stays).
std::string Letters(std::string_view word) {
  std::string letters;
  for (char c : word) {
    // Capitals are dropped too, so the word must come in lower case: "Phone" would be keyed as
    // "hone", HN instead of FN.
    if (c < 'a' || c > 'z') continue;
    if (!letters.empty() && letters.back() == c && c != 'c') continue;
    letters += c;
  }
  return letters;
}

class KeyBuilder {
 public:
  explicit KeyBuilder(std::string letters) : w_(std::move(letters)) {}

  std::string Build() {
    std::size_t i = SkipSilentStart();
    // One code serves all first vowels, so "affect" and "effect" both give AFKT.
    if (i < w_.size() && IsVowel(w_[i])) Emit('A');  // a first vowel is heard
    // Sound's result is added to the loop's own step, so letters it took with this one are not
    // sounded again.
    for (; i < w_.size(); ++i) i += Sound(i);
    return key_;
  }

 private:
  // The '\0' past the end is neither a vowel nor a front letter, so lookahead needs no length
  // checks.
  char At(std::size_t i) const { return i < w_.size() ? w_[i] : '\0'; }
  bool Front(std::size_t i) const { return At(i) == 'e' || At(i) == 'i' || At(i) == 'y'; }
  void Emit(char c) {
    // A repeated code merges even across dropped vowels: "cake" gives just K.
    if (key_.empty() || key_.back() != c) key_ += c;
  }

  std::size_t SkipSilentStart() const {
    auto starts = [this](std::string_view p) { return w_.compare(0, p.size(), p) == 0; };
    if (starts("kn") || starts("gn") || starts("pn") || starts("wr") || starts("ps")) return 1;
    return 0;
  }

  // Emits the sound at i and returns how many letters after i it also took.
  std::size_t Sound(std::size_t i) {
    char c = w_[i];
    char next = At(i + 1);
    switch (c) {
      case 'a': case 'e': case 'i': case 'o': case 'u': return 0;
      case 'b': Emit('B'); return 0;
      case 'c':
        if (next == 'h') { Emit('X'); return 1; }
        if (next == 'k') { Emit('K'); return 1; }
        // Only the second c is taken; the vowel is left for the loop. "accent" gives AKSNT.
        if (next == 'c' && Front(i + 2)) { Emit('K'); Emit('S'); return 1; }
        if (next == 'c') { Emit('K'); return 1; }
        Emit(Front(i + 1) ? 'S' : 'K');
        return 0;
      case 'd':
        if (next == 'g' && Front(i + 2)) { Emit('J'); return 1; }
        Emit('T');
        return 0;
      case 'g':
        // At the start of a word g is heard, as in "ghost"; elsewhere "gh" is skipped unless a
        // vowel follows.
        if (next == 'h' && !IsVowel(At(i + 2)) && i > 0) return 1;  // light, night
        // Silent only when the n ends the word: "sign" gives SN, "signal" SKNL.
        if (next == 'n' && (i + 2 == w_.size())) return 0;           // sign
        Emit(Front(i + 1) ? 'J' : 'K');
        return 0;
      case 'h':  // heard only before a vowel and not after one
        if ((i == 0 || !IsVowel(At(i - 1))) && IsVowel(next)) Emit('H');
        return 0;
      case 'k': Emit('K'); return 0;
      case 'p':
        if (next == 'h') { Emit('F'); return 1; }
        Emit('P');
        return 0;
      case 'q': Emit('K'); return 0;
      case 's':
        if (next == 'h') { Emit('X'); return 1; }
        if (next == 'c' && At(i + 2) == 'h') { Emit('S'); Emit('K'); return 2; }
        // Nothing more is taken, since the vowels that follow emit no code anyway.
        if (next == 'i' && (At(i + 2) == 'o' || At(i + 2) == 'a')) { Emit('X'); return 0; }
        Emit('S');
        return 0;
      case 't':
        if (next == 'i' && (At(i + 2) == 'o' || At(i + 2) == 'a')) { Emit('X'); return 0; }
        if (next == 'h') { Emit('0'); return 1; }
        // The c that comes next emits the X for "ch", so "match" gives MX without a T.
        if (next == 'c' && At(i + 2) == 'h') return 0;
        Emit('T');
        return 0;
      case 'v': Emit('F'); return 0;
      case 'w': case 'y':
        if (IsVowel(next)) Emit(c == 'w' ? 'W' : 'Y');
        return 0;
      case 'x':
        if (i == 0) { Emit('S'); return 0; }
        Emit('K');
        Emit('S');
        return 0;
      case 'z': Emit('S'); return 0;
      default:
        Emit(static_cast<char>(c - 'a' + 'A'));  // f, j, l, m, n, r
        return 0;
    }
  }

  std::string w_;
  std::string key_;
};

}  // namespace

std::string PhoneticKey(std::string_view word) { return KeyBuilder(Letters(word)).Build(); }

}  // namespace scrivo
