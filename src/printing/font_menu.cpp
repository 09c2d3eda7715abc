#include "printing/font_menu.h"

#include <algorithm>
#include <string>

#include "screen/answer_keys.h"
#include "screen/fitted_text.h"
#include "printing/font_codes.h"
#include "printing/printer_setup.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kFrameTextAttribute = 0x30;
constexpr int kFrameTopRow = 7;
constexpr int kFrameBottomRow = 17;
constexpr int kHeaderColumn = 25;
constexpr int kFormfeedStateColumn = 60;
constexpr int kCyan = 3, kYellow = 14, kWhite = 15;
constexpr int kNameColumn = 20, kNameRow = 8;

void ShowFormfeedState(EditorState& state) {
  state.toolkit.PutText(PrinterSetupOf(state).formfeedOn ? "ON " : "OFF", kFormfeedStateColumn,
                        kFrameTopRow, kFrameTextAttribute);
}

// The name keeps to its row, its end (the styles chosen last) shown when it is too long: a
// name that wrapped would scroll the popup and push the menu's rows up. The row's last
// column stays free, as a character written there moves the cursor on to the next row.
std::string FittedFontName(EditorState& state) {
  const Viewport& inside = state.console().viewport();
  const int room = inside.x2 - inside.x1 + 1 - kNameColumn;
  return KeepingTheEnd(PrinterSetupOf(state).printerFontName.view(),
                       static_cast<std::size_t>(std::max(room, 0)));
}

void DrawFontMenu(EditorState& state, const FontMenuTable& menu) {
  WindowToolkit& toolkit = state.toolkit;
  toolkit.PutText(menu.header, kHeaderColumn, kFrameTopRow, kFrameTextAttribute);
  if (menu.hasFormfeedToggle) ShowFormfeedState(state);

  Console& console = state.console();
  console.WriteLine("Be sure printer ready and paper set properly. You can");
  console.WriteText("select ONE of the font ");
  console.SetTextColor(kCyan);
  console.WriteText("TYPES");
  console.SetTextColor(kYellow);
  console.WriteLine(" then any number of the");
  console.SetTextColor(kWhite);
  console.WriteText("STYLES");
  console.SetTextColor(kYellow);
  console.WriteLine(" listed. Some combinations are not compatible.");
  console.WriteLine();
  console.SetTextColor(kCyan);
  console.WriteLine(menu.typesLine);
  console.SetTextColor(kWhite);
  console.WriteLine(menu.stylesLine);
  console.SetTextColor(kYellow);
  console.WriteLine();
  console.WriteText("Current Setting => ");
  console.WriteLine(FittedFontName(state));

  toolkit.PutText("ENTER = Print[current setting]   ESC = Do not print", 13, kFrameBottomRow,
                  kFrameTextAttribute);
}

void ShowFontName(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(kNameColumn, kNameRow);
  console.ClearToLineEnd();
  console.WriteText(FittedFontName(state));
}

// A short click, so that the toggle is heard as well as seen.
void ToggleFormfeed(EditorState& state) {
  PrinterSetup& setup = PrinterSetupOf(state);
  setup.formfeedOn = !setup.formfeedOn;
  ShowFormfeedState(state);
  state.machine.Tone(4000);
  state.machine.Pause(5);
  state.machine.Silence();
}

void ChooseType(EditorState& state, const FontMenuTable& menu, const FontKey& key) {
  PrinterSetup& setup = PrinterSetupOf(state);
  setup.printerCodes = menu.typePrefix;
  setup.printerCodes += key.bytes;
  setup.printerFontName = key.name;
  setup.fontType = key.type;
}

// A style with no type chosen yet extends whatever the codes and the name hold.
void AddStyle(EditorState& state, const FontKey& key) {
  PrinterSetup& setup = PrinterSetupOf(state);
  if (RefusedUnder(key, setup.fontType)) {
    state.toolkit.Beep();
    return;
  }
  setup.printerCodes += key.bytes;
  setup.printerFontName += key.name;
}

void ActOnFontKey(EditorState& state, const FontMenuTable& menu, const FontKey& key) {
  switch (key.role) {
    case FontKeyRole::kType:
      ChooseType(state, menu, key);
      break;
    case FontKeyRole::kStyle:
      AddStyle(state, key);
      break;
    case FontKeyRole::kFormfeed:
      ToggleFormfeed(state);
      // The name has not changed, so it is not redrawn.
      return;
  }
  ShowFontName(state);
}

void RunFontMenu(EditorState& state, const FontMenuTable& menu) {
  DrawFontMenu(state, menu);
  PrinterSetupOf(state).fontType = kNoFontType;
  state.console().GotoXY(kNameColumn, kNameRow);
  for (;;) {
    const std::uint8_t answer = ReadWholeKey(state.machine);
    if (answer == ctrl::kEnter) return;
    if (answer == ctrl::kEscape) {
      PrinterSetupOf(state).printerCodes = kDoNotPrint;
      return;
    }
    const FontKey* key = FindFontKey(menu, answer);
    if (key == nullptr) {
      state.toolkit.Beep();
    } else {
      ActOnFontKey(state, menu, *key);
    }
  }
}

char UpperCase(std::uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : static_cast<char>(key);
}

}  // namespace

const FontKey* FindFontKey(const FontMenuTable& menu, std::uint8_t key) {
  // An extended key arrives as 0, which is none of the letters.
  for (const FontKey& candidate : menu.keys) {
    if (candidate.letter == UpperCase(key)) return &candidate;
  }
  return nullptr;
}

void EpsonFontMenu(EditorState& state) { RunFontMenu(state, EpsonCodes()); }
void ProprinterFontMenu(EditorState& state) { RunFontMenu(state, ProprinterCodes()); }

}  // namespace scrivo
