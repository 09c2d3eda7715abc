// Reading a document file into the Document, and the load's warnings.

#include "documents/document_file.h"

#include <string>

#include "editor/document.h"
#include "editor/editing_screen.h"

namespace scrivo {

void ReadDocumentFile(EditorState& state) {
  if (state.answer != 'Y') return;
  state.spellChecked = 0;
  ClearDocument(state);
  state.lastLine = 1;
  state.currentLine = 1;
  TextFile& file = state.toolkit.workFile();
  const std::size_t width = static_cast<std::size_t>(state.textWidth);
  while (!file.AtEndOfFile() && !state.lineLimitReached) {
    std::string text = file.ReadLine(kLineLength);
    if (text.size() > width) {
      text.resize(width);
      state.linesTruncated = true;
    }
    state.line(state.currentLine) = text;
    ++state.lastLine;
    ++state.currentLine;
    if (state.lastLine > kLastLoadableLine) state.lineLimitReached = true;
  }
  file.CloseFile();
}

void FinishDocumentLoad(EditorState& state) {
  if (state.answer == 'Y') {
    RedrawText(state);
    ShowCurrentFile(state);
  }
  if (state.lineLimitReached) ShowBufferLimit(state, BufferLimitKind::kTooManyLines);
  if (state.linesTruncated) ShowBufferLimit(state, BufferLimitKind::kLinesTruncated);
  UpdateStatus(state);
}

void LoadStartupFile(EditorState& state) {
  state.lineLimitReached = false;
  state.linesTruncated = false;
  state.blockBegin = 0;
  state.blockEnd = 0;
  state.answer = 'Y';
  ReadDocumentFile(state);
  FinishDocumentLoad(state);
}

}  // namespace scrivo
