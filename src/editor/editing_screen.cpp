#include "editor/editing_screen.h"

#include <string>

#include "editor/document.h"

namespace scrivo {

namespace {

constexpr std::uint8_t kStatusAttribute = 0x70;
constexpr std::uint8_t kInsertMarkAttribute = 0x71;
constexpr std::uint8_t kBorderAttribute = 0x4F;
constexpr std::uint8_t kRecordingAttribute = 0xCF;
constexpr std::uint8_t kNarrowRecordingAttribute = 0xF4;
constexpr std::uint8_t kNarrowSavedAttribute = 0x74;

// The KeySaver indicator of the wide layout. Its place is given as a column past the right
// edge of the legend row, which the linear screen addressing puts on the bottom border.
void ShowWideKeySaver(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  const int R = state.frameRight, legendRow = state.frameBottom - 1;
  if (state.recording) {
    toolkit.PutText(" KeySaver Mode     ", R + 55, legendRow, kRecordingAttribute);
    if (state.savedKeys.size() > 254) {
      toolkit.Beep();
      toolkit.PutNumber(254, 3, R + 70, legendRow, kRecordingAttribute);
    } else {
      toolkit.PutNumber(static_cast<long>(state.savedKeys.size()), 3, R + 70, legendRow,
                        kBorderAttribute);
    }
  } else if (!state.savedKeys.empty()) {
    toolkit.PutText(" Keys Saved =  " + state.savedKeysCountText.str() + " ", R + 55, legendRow,
                    kBorderAttribute);
  } else {
    toolkit.PutText(std::string(20, '\xCD'), R + 55, legendRow, kBorderAttribute);
  }
}

void ShowNarrowKeySaver(EditorState& state) {
  const int L = state.frameLeft, T = state.frameTop;
  if (state.recording) {
    state.toolkit.PutNumber(static_cast<long>(state.savedKeys.size()), 3, L + 12, T + 1,
                            kNarrowRecordingAttribute);
  } else if (!state.savedKeys.empty()) {
    state.toolkit.PutText(state.savedKeysCountText, L + 12, T + 1, kNarrowSavedAttribute);
  }
}

}  // namespace

void SetLineColour(EditorState& state, int line) {
  state.lineAttribute = LineInBlock(state, state.currentLine) ? kBlockAttribute : kTextAttribute;
  state.console().SetTextColor(LineInBlock(state, line) ? 1 : 0);
}

void RedrawText(EditorState& state) {
  state.console().ClearViewport();
  for (int i = 1; i <= state.textHeight; ++i) {
    state.currentLine = i;
    SetLineColour(state, i);
    state.toolkit.PutText(state.line(i), state.frameLeft + 1, state.frameTop + 1 + i,
                          state.lineAttribute);
  }
  state.cursorColumn = 1;
  state.cursorRow = 1;
  state.currentLine = 1;
  UpdateStatus(state);
}

void DrawLegend(EditorState& state) {
  ReadClock(state);
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.frameLeft, T = state.frameTop, B = state.frameBottom;
  if (WideLayout(state)) {
    toolkit.PutText(state.dateLong.str() + "   " + state.timeText.str() + std::string(13, ' '),
                    L + 1, T + 1, kStatusAttribute);
    toolkit.PutText("row:     col:    ", L + 45, T + 1, kStatusAttribute);
    toolkit.PutText("F1 Hlp\xB3" "2 Sav\xB3" "3 Get\xB3" "4 Mar\xB3" "5 Prt\xB3" "6 Dln\xB3"
                    "7 Ref\xB3" "8 Dir\xB3" "9 Rst\xB3" "10 End",
                    L + 1, B - 1, kStatusAttribute);
    toolkit.PutText(state.insertMode ? "Insert" : "      ", L + 35, T + 1, kInsertMarkAttribute);
  } else {
    toolkit.PutText("r:    c:    ", L + 1, T + 1, kStatusAttribute);
    toolkit.PutText("F1 Hlp\xB3" "10 End", L + 1, B - 1, kStatusAttribute);
    toolkit.PutText(state.insertMode ? "In" : "  ", L + 12, T + 1, kInsertMarkAttribute);
  }
  UpdateStatus(state);
}

void ShowCurrentFile(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.frameLeft, B = state.frameBottom;
  if (WideLayout(state)) {
    toolkit.PutText(std::string(56, '\xCD'), L + 2, B, kBorderAttribute);
    std::string label = state.currentFileName.empty()
                            ? std::string(" Current File: NONE ASSIGNED ")
                            : " Current File: " + state.currentFileName.str() + " ";
    toolkit.PutText(label, L + 2, B, kBorderAttribute);
  } else {
    toolkit.PutText(std::string(14, '\xCD'), L + 1, B, kBorderAttribute);
    if (!state.currentFileName.empty()) {
      toolkit.PutText(" " + state.currentFileName.str() + " ", L + 1, B, kBorderAttribute);
    }
  }
}

void UpdateStatus(EditorState& state) {
  state.lineNumberText = RightAligned(state.currentLine, 3);
  state.columnText = RightAligned(state.cursorColumn, 2);
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.frameLeft, T = state.frameTop;
  if (WideLayout(state)) {
    ReadClock(state);
    toolkit.PutText(state.timeText, L + 21, T + 1, kStatusAttribute);
    toolkit.PutText(state.lineNumberText, L + 50, T + 1, kStatusAttribute);
    toolkit.PutText(state.columnText, L + 59, T + 1, kStatusAttribute);
    ShowWideKeySaver(state);
  } else {
    toolkit.PutText(state.lineNumberText, L + 3, T + 1, kStatusAttribute);
    toolkit.PutText(state.columnText, L + 9, T + 1, kStatusAttribute);
    ShowNarrowKeySaver(state);
  }
  RecomputeLastLine(state);
  Console& console = state.console();
  console.GotoXY(state.cursorColumn, state.cursorRow);
  console.SetTextColor(0);
  console.SetTextBackground(2);
}

}  // namespace scrivo
