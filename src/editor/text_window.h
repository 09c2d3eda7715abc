#pragma once
// Drawing document lines into the text window. The window always shows consecutive lines:
// text row r holds line currentLine - cursorRow + r.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

// The text of line n, or nothing for a number outside the table.
std::string_view LineShown(const Document& document, int line);

// First document line shown in the window.
inline int FirstLineShown(const EditorState& state) {
  return state.document.currentLine - state.cursorRow + 1;
}

// Draws line n on text row `row`: the row cleared, the text in line n's block colour. The
// one-line redraw that the reformat, block and search commands share.
void DrawTextRow(EditorState& state, int row, int line);

// Draws the current line on text row `row` straight into the screen (SetLineColour, then
// the text in lineAttribute).
void PutCurrentLine(EditorState& state, int row);

// Draws the current line from column 1 of text row `row` in the console's colour after
// SetLineColour, as the console's text output would; RewriteCurrentLine also clears the
// rest of the row.
void WriteCurrentLine(EditorState& state, int row);
void RewriteCurrentLine(EditorState& state, int row);

// Clears the window and shows textHeight lines from firstLine on, each drawn as the current
// line; leaves currentLine on the last line drawn.
void DrawWindowFrom(EditorState& state, int firstLine);

// One-row scrolls; currentLine follows, the cursor row stays.
// Needs cursorRow 1: the rows move down and the line above the window comes in at the top.
void ScrollLineInAtTop(EditorState& state);
// Needs cursorRow textHeight: the rows move up and the line below comes in at the bottom.
void ScrollLineInAtBottom(EditorState& state);

}  // namespace scrivo
