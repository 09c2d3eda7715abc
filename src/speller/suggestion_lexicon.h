#pragma once
// The word lists held in memory for suggestions: every word of the main and the user list,
// sorted, and the letter tree of those words, laid out in the order a walk visits it so that
// a whole branch can be passed over in one step. It lives only while suggestions are
// wanted; nothing of it stays behind after the popup closes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scrivo {

// One letter of the tree: the branch below it is the nodes after it up to `end`.
struct LetterNode {
  char letter;
  std::uint8_t depth;  // letters from the root, this one included (1 for a first letter)
  std::int32_t word;   // the word that ends here, or -1
  std::uint32_t end;   // the first node after the branch
};

class SuggestionLexicon {
 public:
  // Takes one line of a word list. Only lines the spelling checker could match count: the
  // lower-case letters a-z and the apostrophe, at most 16 of them. A line with a capital or
  // any other byte can never match a word of the document, so offering it would only bring
  // the word back on the next check; a longer line is no word that could be offered whole
  // (the check matches its first 16 letters, and the cut piece is no word at all).
  // The lexicon holds at most kMostWords (about 100 bytes each while it is built and
  // searched, so some 50 MB): a longer list is used as far as that, and full() tells.
  void AddLine(std::string_view line);
  static constexpr std::size_t kMostWords = 500'000;
  bool full() const { return starts_.size() >= kMostWords; }
  // Sorts, drops repeats and builds the tree; call once all lines are in.
  void Finish();

  std::size_t size() const { return starts_.size(); }
  std::string_view Word(std::size_t i) const {
    return {arena_.data() + starts_[i], lengths_[i]};
  }
  const std::vector<LetterNode>& nodes() const { return nodes_; }
  bool Contains(std::string_view word) const;

 private:
  void BuildTree();

  std::string arena_;
  std::vector<std::uint32_t> starts_;
  std::vector<std::uint8_t> lengths_;
  std::vector<LetterNode> nodes_;
  bool sorted_ = true;
};

}  // namespace scrivo
