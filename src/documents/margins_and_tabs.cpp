#include "documents/margins_and_tabs.h"

#include <array>
#include <string_view>

#include "screen/answer_keys.h"
#include "documents/ruler.h"
#include "editor/editing_screen.h"

namespace scrivo {

namespace {

constexpr int kBrown = 6, kCyan = 3, kYellow = 14, kBlack = 0;
constexpr std::uint8_t kStatusAttribute = 0x70;
constexpr PopupLook kExplanationPopup{.y1 = 8, .interiorAttribute = 0x60, .frameAttribute = 0x70};
constexpr std::string_view kRulerCharacters = ".+123456789TR P";

constexpr std::array<std::string_view, 7> kExplanation{
    "The top line now shows where your Right margin, Tabs ",
    "and Printer offset are set. If you choose to make    ",
    "changes, place an R where you want the right margin, ",
    "T(s) for tab stops and a P for printer left offset.  ",
    "Replace old indicators. If you do not, all T(s) are  ",
    "active and only the first P and first R will be used.",
    "Hit ENTER when you have completed your changes.",
};

// The text window with the status row above it, so that row 1 is the status row.
void SetRulerViewport(EditorState& state) {
  state.console().SetViewport(state.geometry.frameLeft + 1, state.geometry.frameTop + 1,
                              state.geometry.frameRight - 1, state.geometry.frameBottom);
}

void WriteAt(Console& console, int column, char c) {
  console.GotoXY(column, 1);
  console.WriteText(c);
}

void ShowRuler(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.SetTextColor(kBrown);
  console.SetTextBackground(kBlack);
  console.WriteText(state.ruler.rulerLine);
  console.SetTextColor(kCyan);
  // The marks stand where the ruler line holds them: a P written over the only R (in
  // column 1) leaves the ruler without an R, and column 1 then shows the P.
  const std::string_view line = state.ruler.rulerLine.view();
  for (char mark : {'P', 'R'}) {
    const std::size_t at = line.find(mark);
    if (at != std::string_view::npos) WriteAt(console, static_cast<int>(at) + 1, mark);
  }
  // tabStops is indexed by column, from 1. A stop beyond the right margin gets no highlighted
  // mark, though its T still shows as part of the ruler line.
  for (int column = 1; column <= state.ruler.rightMargin; ++column) {
    if (state.ruler.tabStops[static_cast<std::size_t>(column)] != 0) WriteAt(console, column, 'T');
  }
  console.SetTextColor(kBrown);
}

bool Explain(EditorState& state) {
  state.toolkit.OpenWindow(kExplanationPopup, "MARGIN & TABS");
  Console& console = state.console();
  console.GotoXY(1, 1);
  for (std::string_view line : kExplanation) console.WriteLine(line);
  return AskYesNo(console, state.machine, "             Make changes? (Y or N) =>");
}

// Overtypes the ruler from column `p` with the ruler characters of the paste's first line, as
// if typed, up to the ruler's last column.
void PasteIntoRuler(EditorState& state, const PastedText& pasted, int& p) {
  Console& console = state.console();
  const int width = state.geometry.textWidth;
  for (const char c : pasted.FirstLine()) {
    if (kRulerCharacters.find(c) == std::string_view::npos) continue;
    console.GotoXY(p, 1);
    console.WriteText(c);
    state.ruler.rulerLine[static_cast<std::size_t>(p - 1)] = c;
    if (p == width) return;
    ++p;
  }
}

// Overtypes the ruler from column 1 until Enter; every accepted character is kept at once.
void EditRuler(EditorState& state) {
  Console& console = state.console();
  console.SetTextColor(kYellow);
  console.SetTextBackground(kBlack);
  const int width = state.geometry.textWidth;
  int p = 1;
  for (;;) {
    console.GotoXY(p, 1);
    std::uint8_t key = state.machine.ReadKeyOrPaste();
    if (key == 0) {
      std::uint8_t scanCode = state.machine.ReadKey();
      if (scanCode == scan::kRight && p < width) ++p;
      if (scanCode == scan::kLeft && p > 1) --p;
      if (scanCode == scan::kPasted) PasteIntoRuler(state, state.machine.TakePaste(), p);
    } else if (key == ctrl::kEnter) {
      return;
    } else if (key == ctrl::kBackspace) {
      if (p > 1) --p;
    } else if (kRulerCharacters.find(static_cast<char>(key)) != std::string_view::npos) {
      console.WriteText(static_cast<char>(key));
      state.ruler.rulerLine[static_cast<std::size_t>(p - 1)] = static_cast<char>(key);
      if (p < width) ++p;
    }
  }
}

void BlankStatusRow(EditorState& state) {
  // PutText is given columns counted from the frame, not from the ruler's viewport. With frameLeft
  // 8 and textWidth 62 this blanks columns 9 to 70.
  for (int column = state.geometry.frameLeft + 1;
       column <= state.geometry.frameLeft + state.geometry.textWidth; ++column) {
    state.toolkit.PutText(" ", column, state.geometry.frameTop + 1, kStatusAttribute);
  }
}

}  // namespace

void MarginsAndTabs(EditorState& state) {
  SetRulerViewport(state);
  ShowRuler(state);
  bool change = Explain(state);
  // Explain wrote in the popup's coordinates, so the ruler's viewport must be set again before
  // EditRuler addresses row 1.
  SetRulerViewport(state);
  if (change) EditRuler(state);
  // Runs after either answer; after an edit it also puts back an R or P that was overtyped.
  ParseRuler(state.ruler, state.geometry.textWidth);
  state.toolkit.CloseWindow();
  BlankStatusRow(state);
  DrawLegend(state);
}

}  // namespace scrivo
