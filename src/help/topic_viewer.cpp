// The topic window: nine rows of a 45-line topic, a line cursor that scrolls the rows one
// at a time, and F5 to print the topic.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "help/help_pages.h"
#include "help/help_texts.h"
#include "printer/printer.h"

namespace scrivo {

namespace {

constexpr int kTopicRows = 9;
constexpr std::array kHeadingLines{1, 10, 19, 28, 37, 45};


constexpr std::string_view kTopicTitle =
    "HELP \xCD\xCD\xCD Use \x18/\x19 or PgUp/PgDn \xCD\xCD\xCD ESC to return ";

// The line cursor is the hardware cursor in column 1: row helpRow shows line helpLine.
struct TopicView {
  Console& console;
  HelpLines lines;
  int helpRow = 1;
  int helpLine = 1;
};

// Headings and the closing line are blue, the rest black on the window's brown.
int LineColour(int line) {
  return std::find(kHeadingLines.begin(), kHeadingLines.end(), line) != kHeadingLines.end() ? 1
                                                                                             : 0;
}

void WriteHelpLine(TopicView& view, int line) {
  view.console.SetTextColor(LineColour(line));
  view.console.WriteText(view.lines[static_cast<std::size_t>(line)]);
}

void ScrollHelpUp(TopicView& view) {
  if (view.helpRow == 1 && view.helpLine > 1) {
    view.console.GotoXY(1, 1);
    view.console.InsertRow();
    --view.helpLine;
    view.console.GotoXY(1, 1);
    WriteHelpLine(view, view.helpLine);
  } else if (view.helpRow > 1) {
    --view.helpRow;
    --view.helpLine;
  }
  view.console.GotoXY(1, view.helpRow);
}

void ScrollHelpDown(TopicView& view) {
  if (view.helpLine >= kHelpTopicLines) {
    // The last line is under the cursor already.
  } else if (view.helpRow == kTopicRows) {
    view.console.GotoXY(1, 1);
    view.console.DeleteRow();
    ++view.helpLine;
    view.console.GotoXY(1, kTopicRows);
    WriteHelpLine(view, view.helpLine);
  } else {
    ++view.helpLine;
    ++view.helpRow;
  }
  view.console.GotoXY(1, view.helpRow);
}

// A page first takes the cursor to the window's edge, then moves a whole window on.
void PageHelpUp(TopicView& view) {
  int steps = view.helpRow - 1 + kTopicRows;
  for (int i = 0; i < steps; ++i) ScrollHelpUp(view);
}

void PageHelpDown(TopicView& view) {
  int steps = kTopicRows - view.helpRow + kTopicRows;
  for (int i = 0; i < steps; ++i) ScrollHelpDown(view);
}

// Sends the 45 lines, each ended by CR LF. A printer that is not ready only beeps and the
// topic stays: ending the program over a help printout would take the unsaved document
// with it.
void PrintHelpTopic(EditorState& state, const HelpLines& lines) {
  Printer& printer = state.families.Made<Printer>();
  for (int n = 1; n <= kHelpTopicLines; ++n) {
    std::string line(lines[static_cast<std::size_t>(n)].view());
    if (!printer.Write(line + "\r\n")) {
      state.toolkit.Beep();
      return;
    }
  }
  if (!printer.EndJob()) state.toolkit.Beep();
}

void DrawFirstRows(TopicView& view) {
  for (int row = 1; row <= kTopicRows; ++row) {
    view.console.GotoXY(1, row);
    WriteHelpLine(view, row);
  }
  view.console.GotoXY(1, 1);
}

void ActOnTopicKey(EditorState& state, TopicView& view, std::uint8_t scanCode) {
  switch (scanCode) {
    case scan::kUp: ScrollHelpUp(view); break;
    case scan::kPgUp: PageHelpUp(view); break;
    case scan::kDown: ScrollHelpDown(view); break;
    case scan::kPgDn: PageHelpDown(view); break;
    case scan::kF5: PrintHelpTopic(state, view.lines); break;
    default: break;
  }
}

}  // namespace

void ShowHelpTopic(EditorState& state, int topic) {
  state.toolkit.OpenWindow(kHelpPopup, kTopicTitle);
  TopicView view{state.console(), LoadHelpTopic(topic)};
  // The line cursor is the hardware cursor, so it must show, also when the caller (the
  // possible-errors list) has hidden it; the caller gets its own cursor back.
  bool cursorWasVisible = state.console().CursorVisible();
  state.toolkit.ShowCursor();
  DrawFirstRows(view);
  while (true) {
    std::uint8_t key = state.machine.ReadKey();
    if (key == 0 && state.machine.KeyPressed()) {
      ActOnTopicKey(state, view, state.machine.ReadKey());
    } else if (key == ctrl::kEscape) {
      break;
    }
  }
  state.toolkit.CloseWindow();
  if (!cursorWasVisible) state.toolkit.HideCursor();
}

}  // namespace scrivo
