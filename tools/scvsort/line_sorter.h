#pragma once
// The sort itself: lines split from a file's bytes at CR LF, as the editor ends them (a lone
// LF or CR is a character of its line), ordered stably by the text from a column on, and
// joined again with CR LF. The input is a document: the user's own plain file, never
// through a link, of at most the editor's 500 lines; the output is the user's alone (0600).

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "sorter_options.h"

namespace scvsort {

// The lines of the bytes; a last line without its end counts, an empty file has none.
std::vector<std::string> SplitLines(std::string_view bytes);
// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Orders the lines by their text from `keyColumn` (from 1; a shorter line has an empty key),
// in byte order or, when caseBlind, with a-z taken as A-Z; lines of equal keys keep their
// order, also when descending.
void SortByColumn(std::vector<std::string>& lines, std::size_t keyColumn, bool descending,
                  bool caseBlind);

// The whole program: reads, sorts and writes as the words say. Prints one line on `errors`
// and writes no output file when anything fails. Returns the exit code: 0 on success.
int RunSorter(const std::vector<std::string>& words, std::ostream& messages,
              std::ostream& errors);

}  // namespace scvsort
