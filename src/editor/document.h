#pragma once
// Operations on the line table and the block marks that several commands share.

#include "editor/editor_state.h"

namespace scrivo {

// Empties all 500 lines.
void ClearDocument(EditorState& state);
// Makes room after `line`: lines line+1..lastLine move one down, line+1 holds a copy of
// `line`. lastLine is left for the caller to raise.
void OpenLineGap(EditorState& state, int line);
// Removes `line`, moving the lines below it up one; lastLine is left to shrink later.
void CloseLineGap(EditorState& state, int line);
// Block marks after a line was inserted after / removed at currentLine.
void ShiftBlockMarksForInsert(EditorState& state);
void ShiftBlockMarksForDelete(EditorState& state);
bool LineInBlock(const EditorState& state, int line);
// Lowers lastLine to at most two lines below the last line with text, never below 3 once
// above it, never below currentLine.
void RecomputeLastLine(EditorState& state);

enum class BufferLimitKind { kNoMoreLines = 0, kTooManyLines = 1, kLinesTruncated = 2,
                             kReformatStopped = 3 };
// The one warning window for the line limits; waits for ESC.
void ShowBufferLimit(EditorState& state, BufferLimitKind kind);

}  // namespace scrivo
