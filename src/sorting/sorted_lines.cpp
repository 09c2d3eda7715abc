#include "sorting/sorted_lines.h"

#include <algorithm>

#include "editor/document.h"
#include "files/dos_files.h"

namespace scrivo {

namespace {

// Longer than any document line, so that a line the sorter lengthened is seen as changed.
constexpr std::size_t kLongestLineRead = 255;

bool SameLines(std::vector<std::string> a, std::vector<std::string> b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}

}  // namespace

std::vector<std::string> HandedLines(const EditorState& state) {
  std::vector<std::string> lines;
  for (int n = 1; n <= state.document.lastLine; ++n) {
    lines.push_back(state.line(n).str());
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadSortedLines(EditorState& state, TextFile& file,
                                                        const std::vector<std::string>& handed) {
  DosFiles& files = state.files;
  std::vector<std::string> sorted;
  bool readable = true;
  {
    UncheckedIo unchecked(files);
    // One line more than was handed is enough to know that the file holds too many.
    while (sorted.size() <= handed.size()) {
      const bool atEnd = file.AtEndOfFile();
      if (files.LastIoError() != 0) readable = false;
      if (atEnd || !readable) break;
      sorted.push_back(file.ReadLine(kLongestLineRead));
      if (files.LastIoError() != 0) readable = false;
    }
    file.CloseFile();
    files.ClearError();  // a failed close changes nothing here: the lines are read
  }
  if (!readable || !SameLines(handed, sorted)) return std::nullopt;
  return sorted;
}

void PutSortedLines(EditorState& state, const std::vector<std::string>& sorted) {
  ++state.textGeneration;
  // The sorted lines are exactly the text: no line is counted behind them.
  state.document.Load(sorted);
  state.document.EndAt(std::max(static_cast<int>(sorted.size()), 1));
  state.document.currentLine = 1;
}

}  // namespace scrivo
