#include "editor/undo_steps.h"

namespace scrivo {

EditPlace PlaceOf(const EditorState& state) {
  const Document& document = state.document;
  return EditPlace{document.currentLine, document.lastLine, state.cursorColumn, state.cursorRow,
                   document.block};
}

FileIdentity FileIdentityOf(const EditorState& state) {
  const Document& document = state.document;
  return FileIdentity{state.currentFileName, document.format, document.origin,
                      document.fileEnding};
}

void OpenChange(EditorState& state, ChangeRun run) {
  if (state.history.recording()) CloseChange(state);
  state.history.Open(run, PlaceOf(state), FileIdentityOf(state));
}

void CloseChange(EditorState& state) {
  if (state.history.recording()) state.history.Close(PlaceOf(state), FileIdentityOf(state));
}

void EndChangeRun(EditorState& state) { state.history.EndRun(); }

void CutChange(EditorState& state) {
  if (state.history.recording()) OpenChange(state, ChangeRun::kNone);
}

}  // namespace scrivo
