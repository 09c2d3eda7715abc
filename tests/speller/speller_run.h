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

// The rows of the dictionary update's popup (columns 18..59, rows 10..14), joined by single
// blanks: a message whose rows ran over the popup's edge, or scrolled out of it, reads torn
// or short.
inline std::string UpdatePopupMessage(const EditorRun& run) {
  std::string message;
  for (int row = 10; row <= 14; ++row) {
    for (char c : run.Text(18, row, 42)) {
      if (c != ' ' || (!message.empty() && message.back() != ' ')) message += c;
    }
    if (!message.empty() && message.back() != ' ') message += ' ';
  }
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return message;
}

// What the update shows when the file `name` could not be written, as UpdatePopupMessage
// reads it.
inline std::string LockedFileMessage(const std::string& name, int error) {
  return "Something is wrong, I can't write the new file. The disk is probably write "
         "protected or else the file " + name + " is locked. I/O Error number is " +
         std::to_string(error) + ". Aborting.";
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
