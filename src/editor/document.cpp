#include "editor/document.h"

namespace scrivo {

void ClearDocument(EditorState& state) {
  for (auto& text : state.document.lines) text.clear();
}

void OpenLineGap(EditorState& state, int line) {
  if (line + 1 > state.document.lastLine) return;
  for (int k = state.document.lastLine + 1; k >= line + 1; --k) state.line(k) = state.line(k - 1);
}

void CloseLineGap(EditorState& state, int line) {
  if (line > state.document.lastLine) return;
  for (int k = line; k <= state.document.lastLine && k < kDocumentLines; ++k) {
    state.line(k) = state.line(k + 1);
  }
  if (state.document.lastLine >= kDocumentLines) state.line(kDocumentLines).clear();
}

namespace {
void DropCrossedMarks(EditorState& state) {
  if (state.block.blockEnd < state.block.blockBegin) state.block.blockEnd = 0;
  if (state.block.blockEnd < state.block.blockBegin) state.block.blockBegin = 0;
}
}  // namespace

// Marks may lie below lastLine (Reset keeps them); at the end of the table they stay, so
// that every mark names a line of the table.
void ShiftBlockMarksForInsert(EditorState& state) {
  BlockMarks& block = state.block;
  if (block.blockBegin > state.document.currentLine && block.blockBegin < kDocumentLines)
    ++block.blockBegin;
  if (block.blockEnd >= state.document.currentLine && block.blockEnd < kDocumentLines)
    ++block.blockEnd;
  DropCrossedMarks(state);
}

void ShiftBlockMarksForDelete(EditorState& state) {
  if (state.block.blockBegin > state.document.currentLine) --state.block.blockBegin;
  if (state.block.blockEnd >= state.document.currentLine) --state.block.blockEnd;
  DropCrossedMarks(state);
}

bool LineInBlock(const EditorState& state, int line) {
  return state.block.blockBegin <= line && line <= state.block.blockEnd;
}

void RecomputeLastLine(EditorState& state) {
  while (state.document.lastLine > 3) {
    int last = state.document.lastLine;
    if (!state.line(last).empty() || !state.line(last - 1).empty() || !state.line(last - 2).empty()) {
      break;
    }
    --state.document.lastLine;
  }
  if (state.document.lastLine < state.document.currentLine)
    state.document.lastLine = state.document.currentLine;
}

}  // namespace scrivo
