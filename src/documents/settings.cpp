#include "documents/settings.h"

#include <string>

#include "documents/file_name_entry.h"
#include "documents/ruler.h"

namespace scrivo {

namespace {

constexpr std::string_view kSettingsName = "define.scv";
constexpr int kRecordCount = 11;

void ReadRecords(EditorState& state) {
  TextFile& file = state.toolkit.workFile();
  for (int record = 1; record <= kRecordCount && !file.AtEndOfFile(); ++record) {
    state.settingsRecords[static_cast<std::size_t>(record)] = file.ReadLine(80);
  }
  file.CloseFile();
}

void UseDefaultRecords(EditorState& state) {
  state.settingsRecords[4] = "8";
  state.settingsRecords[5] = "4";
  state.settingsRecords[6] = "71";
  state.settingsRecords[7] = "20";
  state.settingsRecords[8] = kDefaultRuler;
}

bool GeometryValid(const EditorState& s) {
  return s.frameLeft >= 0 && s.frameLeft <= 68 && s.frameRight >= 15 && s.frameRight <= 81 &&
         s.frameRight - s.frameLeft >= 15 && s.frameTop >= 1 && s.frameTop <= s.screenRows - 4 &&
         s.frameBottom >= 5 && s.frameBottom <= s.screenRows && s.frameBottom - s.frameTop >= 4;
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
  std::string name = state.startupFileName.str();
  if (state.mode == kNormalMode && !name.empty() && !HasExtension(name)) name += ".SCV";
  state.startupFileName = name.size() <= kLongestFileName ? name : std::string();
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

void ReadSettings(EditorState& state) {
  state.currentFileName.clear();
  state.loadStartupFile = false;
  for (auto& record : state.settingsRecords) record.clear();

  WindowToolkit& toolkit = state.toolkit;
  state.settingsFileName = kSettingsName;
  if (!toolkit.FileExists(state.settingsFileName)) {
    state.settingsFileName = toolkit.FindOnPath(kSettingsName);
  }
  if (toolkit.FileExists(state.settingsFileName)) {
    ReadRecords(state);
  } else {
    UseDefaultRecords(state);
  }
  auto& records = state.settingsRecords;

  if (!records[10].empty()) state.fontMenuLetter = records[10][0];
  if (!records[11].empty()) state.printerLetter = records[11][0];
  state.mode = SettingsNumber(records[9]) == 12 ? kEnhancedMode : kNormalMode;

  if (state.fullScreen) {
    records[4] = "0";
    records[5] = "1";
    records[6] = "81";
    records[7] = std::to_string(state.screenRows);
  }

  CompleteStartupName(state);
  if (toolkit.FileExists(state.startupFileName)) {
    state.memoRecipient.clear();
    state.loadStartupFile = true;
  }
  if (!state.startupFileName.empty()) state.currentFileName = state.startupFileName;

  state.frameLeft = SettingsNumber(records[4]);
  state.frameTop = SettingsNumber(records[5]);
  state.frameRight = SettingsNumber(records[6]);
  state.frameBottom = SettingsNumber(records[7]);
  state.settingsValid = GeometryValid(state);
  if (!state.settingsValid) {
    state.frameLeft = 8;
    state.frameTop = 4;
    state.frameRight = 71;
    state.frameBottom = 21;
  }
  state.textHeight = state.frameBottom - state.frameTop - 3;
  state.textWidth = std::min(state.frameRight - state.frameLeft - 1, 80);

  state.rulerSource = records[8];
  InitRuler(state, records[8]);
}

}  // namespace scrivo
