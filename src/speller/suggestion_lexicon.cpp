#include "speller/suggestion_lexicon.h"

#include <algorithm>
#include <numeric>

#include "speller/word_reader.h"

namespace scrivo {

namespace {

bool MatchableByTheCheck(std::string_view word) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
}

}  // namespace

void SuggestionLexicon::AddLine(std::string_view line) {
  if (full() || line.size() > kMaxWordLength || !MatchableByTheCheck(line)) return;
  if (!starts_.empty() && sorted_ && !(Word(starts_.size() - 1) < line)) sorted_ = false;
  starts_.push_back(static_cast<std::uint32_t>(arena_.size()));
  lengths_.push_back(static_cast<std::uint8_t>(line.size()));
  arena_.append(line);
}

void SuggestionLexicon::Finish() {
  if (!sorted_) {
    std::vector<std::size_t> order(starts_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [this](std::size_t a, std::size_t b) { return Word(a) < Word(b); });
    std::vector<std::uint32_t> starts;
    std::vector<std::uint8_t> lengths;
    starts.reserve(order.size());
    lengths.reserve(order.size());
    for (std::size_t i : order) {
      if (!starts.empty() && std::string_view(arena_.data() + starts.back(), lengths.back()) ==
                                 Word(i)) {
        continue;
      }
      starts.push_back(starts_[i]);
      lengths.push_back(lengths_[i]);
    }
    starts_ = std::move(starts);
    lengths_ = std::move(lengths);
    sorted_ = true;
  }
  BuildTree();
}

// Each word adds the nodes of the letters it does not share with the word before it, so the
// nodes come in the order of a depth-first walk. The open branches are the nodes of the
// previous word's letters; a letter the next word does not share ends its branch.
void SuggestionLexicon::BuildTree() {
  nodes_.clear();
  std::vector<std::uint32_t> open;  // open[d - 1]: the node of the letter at depth d
  std::string_view previous;
  for (std::size_t i = 0; i < starts_.size(); ++i) {
    std::string_view word = Word(i);
    std::size_t shared = 0;
    while (shared < previous.size() && shared < word.size() && previous[shared] == word[shared]) {
      ++shared;
    }
    while (open.size() > shared) {
      nodes_[open.back()].end = static_cast<std::uint32_t>(nodes_.size());
      open.pop_back();
    }
    for (std::size_t d = shared; d < word.size(); ++d) {
      open.push_back(static_cast<std::uint32_t>(nodes_.size()));
      nodes_.push_back({word[d], static_cast<std::uint8_t>(d + 1), -1, 0});
    }
    nodes_[open.back()].word = static_cast<std::int32_t>(i);
    previous = word;
  }
  for (std::uint32_t node : open) nodes_[node].end = static_cast<std::uint32_t>(nodes_.size());
}

bool SuggestionLexicon::Contains(std::string_view word) const {
  std::size_t lo = 0, hi = starts_.size();
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (Word(mid) < word) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo < starts_.size() && Word(lo) == word;
}

}  // namespace scrivo
