/*
 * Takes snapshots of the editor's place and file identity and hands them to state.history at both
 * ends of a step. Opening gives the state before the change, closing the state after it, so both
 * must run around the change itself. Whether a step is open is kept in the history alone.
 */
#include "editor/undo_steps.h"

namespace scrivo {

EditPlace PlaceOf(const EditorState& state) {
  const Document& document = state.document;
  auto small = [](int value) { return static_cast<std::int16_t>(value); };
  // The values go in by position and share one type, so the compiler would not notice two of them
  // swapped: keep EditPlace's member order.
  return EditPlace{small(document.currentLine),      small(document.lastLine),
                   small(state.cursorColumn),        small(state.cursorRow),
                   small(document.block.blockBegin), small(document.block.blockEnd)};
}

FileIdentity FileIdentityOf(const EditorState& state) {
  const Document& document = state.document;
  return FileIdentity{state.currentFileName, document.format, document.origin,
                      document.fileEnding, document.cut};
}

namespace {

// Asked at every key: the identity a step keeps is copied only when a command changed it.
bool IsFileIdentityOf(const FileIdentity& files, const EditorState& state) {
  const Document& document = state.document;
  return files.currentFileName == state.currentFileName && files.format == document.format &&
         files.origin == document.origin && files.fileEnding == document.fileEnding &&
         files.cut == document.cut;
}

}  // namespace

void OpenChange(EditorState& state, ChangeRun run) {
  UndoHistory& history = state.history;
  // An open step must get its closing place before Open takes the new starting one.
  if (history.recording()) CloseChange(state);
  if (IsFileIdentityOf(history.filesAtOpen(), state)) {
    // This passes a reference to the history's own member, not a copy.
    history.Open(run, PlaceOf(state), history.filesAtOpen());
  } else {
    history.Open(run, PlaceOf(state), FileIdentityOf(state));
  }
}

void CloseChange(EditorState& state) {
  UndoHistory& history = state.history;
  // Makes a second close harmless.
  if (!history.recording()) return;
  if (IsFileIdentityOf(history.filesAtOpen(), state)) {
    history.Close(PlaceOf(state), history.filesAtOpen());
  } else {
    history.Close(PlaceOf(state), FileIdentityOf(state));
  }
}

void AdoptFileIdentity(EditorState& state) { state.history.AdoptFiles(FileIdentityOf(state)); }

void EndChangeRun(EditorState& state) { state.history.EndRun(); }

void CutChange(EditorState& state) {
  // The new step stays open for the caller's CloseChange, such as ChangeStep's destructor.
  if (state.history.recording()) OpenChange(state, ChangeRun::kNone);
}

}  // namespace scrivo
