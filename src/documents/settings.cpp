#include "documents/settings.h"

#include <string>

#include "documents/document_file.h"
#include "documents/file_name_entry.h"
#include "documents/ruler.h"

namespace scrivo {

namespace {

constexpr std::string_view kSettingsName = "define.scv";
void ReadRecords(EditorState& state, TextFile& file) {
  // A short file ends the loop early and leaves the remaining records as Clear left them; lines
  // after the last record are not read.
  for (int record = 1; record <= SettingsRecords::kCount && !file.AtEndOfFile(); ++record) {
    state.startup.settingsRecords[record] = file.ReadLine(80);
  }
  file.CloseFile();
}

void UseDefaultRecords(EditorState& state) {
  SettingsRecords& records = state.startup.settingsRecords;
  records.frameLeft() = "8";
  records.frameTop() = "4";
  records.frameRight() = "71";
  records.frameBottom() = "20";
  records.ruler() = kDefaultRuler;
}

// The smallest frame accepted, 15 columns and 4 rows between its edges, still leaves 14 text
// columns and one text line.
bool GeometryValid(const WindowGeometry& g) {
  return g.frameLeft >= 0 && g.frameLeft <= 68 && g.frameRight >= 15 && g.frameRight <= 81 &&
         g.frameRight - g.frameLeft >= 15 && g.frameTop >= 1 && g.frameTop <= g.screenRows - 4 &&
         g.frameBottom >= 5 && g.frameBottom <= g.screenRows && g.frameBottom - g.frameTop >= 4;
}

// Looks behind the folder part, so the dots in "..\LETTER" do not count as an extension.
bool HasExtension(std::string_view name) {
  std::size_t folder = name.find_last_of("/\\:");
  std::string_view last = folder == std::string_view::npos ? name : name.substr(folder + 1);
  return last.find('.') != std::string_view::npos;
}

// In normal mode a document name carries ".SCV", as Save and Get complete typed names; the
// start-up name can only be completed once the mode is known. A name that no longer fits
// where names are tested would be cut into the name of another file, so it is not taken.
// The command line spells it as the system does; the program holds it as it holds the names
// it reads from the disk.
void CompleteStartupName(EditorState& state) {
  std::string name = state.files.ProgramPath(state.startup.startupFileName.view());
  if (state.mode == EditorMode::kNormal && !name.empty() && !HasExtension(name)) name += ".SCV";
  state.startup.startupFileName = name.size() <= kLongestFileName ? name : std::string();
}

}  // namespace

int SettingsNumber(std::string_view record) {
  std::size_t i = record.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (record[i] == '+' || record[i] == '-') {
    negative = record[i] == '-';
    ++i;
  }
  if (i >= record.size()) return 0;
  long value = 0;
  for (; i < record.size(); ++i) {
    if (record[i] < '0' || record[i] > '9') return 0;
    value = value * 10 + (record[i] - '0');
    // Stopping here keeps long digit strings from overflowing. 32768 itself is let through because
    // "-32768" is valid; the range check at the end turns a positive 32768 into 0.
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

void ReadSettings(EditorState& state, TextFile& startupFile) {
  state.currentFileName.clear();
  state.startup.loadStartupFile = false;
  state.startup.settingsRecords.Clear();

  FileSearch& search = state.fileSearch;
  TextFile settingsFile(state.files);
  LimitToADocument(settingsFile);  // its records are a few short lines
  state.startup.settingsFileName = kSettingsName;
  if (!search.FileExists(state.startup.settingsFileName, settingsFile)) {
    state.startup.settingsFileName = search.FindOnPath(kSettingsName);
  }
  if (search.FileExists(state.startup.settingsFileName, settingsFile)) {
    ReadRecords(state, settingsFile);
  } else {
    UseDefaultRecords(state);
  }
  SettingsRecords& records = state.startup.settingsRecords;

  state.mode = SettingsNumber(records.mode()) == 12 ? EditorMode::kEnhanced : EditorMode::kNormal;

  if (state.geometry.fullScreen) {
    records.frameLeft() = "0";
    records.frameTop() = "1";
    records.frameRight() = "81";
    records.frameBottom() = std::to_string(state.geometry.screenRows);
  }

  CompleteStartupName(state);
  if (search.FileExists(state.startup.startupFileName, startupFile)) {
    state.startup.memoRecipient.clear();
    state.startup.loadStartupFile = true;
  }
  if (!state.startup.startupFileName.empty()) state.currentFileName = state.startup.startupFileName;

  state.geometry.frameLeft = SettingsNumber(records.frameLeft());
  state.geometry.frameTop = SettingsNumber(records.frameTop());
  state.geometry.frameRight = SettingsNumber(records.frameRight());
  state.geometry.frameBottom = SettingsNumber(records.frameBottom());
  if (!GeometryValid(state.geometry)) {
    state.geometry.frameLeft = 8;
    state.geometry.frameTop = 4;
    state.geometry.frameRight = 71;
    state.geometry.frameBottom = 21;
  }
  state.geometry.textHeight = state.geometry.frameBottom - state.geometry.frameTop - 3;
  state.geometry.textWidth = std::min(state.geometry.frameRight - state.geometry.frameLeft - 1, 80);

  InitRuler(state.ruler, state.geometry.textWidth, records.ruler());
}

}  // namespace scrivo
