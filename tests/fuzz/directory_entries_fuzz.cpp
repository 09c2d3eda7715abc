// The directory browser's table: any names formatted and sorted both ways. An entry is
// always 12 characters; an 8.3 name comes back from its entry; a sort keeps every entry and
// leaves them in order; the quicksort sorts exactly the stretch it is given.

#include <algorithm>
#include <string>
#include <vector>

#include "directories/directory_entries.h"
#include "fuzz_support.h"

namespace scrivo {
namespace {

// Takes fuzz input as file names and holds the entry formatter, both sorts and QuickSortEntries to
// their rules, with std::sort and std::is_sorted giving the expected order. The first two bytes
// choose the stretch for the quicksort; the rest is cut at line feeds into names, which pass
// CheckEntry one by one and then the two sort checks together. The name test here picks those that
// must come back from their entry: 1 to 8 characters, at most one dot, up to 3 characters behind
// it, no space.
bool IsShortName(std::string_view name) {
  if (name.find(' ') != std::string_view::npos) return false;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  if (base.empty() || base.size() > 8) return false;
  if (dot == std::string_view::npos) return true;
  const std::string_view extension = name.substr(dot + 1);
  return extension.size() <= 3 && extension.find('.') == std::string_view::npos;
}

void CheckEntry(std::string_view name) {
  const std::string entry = FormatEntry(name);
  FUZZ_CHECK(entry.size() == kEntryWidth);
  if (name.find('.') == std::string_view::npos && name.size() <= kEntryWidth) {
    FUZZ_CHECK(entry.substr(0, name.size()) == name);
  }
  if (IsShortName(name)) {
    FUZZ_CHECK(EntryName(entry) == name);
    // The dot has a fixed column however short the base is, which ExtensionFirst relies on.
    if (name.find('.') != std::string_view::npos) FUZZ_CHECK(entry[8] == '.');
  }
}

// Turns an entry into a key that compares by extension, then by name: "LONGNAME.TXT" becomes
// "TXTLONGNAME.".
std::string ExtensionFirst(std::string_view entry) {
  return std::string(entry.substr(9, 3)) + std::string(entry.substr(0, 9));
}

void CheckSorts(const std::vector<std::string>& names) {
  // Names beyond the table's size are left out. Entries count from 1, hence k - 1 on the side of
  // the names.
  const int count = static_cast<int>(std::min<std::size_t>(names.size(), kDirectoryEntries));
  DirectoryTable byName{}, byExtension{};
  std::vector<std::string> formatted;
  for (int k = 1; k <= count; ++k) {
    byName[static_cast<std::size_t>(k)] = FormatEntry(names[static_cast<std::size_t>(k - 1)]);
    byExtension[static_cast<std::size_t>(k)] = byName[static_cast<std::size_t>(k)];
    formatted.push_back(byName[static_cast<std::size_t>(k)].str());
  }
  SortByName(byName, count);
  SortByExtension(byExtension, count);
  std::vector<std::string> names1, names2;
  for (int k = 1; k <= count; ++k) {
    names1.push_back(byName[static_cast<std::size_t>(k)].str());
    names2.push_back(byExtension[static_cast<std::size_t>(k)].str());
  }
  FUZZ_CHECK(std::is_sorted(names1.begin(), names1.end()));
  FUZZ_CHECK(std::is_sorted(names2.begin(), names2.end(),
                            [](const std::string& a, const std::string& b) {
                              return ExtensionFirst(a) < ExtensionFirst(b);
                            }));
  std::sort(formatted.begin(), formatted.end());
  // Equal to the sorted input, so no entry was lost, doubled or changed.
  FUZZ_CHECK(names1 == formatted);
  // These are in extension order, so they are put in plain order before the same comparison.
  std::sort(names2.begin(), names2.end());
  FUZZ_CHECK(names2 == formatted);
}

// Any texts, any stretch: only texts[lo..hi] move, and they end in order.
void CheckQuickSort(const std::vector<std::string>& texts, std::uint8_t a, std::uint8_t b) {
  std::array<std::string, kDirectoryEntries + 1> table;
  const int count = static_cast<int>(std::min<std::size_t>(texts.size(), kDirectoryEntries));
  for (int k = 1; k <= count; ++k) table[static_cast<std::size_t>(k)] = texts[static_cast<std::size_t>(k - 1)];
  // Keeps 1 <= lo <= hi <= count: with count 5, a 7 and b 10, lo is 1 + 2 = 3 and hi is 3 + 10 % 3
  // = 4. Without texts, 1 and 0 make an empty stretch.
  const int lo = count == 0 ? 1 : 1 + a % count;
  const int hi = count == 0 ? 0 : lo + b % (count - lo + 1);
  auto sorted = table;
  std::sort(sorted.begin() + lo, sorted.begin() + hi + 1);
  QuickSortEntries(table, lo, hi);
  // Compares the whole table, so an entry moved outside lo..hi fails too.
  FUZZ_CHECK(table == sorted);
}

}  // namespace
}  // namespace scrivo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace scrivo;
  fuzz::InputParts input(data, size);
  const std::uint8_t a = input.Byte();
  const std::uint8_t b = input.Byte();
  // Two line feeds in a row give an empty name, which is checked like the others.
  std::vector<std::string> names;
  while (!input.empty()) names.emplace_back(input.Part("\n"));
  for (const std::string& name : names) CheckEntry(name);
  CheckSorts(names);
  CheckQuickSort(names, a, b);
  return 0;
}
