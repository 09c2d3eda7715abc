#include "editor/document.h"

namespace scrivo {

void ClearDocument(EditorState& state) {
  for (auto& text : state.document.lines) text.clear();
}

void OpenLineGap(EditorState& state, int line) {
  if (line + 1 > state.lastLine) return;
  for (int k = state.lastLine + 1; k >= line + 1; --k) state.line(k) = state.line(k - 1);
}

void CloseLineGap(EditorState& state, int line) {
  if (line > state.lastLine) return;
  for (int k = line; k <= state.lastLine && k < kDocumentLines; ++k) {
    state.line(k) = state.line(k + 1);
  }
  if (state.lastLine >= kDocumentLines) state.line(kDocumentLines).clear();
}

namespace {
void DropCrossedMarks(EditorState& state) {
  if (state.blockEnd < state.blockBegin) state.blockEnd = 0;
  if (state.blockEnd < state.blockBegin) state.blockBegin = 0;
}
}  // namespace

void ShiftBlockMarksForInsert(EditorState& state) {
  if (state.blockBegin > state.currentLine) ++state.blockBegin;
  if (state.blockEnd >= state.currentLine) ++state.blockEnd;
  DropCrossedMarks(state);
}

void ShiftBlockMarksForDelete(EditorState& state) {
  if (state.blockBegin > state.currentLine) --state.blockBegin;
  if (state.blockEnd >= state.currentLine) --state.blockEnd;
  DropCrossedMarks(state);
}

bool LineInBlock(const EditorState& state, int line) {
  return state.blockBegin <= line && line <= state.blockEnd;
}

void RecomputeLastLine(EditorState& state) {
  while (state.lastLine > 3) {
    int last = state.lastLine;
    if (!state.line(last).empty() || !state.line(last - 1).empty() || !state.line(last - 2).empty()) {
      break;
    }
    --state.lastLine;
  }
  if (state.lastLine < state.currentLine) state.lastLine = state.currentLine;
}

}  // namespace scrivo
