#pragma once
// Cursor movement and scrolling. Each operation ends with UpdateStatus. The cursor column is
// free: it may stand behind the end of the text, up to the right margin.

#include "editor/editor_state.h"

namespace scrivo {

// CursorDown stops on line kCursorDownLimit (editor/document.h); the page and end keys never
// go further down either.
// Single steps; the window scrolls one row when the cursor leaves it.
void CursorUp(EditorState& state);
// Refused with the buffer-limit warning on line 497 and below.
void CursorDown(EditorState& state);
void CursorLeft(EditorState& state);
// Past the right margin the cursor goes to column 1 of the next line; refused on line 498.
void CursorRight(EditorState& state);

void LineStart(EditorState& state);  // Home
void LineEnd(EditorState& state);    // End: behind the text, at most on the margin
void TabForward(EditorState& state);  // Tab: to the next stop, at most the margin
void TabBack(EditorState& state);     // Shift-Tab: to the previous stop or column 1

// Page and end keys, made of single CursorUp and CursorDown steps.
void PageUp(EditorState& state);
void PageDown(EditorState& state);
void GoToTop(EditorState& state);     // Ctrl/T
void GoToBottom(EditorState& state);  // Ctrl/B
// Ctrl/PgDn: shows the last lines, the cursor on lastLine, column 1.
void ShowBottom(EditorState& state);

}  // namespace scrivo
