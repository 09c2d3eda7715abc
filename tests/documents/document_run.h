#pragma once
// What the document tests share: a started editor holding given lines, the key scripts of the
// SAVE and GET popups, and the texts inside the usual popup.

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "../support/editor_run.h"
#include "editor/editing_screen.h"

namespace scrivo::testing {

// A settings file in normal mode with the default frame, except for the records given.
inline std::string SettingsFile(std::vector<std::string> records) {
  std::string file;
  for (const std::string& record : records) file += record + "\r\n";
  return file;
}

// Records 1 to 9 of the default frame with record 9 "12".
inline std::string EnhancedModeSettings() {
  return SettingsFile({"", "", "", "8", "4", "71", "20", "", "12"});
}

// Starts the editor and gives it these lines, lastLine and the Current File.
inline void StartWith(EditorRun& run, const std::vector<std::string>& lines, int lastLine,
                      std::string_view currentFile = "") {
  run.Run(KeyScript());
  for (std::size_t i = 0; i < lines.size(); ++i)
    run.state.document.ReplaceLine(static_cast<int>(i) + 1, lines[i]);
  run.state.document.lastLine = lastLine;
  run.state.currentFileName = currentFile;
  ShowCurrentFile(run.state);
}

// F2 (or F3) and a name typed into the popup's field, ended with Enter.
inline KeyScript SaveAs(std::string_view name) {
  return KeyScript().Key(scan::kF2).Text(name).Char(ctrl::kEnter);
}
inline KeyScript GetNamed(std::string_view name) {
  return KeyScript().Key(scan::kF3).Text(name).Char(ctrl::kEnter);
}
// The scripts one after the other.
inline KeyScript Join(std::initializer_list<KeyScript> parts) {
  KeyScript keys;
  for (const KeyScript& part : parts) {
    for (std::uint8_t byte : part.bytes()) keys.Char(byte);
  }
  return keys;
}

// The inside of the usual popup (columns 11..66, rows 7..17): row r, from column c.
inline std::string PopupText(const EditorRun& run, int column, int row, int length) {
  return run.Text(11 + column, 7 + row, length);
}

// The names in the test's folder (and in a folder inside it), to see that nothing was left.
inline std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace scrivo::testing
