#include "documents/settings.h"

#include <string>

#include "documents/file_name_entry.h"
#include "documents/ruler.h"

namespace scrivo {

namespace {

constexpr std::string_view kSettingsName = "define.scv";
constexpr int kRecordCount = 11;

void ReadRecords(EditorState& state, TextFile& file) {
  for (int record = 1; record <= kRecordCount && !file.AtEndOfFile(); ++record) {
    state.startup.settingsRecords[static_cast<std::size_t>(record)] = file.ReadLine(80);
  }
  file.CloseFile();
}

void UseDefaultRecords(EditorState& state) {
  state.startup.settingsRecords[4] = "8";
  state.startup.settingsRecords[5] = "4";
  state.startup.settingsRecords[6] = "71";
  state.startup.settingsRecords[7] = "20";
  state.startup.settingsRecords[8] = kDefaultRuler;
}

bool GeometryValid(const WindowGeometry& g) {
  return g.frameLeft >= 0 && g.frameLeft <= 68 && g.frameRight >= 15 && g.frameRight <= 81 &&
         g.frameRight - g.frameLeft >= 15 && g.frameTop >= 1 && g.frameTop <= g.screenRows - 4 &&
         g.frameBottom >= 5 && g.frameBottom <= g.screenRows && g.frameBottom - g.frameTop >= 4;
}

bool HasExtension(std::string_view name) {
  std::size_t folder = name.find_last_of("/\\:");
  std::string_view last = folder == std::string_view::npos ? name : name.substr(folder + 1);
  return last.find('.') != std::string_view::npos;
}

// In normal mode a document name carries ".SCV", as Save and Get complete typed names; the
// start-up name can only be completed once the mode is known. A name that no longer fits
// where names are tested would be cut into the name of another file, so it is not taken.
void CompleteStartupName(EditorState& state) {
  std::string name = state.startup.startupFileName.str();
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
    if (value > 32768) return 0;
  }
  if (negative) value = -value;
  return value < -32768 || value > 32767 ? 0 : static_cast<int>(value);
}

void ReadSettings(EditorState& state, TextFile& startupFile) {
  state.currentFileName.clear();
  state.startup.loadStartupFile = false;
  for (auto& record : state.startup.settingsRecords) record.clear();

  FileSearch& search = state.fileSearch;
  TextFile settingsFile(state.files);
  state.startup.settingsFileName = kSettingsName;
  if (!search.FileExists(state.startup.settingsFileName, settingsFile)) {
    state.startup.settingsFileName = search.FindOnPath(kSettingsName);
  }
  if (search.FileExists(state.startup.settingsFileName, settingsFile)) {
    ReadRecords(state, settingsFile);
  } else {
    UseDefaultRecords(state);
  }
  auto& records = state.startup.settingsRecords;

  if (!records[10].empty()) state.printer.fontMenuLetter = records[10][0];
  if (!records[11].empty()) state.printer.printerLetter = records[11][0];
  state.mode = SettingsNumber(records[9]) == 12 ? EditorMode::kEnhanced : EditorMode::kNormal;

  if (state.geometry.fullScreen) {
    records[4] = "0";
    records[5] = "1";
    records[6] = "81";
    records[7] = std::to_string(state.geometry.screenRows);
  }

  CompleteStartupName(state);
  if (search.FileExists(state.startup.startupFileName, startupFile)) {
    state.startup.memoRecipient.clear();
    state.startup.loadStartupFile = true;
  }
  if (!state.startup.startupFileName.empty()) state.currentFileName = state.startup.startupFileName;

  state.geometry.frameLeft = SettingsNumber(records[4]);
  state.geometry.frameTop = SettingsNumber(records[5]);
  state.geometry.frameRight = SettingsNumber(records[6]);
  state.geometry.frameBottom = SettingsNumber(records[7]);
  if (!GeometryValid(state.geometry)) {
    state.geometry.frameLeft = 8;
    state.geometry.frameTop = 4;
    state.geometry.frameRight = 71;
    state.geometry.frameBottom = 21;
  }
  state.geometry.textHeight = state.geometry.frameBottom - state.geometry.frameTop - 3;
  state.geometry.textWidth = std::min(state.geometry.frameRight - state.geometry.frameLeft - 1, 80);

  InitRuler(state, records[8]);
}

}  // namespace scrivo
