#include "directories/directory_entries.h"

#include <algorithm>
#include <utility>

namespace scrivo {

namespace {

constexpr std::size_t kDotColumn = 9;  // from 1
constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtensionWidth = 3;
constexpr int kBubbleStretch = 6;

using WorkTable = std::array<std::string, kDirectoryEntries + 1>;

void BubbleSort(WorkTable& texts, int lo, int hi) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int k = lo; k < hi; ++k) {
      if (texts[k + 1] < texts[k]) {
        std::swap(texts[k], texts[k + 1]);
        swapped = true;
      }
    }
  }
}

// Moves the median of the texts at lo, mid and hi to lo, where the partition wants its pivot.
void PivotToFront(WorkTable& texts, int lo, int hi) {
  int mid = (lo + hi) / 2;
  std::array<std::string, 3> three{texts[lo], texts[mid], texts[hi]};
  std::sort(three.begin(), three.end());
  const std::string& pivot = three[1];
  if (texts[mid] == pivot) {
    std::swap(texts[lo], texts[mid]);
  } else if (texts[hi] == pivot) {
    std::swap(texts[lo], texts[hi]);
  }
}

// Moves the pivot from lo to its place, smaller texts before it and greater ones after;
// returns that place.
int Partition(WorkTable& texts, int lo, int hi) {
  int p = lo, i = lo, j = hi;
  while (j > i) {
    while (texts[j] >= texts[p] && j > p) --j;
    if (j > p) {
      std::swap(texts[j], texts[p]);
      p = j;
    }
    while (texts[i] <= texts[p] && i < p) ++i;
    if (i < p) {
      std::swap(texts[i], texts[p]);
      p = i;
    }
  }
  return p;
}

// The extension (columns 10 to 12) before the rest, and back.
std::string ExtensionFirst(const std::string& entry) {
  return entry.substr(kDotColumn, kExtensionWidth) + entry.substr(0, kDotColumn);
}
std::string ExtensionLast(const std::string& rotated) {
  return rotated.substr(kExtensionWidth) + rotated.substr(0, kExtensionWidth);
}

template <typename Before, typename After>
void SortTable(DirectoryTable& entries, int count, Before before, After after) {
  count = std::clamp(count, 0, kDirectoryEntries);
  WorkTable texts;
  for (int k = 1; k <= count; ++k) texts[k] = before(FormatEntry(entries[k].view()));
  QuickSortEntries(texts, 1, count);
  for (int k = 1; k <= count; ++k) entries[k] = after(texts[k]);
}

}  // namespace

std::string FormatEntry(std::string_view name) {
  std::string entry(name.substr(0, std::min(name.size(), kEntryWidth)));
  std::size_t dot = entry.find('.');
  if (dot != std::string::npos && dot < kBaseWidth) entry.insert(dot, kBaseWidth - dot, ' ');
  entry.resize(kEntryWidth, ' ');
  return entry;
}

std::string EntryName(std::string_view entry) {
  std::string name;
  for (char c : entry) {
    if (c != ' ') name += c;
  }
  return name;
}

void QuickSortEntries(WorkTable& texts, int lo, int hi) {
  while (hi - lo >= kBubbleStretch) {
    PivotToFront(texts, lo, hi);
    int p = Partition(texts, lo, hi);
    // The smaller side by recursion, the larger one by the loop: the depth stays small.
    if (p - lo < hi - p) {
      QuickSortEntries(texts, lo, p - 1);
      lo = p + 1;
    } else {
      QuickSortEntries(texts, p + 1, hi);
      hi = p - 1;
    }
  }
  if (hi > lo) BubbleSort(texts, lo, hi);
}

void SortByName(DirectoryTable& entries, int count) {
  auto same = [](const std::string& text) { return text; };
  SortTable(entries, count, same, same);
}

void SortByExtension(DirectoryTable& entries, int count) {
  SortTable(entries, count, ExtensionFirst, ExtensionLast);
}

}  // namespace scrivo
