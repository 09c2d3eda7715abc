/*
 * Paints what stands inside and on the editing frame: text lines, status bar, legend, file name
 * and KeySaver indicator, in a wide or a narrow layout chosen by the text width. RedrawText and
 * DrawLegend draw the fixed parts and end in UpdateStatus, which fills in the changing numbers,
 * has the document settle its last line and puts the cursor back. All of it reads the shared
 * EditorState, and RedrawText also resets the cursor and current line there.
 */
#include "editor/editing_screen.h"

#include <algorithm>
#include <string>

#include "editor/clock_texts.h"
#include "screen/fitted_text.h"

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
constexpr int kKeySaverColumnPastTheEdge = 55;

// With the right edge at 71 the indicator starts at column 126 of the legend row, which on an
// 80-column screen is column 46 of the border below. The count, 15 columns further on, falls on
// the trailing blanks of the recording text, so that text has to be written first.
void ShowWideKeySaver(EditorState& state) {
  WindowToolkit& toolkit = state.toolkit;
  const int R = state.geometry.frameRight, legendRow = state.geometry.frameBottom - 1;
  if (state.keySaver.recording) {
    toolkit.PutText(" KeySaver Mode     ", R + kKeySaverColumnPastTheEdge, legendRow,
                    kRecordingAttribute);
    // A full recording holds 255 bytes; it is shown as 254, with a beep at each refresh.
    if (state.keySaver.savedKeys.size() > 254) {
      toolkit.Beep();
      toolkit.PutNumber(254, 3, R + 70, legendRow, kRecordingAttribute);
    } else {
      toolkit.PutNumber(static_cast<long>(state.keySaver.savedKeys.size()), 3, R + 70, legendRow,
                        kBorderAttribute);
    }
  } else if (!state.keySaver.savedKeys.empty()) {
    toolkit.PutText(" Keys Saved =  " + state.keySaver.savedKeysCountText.str() + " ",
                    R + kKeySaverColumnPastTheEdge, legendRow, kBorderAttribute);
  } else {
    // Twenty border characters cover either text above, which take 19 columns each.
    toolkit.PutText(std::string(20, '\xCD'), R + kKeySaverColumnPastTheEdge, legendRow,
                    kBorderAttribute);
  }
}

// The count shares its columns with the insert mark that DrawLegend writes. With nothing recorded
// it writes nothing, so the mark stays.
void ShowNarrowKeySaver(EditorState& state) {
  const int L = state.geometry.frameLeft, T = state.geometry.frameTop;
  if (state.keySaver.recording) {
    state.toolkit.PutNumber(static_cast<long>(state.keySaver.savedKeys.size()), 3, L + 12, T + 1,
                            kNarrowRecordingAttribute);
  } else if (!state.keySaver.savedKeys.empty()) {
    state.toolkit.PutText(state.keySaver.savedKeysCountText, L + 12, T + 1, kNarrowSavedAttribute);
  }
}

}  // namespace

// The toolkit's attribute follows currentLine while the console's colour follows the line passed
// in, so a caller that wants both to agree sets currentLine first, as RedrawText does.
void SetLineColour(EditorState& state, int line) {
  state.lineAttribute =
      LineInBlock(state.document, state.document.currentLine) ? kBlockAttribute : kTextAttribute;
  state.console().SetTextColor(LineInBlock(state.document, line) ? 1 : 0);
}

void RedrawText(EditorState& state) {
  state.console().ClearViewport();
  for (int i = 1; i <= state.geometry.textHeight; ++i) {
    // SetLineColour reads currentLine, so the loop borrows it; it goes back to 1 before
    // UpdateStatus shows it.
    state.document.currentLine = i;
    SetLineColour(state, i);
    // A memo header line may be wider than the window: the frame's border stays.
    const std::string_view text = state.line(i).view();
    state.toolkit.PutText(text.substr(0, static_cast<std::size_t>(state.geometry.textWidth)),
                          state.geometry.frameLeft + 1, state.geometry.frameTop + 1 + i,
                          state.lineAttribute);
  }
  state.cursorColumn = 1;
  state.cursorRow = 1;
  state.document.currentLine = 1;
  UpdateStatus(state);
}

void DrawLegend(EditorState& state) {
  ReadClock(state);
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.geometry.frameLeft, T = state.geometry.frameTop,
            B = state.geometry.frameBottom;
  if (WideLayout(state.geometry)) {
    toolkit.PutText(
        state.clock.dateLong.str() + "   " + state.clock.timeText.str() + std::string(13, ' '),
        L + 1, T + 1, kStatusAttribute);
    // The blanks leave room for UpdateStatus: the line number goes to L + 50 and the column to L +
    // 59, each just behind its label.
    toolkit.PutText("row:     col:    ", L + 45, T + 1, kStatusAttribute);
    // The literals are split after each \xB3 because a hex escape takes in every hex digit that
    // follows, and the next key's number would become part of it.
    toolkit.PutText("F1 Hlp\xB3" "2 Sav\xB3" "3 Get\xB3" "4 Mar\xB3" "5 Prt\xB3" "6 Dln\xB3"
                    "7 Ref\xB3" "8 Dir\xB3" "9 Rst\xB3" "10 End",
                    L + 1, B - 1, kStatusAttribute);
    toolkit.PutText(state.insertMode ? "Insert" : "      ", L + 35, T + 1, kInsertMarkAttribute);
  } else {
    toolkit.PutText("r:    c:    ", L + 1, T + 1, kStatusAttribute);
    toolkit.PutText("F1 Hlp\xB3" "10 End", L + 1, B - 1, kStatusAttribute);
    // Written after the labels, whose last blank falls on this same column.
    toolkit.PutText(state.insertMode ? "In" : "  ", L + 12, T + 1, kInsertMarkAttribute);
  }
  UpdateStatus(state);
}

// The name's room on the bottom border: from its first column up to the wide layout's
// KeySaver indicator, or up to the corner in the narrow layout, which has none there. A
// name too long for it shows its end, where the file's own name stands; what a longer
// name left is cleared first.
void ShowCurrentFile(EditorState& state) {
  const int L = state.geometry.frameLeft, R = state.geometry.frameRight,
            B = state.geometry.frameBottom;
  const bool wide = WideLayout(state.geometry);
  const int first = wide ? L + 2 : L + 1;
  // The indicator's column less one screen row is where it starts on the border; the name stops
  // one before it. With edges at 8 and 71 the name has columns 10 to 45, a room of 36.
  const int last = wide ? R + kKeySaverColumnPastTheEdge - kScreenColumns - 1 : R - 1;
  const std::size_t room = static_cast<std::size_t>(std::max(last - first + 1, 0));
  const std::string_view name = state.currentFileName.view();
  std::string label;
  if (wide && name.empty()) {
    label = " Current File: NONE ASSIGNED ";
  } else if (wide) {
    constexpr std::string_view kLead = " Current File: ";
    // The lead takes 15 columns and the closing blank one, so a room of 36 leaves 20 for the name.
    // The subtraction is unsigned and needs a room of at least 16.
    label = std::string(kLead) + KeepingTheEnd(name, room - kLead.size() - 1) + " ";
  } else if (!name.empty()) {
    // Raising the room to 2 keeps the unsigned subtraction from wrapping; the cut below then
    // shortens the two blanks to what really fits.
    label = " " + KeepingTheEnd(name, std::max<std::size_t>(room, 2) - 2) + " ";
  }
  label.resize(std::min(label.size(), room));
  WindowToolkit& toolkit = state.toolkit;
  toolkit.PutText(std::string(room, '\xCD'), first, B, kBorderAttribute);
  toolkit.PutText(label, first, B, kBorderAttribute);
}

void UpdateStatus(EditorState& state) {
  // Fixed widths let a shorter number cover a longer one, such as 99 after 100.
  const std::string lineNumberText = RightAligned(state.document.currentLine, 3);
  const std::string columnText = RightAligned(state.cursorColumn, 2);
  WindowToolkit& toolkit = state.toolkit;
  const int L = state.geometry.frameLeft, T = state.geometry.frameTop;
  if (WideLayout(state.geometry)) {
    ReadClock(state);
    toolkit.PutText(state.clock.timeText, L + 21, T + 1, kStatusAttribute);
    toolkit.PutText(lineNumberText, L + 50, T + 1, kStatusAttribute);
    toolkit.PutText(columnText, L + 59, T + 1, kStatusAttribute);
    ShowWideKeySaver(state);
  } else {
    toolkit.PutText(lineNumberText, L + 3, T + 1, kStatusAttribute);
    toolkit.PutText(columnText, L + 9, T + 1, kStatusAttribute);
    ShowNarrowKeySaver(state);
  }
  state.document.SettleLastLine();
  Console& console = state.console();
  console.GotoXY(state.cursorColumn, state.cursorRow);
  // Black on green again, as in kTextAttribute, whatever SetLineColour chose last.
  console.SetTextColor(0);
  console.SetTextBackground(2);
}

}  // namespace scrivo
