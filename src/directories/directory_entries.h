#pragma once
// The directory browser's table: file names formatted to 12 columns with the dot in column 9,
// and its sorts by name and by extension.

#include <array>
#include <string>
#include <string_view>

#include "platform/bounded_text.h"

namespace scrivo {

inline constexpr int kDirectoryEntries = 300;
inline constexpr std::size_t kEntryWidth = 12;

using DirectoryEntry = Text<kEntryWidth>;
// directoryEntries[1..300]; [0] is unused, as the list counts from 1.
using DirectoryTable = std::array<DirectoryEntry, kDirectoryEntries + 1>;

// A name as the search gives it (at most 12 characters): a dot in positions 1 to 8 is moved
// to position 9 with blanks before it, then blanks fill up to 12 characters.
std::string FormatEntry(std::string_view name);

// The entry without its padding blanks.
std::string EntryName(std::string_view entry);

// Ascending byte order of the 12-character texts of entries 1..count.
void SortByName(DirectoryTable& entries, int count);
// By extension first (no extension before any, "C" before "COM"), then by name.
void SortByExtension(DirectoryTable& entries, int count);

// The sort both use, over texts[lo..hi]: a quicksort whose pivot is the median of three,
// which leaves stretches of six or fewer to a bubble sort.
void QuickSortEntries(std::array<std::string, kDirectoryEntries + 1>& texts, int lo, int hi);

}  // namespace scrivo
