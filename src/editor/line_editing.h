#pragma once
// Splitting, joining, erasing and deleting lines at the cursor.

#include "editor/editor_state.h"

namespace scrivo {

// ENTER: splits the line at the cursor; in column 1 the line left above holds one blank
// (or, during a block copy, a copy of line copySourceLine).
void NewLine(EditorState& state);
// The screen's half of ENTER and of the word wrap, once the document has split the current
// line: redraws both rows and moves the cursor to column 1 of the new line.
void ShowLineSplit(EditorState& state);

// Del: removes the character under the cursor, or joins the next line when the cursor
// stands behind the text and both fit within the margin.
void DeleteCharacter(EditorState& state);
// The join behind Del without its margin rule, for the reformat, which has measured what fits:
// the next line is appended at the cursor column, which stands behind the text. False (and
// nothing changed) from line 497 on, where the joined line could not be stepped onto.
bool JoinLineBelow(EditorState& state);
// One column left, then Del; nothing in column 1.
void Backspace(EditorState& state);
// Alt/E: the line keeps only what stands before the cursor.
void EraseToLineEnd(EditorState& state);
// F6: removes the current line; the cursor keeps its row and column.
void DeleteLine(EditorState& state);
// The screen's half of F6, once the document has removed the current line: the rows from the
// cursor's down show the lines that moved up.
void ShowLineDeleted(EditorState& state);

}  // namespace scrivo
