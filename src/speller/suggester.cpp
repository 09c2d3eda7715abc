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
constexpr int kOver = 10000;   // any cost over every limit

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
        // A word typed without an apostrophe and without a last s ("thats" for "that's")
        // hardly ever means an "'s" word: passing those branches saves a fifth of the walk.
        skipPossessives_(word.find('\'') == std::string_view::npos && word.back() != 's') {
    for (int letter = 0; letter < kAlphabet; ++letter) {
      char c = letter == 26 ? '\'' : static_cast<char>('a' + letter);
      for (std::size_t j = 0; j < n_; ++j) {
        changed_[letter][j] = static_cast<std::int16_t>(ChangeCost(c, word_[j]));
      }
      // People seldom get the first letter wrong: any edit of it costs more. Inside the walk
      // this also leaves most branches of other first letters early.
      if (c != word_[0]) {
        changed_[letter][0] =
            static_cast<std::int16_t>(changed_[letter][0] + weights.firstLetterChanged);
      }
    }
    for (std::size_t j = 0; j < n_; ++j) added_[j] = AddedCost(j);
    added_[0] += weights.firstLetterChanged;
    rows_[0][0] = 0;
    live_[0] = {0, 0};
    for (std::size_t j = 1; j <= n_; ++j) {
      rows_[0][j] = static_cast<std::int16_t>(std::min(rows_[0][j - 1] + added_[j - 1], kOver));
      if (rows_[0][j] <= limit_) live_[0].last = static_cast<int>(j);
    }
  }

  std::vector<Candidate> Run(const SuggestionLexicon& lexicon) {
    std::vector<Candidate> found;
    const std::vector<LetterNode>& nodes = lexicon.nodes();
    std::size_t k = 0;
    while (k < nodes.size()) {
      const LetterNode& node = nodes[k];
      if (node.letter == '\'' && skipPossessives_ && PossessiveOnly(nodes, k)) {
        k = node.end;
        continue;
      }
      path_[node.depth] = node.letter;
      if (!FillRow(node.depth)) {
        k = node.end;
        continue;
      }
      if (node.word >= 0 && live_[node.depth].Holds(static_cast<int>(n_)) &&
          rows_[node.depth][n_] <= limit_) {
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

  // Row `depth` of the letters on path_ from the row above it (and the one above that, for
  // a swapped pair). Only the cells that can still be within the limit are worked out: a
  // cell is so only if one it comes from is, so the live cells of a row stand between
  // the first live cell of the row above and the last live cell it can reach. Cells
  // outside [live_[d].first, live_[d].last] count as over the limit. False when no cell of
  // the row is within it: then no word of the branch is.
  bool FillRow(std::size_t depth) {
    auto& row = rows_[depth];
    const auto& above = rows_[depth - 1];
    const Live upper = live_[depth - 1];
    const Live twoUp = depth > 1 ? live_[depth - 2] : Live{};
    const auto& twoAbove = rows_[depth > 1 ? depth - 2 : 0];
    const char c = path_[depth];
    const char before = depth > 1 ? path_[depth - 1] : '\0';
    const auto& changed = changed_[LetterIndex(c)];
    const int leftOut = LeftOutCost(depth);
    const int n = static_cast<int>(n_);

    Live live;
    int start = upper.first;
    if (twoUp.first <= twoUp.last) start = std::min(start, twoUp.first + 2);
    int previous = kOver;
    for (int j = start; j <= n; ++j) {
      int best = upper.Holds(j) ? above[j] + leftOut : kOver;
      if (j == 0) {
        if (depth == 1) best += weights_.firstLetterChanged;
      } else {
        if (upper.Holds(j - 1)) best = std::min(best, above[j - 1] + changed[j - 1]);
        if (previous <= limit_) best = std::min(best, previous + added_[j - 1]);
        if (j > 1 && before == word_[j - 1] && c == word_[j - 2] && c != before &&
            twoUp.Holds(j - 2)) {
          best = std::min(best, twoAbove[j - 2] + weights_.swappedPair +
                                    (j == 2 ? weights_.firstLetterChanged : 0));
        }
      }
      best = std::min(best, kOver);
      row[j] = static_cast<std::int16_t>(best);
      if (best <= limit_) {
        if (live.first > live.last) live.first = j;
        live.last = j;
      }
      previous = best;
      // Cell j + 1 comes from above[j], above[j + 1], this cell or twoAbove[j - 1].
      bool reachable = j <= upper.last || previous <= limit_ || j - 1 <= twoUp.last;
      if (!reachable) break;
    }
    live_[depth] = live;
    return live.first <= live.last;
  }

  std::string_view word_;
  std::size_t n_;
  const SuggestionWeights& weights_;
  int limit_;
  bool skipPossessives_;
  std::array<std::array<std::int16_t, kLongest + 1>, kAlphabet> changed_{};
  std::array<int, kLongest + 1> added_{};
  std::array<char, kLongest + 1> path_{};  // path_[d]: the letter at depth d
  std::array<std::array<std::int16_t, kLongest + 1>, kLongest + 1> rows_{};
  // The cells of each row that may be within the limit; the others count as over it.
  struct Live {
    int first = 0, last = -1;
    bool Holds(int j) const { return j >= first && j <= last; }
  };
  std::array<Live, kLongest + 1> live_{};
};

bool HasApostrophe(std::string_view word) { return word.find('\'') != std::string_view::npos; }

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
    if (PhoneticKey(text) != key) score += weights.soundsDifferent;
    if (!apostrophe && text.size() > 2 && text.substr(text.size() - 2) == "'s") {
      score += weights.possessive;
    }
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
