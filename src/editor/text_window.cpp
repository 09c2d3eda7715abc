#include "editor/text_window.h"

#include <algorithm>

#include "editor/editing_screen.h"

namespace scrivo {

namespace {

// A line longer than the window exists only for a moment (the cursor behind a full-width
// line); cutting it at the window's edge keeps the frame's right border intact.
std::string_view WithinWindow(const WindowGeometry& geometry, std::string_view text) {
  return text.substr(0, std::min(text.size(), static_cast<std::size_t>(geometry.textWidth)));
}

void PutTextOnRow(EditorState& state, int row, std::string_view text, std::uint8_t attribute) {
  state.toolkit.PutText(WithinWindow(state.geometry, text), TextScreenColumn(state.geometry, 1),
                        TextScreenRow(state.geometry, row), attribute);
}

}  // namespace

std::string_view LineShown(const Document& document, int line) {
  if (line < 1 || line > kDocumentLines) return {};
  return document.line(line).view();
}

void DrawTextRow(EditorState& state, int row, int line) {
  Console& console = state.console();
  console.GotoXY(1, row);
  console.ClearToLineEnd();
  PutTextOnRow(state, row, LineShown(state.document, line),
               LineInBlock(state.document, line) ? kBlockAttribute : kTextAttribute);
}

void PutCurrentLine(EditorState& state, int row) {
  SetLineColour(state, state.document.currentLine);
  PutTextOnRow(state, row, LineShown(state.document, state.document.currentLine),
               state.lineAttribute);
}

// The console's own text output would act on the control bytes a line may hold (bell,
// backspace, line feed, carriage return) and would scroll the window when a full-width line
// ends in its bottom-right corner; either would leave the row showing something else than
// the line. So the cells are written directly, in the colour the console would use.
void WriteCurrentLine(EditorState& state, int row) {
  Console& console = state.console();
  console.GotoXY(1, row);
  SetLineColour(state, state.document.currentLine);
  PutTextOnRow(state, row, LineShown(state.document, state.document.currentLine),
               console.currentAttribute());
}

void RewriteCurrentLine(EditorState& state, int row) {
  WriteCurrentLine(state, row);
  int shown = static_cast<int>(
      WithinWindow(state.geometry, LineShown(state.document, state.document.currentLine)).size());
  if (shown >= state.geometry.textWidth) return;
  Console& console = state.console();
  console.GotoXY(shown + 1, row);
  console.ClearToLineEnd();
}

void DrawWindowFrom(EditorState& state, int firstLine) {
  state.console().ClearViewport();
  for (int row = 1; row <= state.geometry.textHeight; ++row) {
    state.document.currentLine = firstLine + row - 1;
    PutCurrentLine(state, row);
  }
}

void ScrollLineInAtTop(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.InsertRow();
  --state.document.currentLine;
  PutCurrentLine(state, 1);
}

void ScrollLineInAtBottom(EditorState& state) {
  Console& console = state.console();
  console.GotoXY(1, 1);
  console.DeleteRow();
  ++state.document.currentLine;
  console.GotoXY(1, state.geometry.textHeight);
  PutCurrentLine(state, state.geometry.textHeight);
}

}  // namespace scrivo
