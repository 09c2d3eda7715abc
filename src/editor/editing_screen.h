#pragma once
// The editing frame's contents: text lines in their block colours, the status bar, the
// legend, the Current File line and the KeySaver indicator.

#include "editor/editor_state.h"

namespace scrivo {

// The layout is wide when the text window is wider than 60 columns.
inline bool WideLayout(const WindowGeometry& geometry) { return geometry.textWidth > 60; }

// Chooses the colours for drawing line n (and lineAttribute from currentLine).
void SetLineColour(EditorState& state, int line);
// Shows the document from line 1, cursor on line 1, column 1.
void RedrawText(EditorState& state);
void DrawLegend(EditorState& state);
void ShowCurrentFile(EditorState& state);
// The refresh every operation ends with: clock, line and column, KeySaver indicator,
// lastLine, and the cursor back in the text window.
void UpdateStatus(EditorState& state);

// Screen position of text window cell (column, row), both from 1.
inline int TextScreenColumn(const WindowGeometry& geometry, int column) {
  return geometry.frameLeft + column;
}
inline int TextScreenRow(const WindowGeometry& geometry, int row) {
  return geometry.frameTop + 1 + row;
}

}  // namespace scrivo
