#include "editor/undo_steps.h"

namespace scrivo {

EditPlace PlaceOf(const EditorState& state) {
  const Document& document = state.document;
  auto small = [](int value) { return static_cast<std::int16_t>(value); };
  return EditPlace{small(document.currentLine),      small(document.lastLine),
                   small(state.cursorColumn),        small(state.cursorRow),
                   small(document.block.blockBegin), small(document.block.blockEnd)};
}

FileIdentity FileIdentityOf(const EditorState& state) {
  const Document& document = state.document;
  return FileIdentity{state.currentFileName, document.format, document.origin, document.fileEnding};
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
