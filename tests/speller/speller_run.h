#pragma once
// What the spelling checker tests share: an editor holding given lines, word lists written
// in their format, and the texts of the usual popup.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "speller/spelling_results.h"
#include "../support/editor_run.h"
#include "editor/editing_screen.h"

namespace scrivo::testing {

// Starts the editor, gives it these lines and shows them from line 1.
inline void StartWith(EditorRun& run, const std::vector<std::string>& lines) {
  run.Run(KeyScript());
  for (std::size_t i = 0; i < lines.size(); ++i)
    run.state.document.ReplaceLine(static_cast<int>(i) + 1, lines[i]);
  run.state.document.lastLine = std::max(1, static_cast<int>(lines.size()));
  run.Continue(KeyScript().Key(scan::kCtrlPgUp));
}

// Starts the editor on these lines as though its last spell check had found these words.
inline void StartAfterCheck(EditorRun& run, const std::vector<std::string>& errors,
                            const std::vector<std::string>& lines) {
  StartWith(run, lines);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    Spelling(run.state).possibleErrors[static_cast<int>(i) + 1] = errors[i];
  }
  Spelling(run.state).possibleErrorCount = static_cast<int>(errors.size());
  Spelling(run.state).spellChecked = true;
}

// The words, each followed by CR LF.
inline std::string WordList(const std::vector<std::string>& words) {
  std::string file;
  for (const std::string& word : words) file += word + "\r\n";
  return file;
}

// The inside of the usual popup (columns 12..65, rows 8..16): viewport column x, row y.
inline std::string PopupText(const EditorRun& run, int x, int y, int length) {
  return run.Text(11 + x, 7 + y, length);
}

// Distinct words of letters only: "wb", "wc", ... made from the number.
inline std::string NumberWord(int n, char first = 'w') {
  std::string word(1, first);
  for (; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
  return word;
}

// The names in a folder, to see that no work file was left.
inline std::set<std::string> FolderNamesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace scrivo::testing
