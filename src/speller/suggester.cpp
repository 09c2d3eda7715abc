#include "speller/suggester.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "speller/letter_likeness.h"
#include "speller/phonetic_key.h"
#include "speller/word_reader.h"

namespace scrivo {

namespace {

constexpr std::size_t kLongest = kMaxWordLength;
constexpr int kAlphabet = 27;  // a-z and the apostrophe

int LetterIndex(char c) { return c == '\'' ? 26 : c - 'a'; }

struct Candidate {
  std::size_t index;
  int cost;
};

// The weighted edit cost of every word of the lexicon against one word, found by walking
// the lexicon's letter tree: one row of costs per letter of a prefix, shared by all words
// with that prefix, and a whole branch passed over as soon as every cost in its row is over
// the limit.
class EditWalk {
 public:
  EditWalk(std::string_view word, const SuggestionWeights& weights, int limit)
      : word_(word), n_(word.size()), weights_(weights), limit_(limit),
        typedApostrophe_(word.find('\'') != std::string_view::npos) {
    for (int letter = 0; letter < kAlphabet; ++letter) {
      char c = letter == 26 ? '\'' : static_cast<char>('a' + letter);
      for (std::size_t j = 0; j < n_; ++j) changed_[letter][j] = static_cast<std::int16_t>(ChangeCost(c, word_[j]));
    }
    for (std::size_t j = 0; j < n_; ++j) added_[j] = AddedCost(j);
    rows_[0][0] = 0;
    for (std::size_t j = 1; j <= n_; ++j) rows_[0][j] = static_cast<std::int16_t>(rows_[0][j - 1] + added_[j - 1]);
  }

  std::vector<Candidate> Run(const SuggestionLexicon& lexicon) {
    std::vector<Candidate> found;
    const std::vector<LetterNode>& nodes = lexicon.nodes();
    std::size_t k = 0;
    while (k < nodes.size()) {
      const LetterNode& node = nodes[k];
      if (node.letter == '\'' && !typedApostrophe_ && PossessiveOnly(nodes, k)) {
        k = node.end;  // a possessive is hardly ever meant for a word typed without one
        continue;
      }
      path_[node.depth] = node.letter;
      if (FillRow(node.depth) > limit_) {
        k = node.end;
        continue;
      }
      if (node.word >= 0 && rows_[node.depth][n_] <= limit_) {
        found.push_back({static_cast<std::size_t>(node.word), rows_[node.depth][n_]});
      }
      ++k;
    }
    return found;
  }

 private:
  // The branch under the apostrophe at k holds only "'s".
  static bool PossessiveOnly(const std::vector<LetterNode>& nodes, std::size_t k) {
    return nodes[k].end == k + 2 && nodes[k + 1].letter == 's';
  }

  int ChangeCost(char candidateLetter, char typed) const {
    if (candidateLetter == typed) return 0;
    switch (LikenessOf(candidateLetter, typed)) {
      case LetterLikeness::kNeighbouringKeys: return weights_.neighbouringKey;
      case LetterLikeness::kVowels: return weights_.vowelForVowel;
      case LetterLikeness::kSoundAlike: return weights_.soundAlike;
      case LetterLikeness::kUnlike: break;
    }
    return weights_.changedLetter;
  }

  // The typed letter j is one too many.
  int AddedCost(std::size_t j) const {
    if (word_[j] == '\'') return weights_.apostropheLeftOut;
    if (j > 0 && word_[j] == word_[j - 1]) return weights_.doubleAdded;
    return weights_.letterAdded;
  }

  // The candidate's letter at `depth` was left out of the typed word.
  int LeftOutCost(std::size_t depth) const {
    char c = path_[depth];
    if (c == '\'') return weights_.apostropheLeftOut;
    if (depth > 1 && path_[depth - 1] == c) return weights_.doubleLeftOut;
    return weights_.letterLeftOut;
  }

  // Row `depth` of the letters on path_ from the rows above it; returns its smallest cost.
  int FillRow(std::size_t depth) {
    auto& row = rows_[depth];
    const auto& above = rows_[depth - 1];
    char c = path_[depth];
    const auto& changed = changed_[LetterIndex(c)];
    int leftOut = LeftOutCost(depth);
    row[0] = static_cast<std::int16_t>(above[0] + leftOut);
    int smallest = row[0];
    char before = depth > 1 ? path_[depth - 1] : '\0';
    const auto& twoAbove = rows_[depth > 1 ? depth - 2 : 0];
    int previous = row[0];
    for (std::size_t j = 1; j <= n_; ++j) {
      int best = std::min(above[j - 1] + changed[j - 1], above[j] + leftOut);
      best = std::min(best, previous + added_[j - 1]);
      if (j > 1 && before == word_[j - 1] && c == word_[j - 2] && c != before) {
        best = std::min(best, twoAbove[j - 2] + weights_.swappedPair);
      }
      row[j] = static_cast<std::int16_t>(best);
      previous = best;
      smallest = std::min(smallest, best);
    }
    return smallest;
  }

  std::string_view word_;
  std::size_t n_;
  const SuggestionWeights& weights_;
  int limit_;
  bool typedApostrophe_;
  std::array<std::array<std::int16_t, kLongest + 1>, kAlphabet> changed_{};
  std::array<int, kLongest + 1> added_{};
  std::array<char, kLongest + 1> path_{};  // path_[d]: the letter at depth d
  std::array<std::array<std::int16_t, kLongest + 1>, kLongest + 1> rows_{};
};

bool HasApostrophe(std::string_view word) { return word.find('\'') != std::string_view::npos; }

// How many words of the lexicon begin with word i, which they follow in sorted order.
int FamilySize(const SuggestionLexicon& lexicon, std::size_t i, int cap) {
  std::string_view word = lexicon.Word(i);
  int family = 0;
  for (std::size_t j = i + 1; j < lexicon.size() && family < cap; ++j) {
    if (lexicon.Word(j).substr(0, word.size()) != word) break;
    ++family;
  }
  return family;
}

struct Ranked {
  std::size_t index;
  int score;
  int cost;
};

}  // namespace

std::vector<std::string> Suggest(const SuggestionLexicon& lexicon, std::string_view word,
                                 std::size_t count, const SuggestionWeights& weights) {
  if (word.empty() || word.size() > kLongest || count == 0) return {};
  std::vector<Candidate> candidates = EditWalk(word, weights, weights.limit).Run(lexicon);
  if (candidates.size() < static_cast<std::size_t>(weights.widenBelow) &&
      weights.widerLimit > weights.limit) {
    candidates = EditWalk(word, weights, weights.widerLimit).Run(lexicon);
  }

  std::string key = PhoneticKey(word);
  bool apostrophe = HasApostrophe(word);
  std::vector<Ranked> ranked;
  ranked.reserve(candidates.size());
  for (const Candidate& candidate : candidates) {
    std::string_view text = lexicon.Word(candidate.index);
    if (text == word) continue;
    int score = candidate.cost;
    if (text[0] != word[0]) score += weights.firstLetterChanged;
    if (PhoneticKey(text) != key) score += weights.soundsDifferent;
    if (!apostrophe && text.size() > 2 && text.substr(text.size() - 2) == "'s") {
      score += weights.possessive;
    }
    if (weights.familyBonus != 0) score -= weights.familyBonus * FamilySize(lexicon, candidate.index, weights.familyCap) /
             std::max(1, weights.familyCap);
    ranked.push_back({candidate.index, score, candidate.cost});
  }
  // Between equals, the fewer and likelier edits first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.score != b.score ? a.score < b.score : a.cost < b.cost;
  });
  std::vector<std::string> result;
  for (std::size_t i = 0; i < ranked.size() && result.size() < count; ++i) {
    result.emplace_back(lexicon.Word(ranked[i].index));
  }
  return result;
}

}  // namespace scrivo
