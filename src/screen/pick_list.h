#pragma once
// The three-column list with a highlight bar inside the usual command popup: nine rows of
// three entries at columns 14, 31 and 48, scrolled a row at a time. The owner opens the
// popup, reads the keys, calls the moves and acts on the highlighted entry; the directory
// browser and the possible-errors list are its two configurations.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "screen/window_toolkit.h"
#include "platform/bounded_text.h"

namespace scrivo {

inline constexpr int kPickListEntries = 300;

// What differs between the lists that use the widget.
struct PickListConfig {
  std::uint8_t normalAttribute = 0x30;
  std::uint8_t highlightAttribute = 0x03;
  // The popup that OpenPopup makes: frame attribute, title, and the legend on its bottom row.
  std::uint8_t frameAttribute = 0x70;
  std::string title;
  std::string legend;
  std::uint8_t legendAttribute = 0x70;
  // ShowList clears the area first (else its callers do).
  bool showListClears = true;
  // ShowList walks the bar back to the entry number it held (else it starts on entry 1).
  bool showListKeepsHighlight = false;
  // Where RemoveEntry rewrites the count, right-aligned in three characters; 0 for nowhere.
  int countColumn = 0;
  int countRow = 0;
  std::uint8_t countAttribute = 0x70;
};

class PickList {
 public:
  static constexpr int kFirstColumn = 14;
  static constexpr int kColumnStep = 17;
  static constexpr int kTopRow = 8;
  static constexpr int kBottomRow = 16;
  static constexpr int kVisibleRows = kBottomRow - kTopRow + 1;

  // `table[1..entryCount]` (table[0] unused) and `entryCount` belong to the owner, who fills
  // them; the list reads them and RemoveEntry shortens them. entryCount stays below M.
  template <std::size_t N, std::size_t M>
  PickList(WindowToolkit& toolkit, Console& console, PickListConfig config,
           std::array<Text<N>, M>& table, int& entryCount)
      : toolkit_(toolkit), console_(console), config_(std::move(config)), entryCount_(entryCount) {
    std::span<Text<N>> entries(table);
    entryText_ = [entries](int i) {
      return static_cast<std::size_t>(i) < entries.size()
                 ? entries[static_cast<std::size_t>(i)].view()
                 : std::string_view();
    };
    removeEntry_ = [entries](int i, int count) {
      count = std::min(count, static_cast<int>(entries.size()) - 1);
      for (int k = i; k < count; ++k) {
        entries[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k) + 1];
      }
      entries[static_cast<std::size_t>(count)].clear();
    };
  }

  // The usual popup (11,7)-(66,17) with the configured title, in the normal attribute.
  void OpenPopup();
  // The configured legend over the bottom frame row, from column 13.
  void DrawLegend();

  void ShowList();
  void ListUp();
  void ListDown();
  void ListLeft();
  void ListRight();
  void ListPageUp();
  void ListPageDown();
  // Removes the highlighted entry and shows the list again; on an empty list only Beeps.
  void RemoveEntry();

  int highlightIndex() const { return highlightIndex_; }
  int highlightColumn() const { return highlightColumn_; }
  int highlightRow() const { return highlightRow_; }
  int entryCount() const { return entryCount_; }
  std::string_view HighlightedEntry() const { return Entry(highlightIndex_); }

 private:
  std::string_view Entry(int i) const;
  int Slot() const { return (highlightIndex_ - 1) % 3; }
  void DrawEntry(int i, int column, int row, std::uint8_t attribute);
  // The three entries of the list row that starts with entry `first`.
  void DrawListRow(int first, int row);
  void Unhighlight();
  void Highlight();
  void ScrollUp();    // the rows move up; the next list row appears on the bottom row
  void ScrollDown();  // the rows move down; the list row above appears on the top row

  WindowToolkit& toolkit_;
  Console& console_;
  PickListConfig config_;
  int& entryCount_;
  std::function<std::string_view(int)> entryText_;
  std::function<void(int, int)> removeEntry_;
  int highlightIndex_ = 1;
  int highlightColumn_ = kFirstColumn;
  int highlightRow_ = kTopRow;
};

}  // namespace scrivo
