#include "editor/undo_commands.h"

#include <algorithm>

#include "editor/blocks.h"
#include "editor/editing_screen.h"

namespace scrivo {

namespace {

// The whole window is drawn again, as Alt/B and Alt/U draw it, with the cursor where the
// step stood.
void GoTo(EditorState& state, const EditPlace& place) {
  Document& document = state.document;
  document.lastLine = place.lastLine;
  document.block = BlockMarks{place.blockBegin, place.blockEnd};
  document.currentLine = place.currentLine;
  state.cursorColumn = place.cursorColumn;
  // The window shows consecutive lines, from line 1 on at the highest.
  state.cursorRow = std::clamp<int>(place.cursorRow, 1,
                                    std::min<int>(place.currentLine, state.geometry.textHeight));
  ShowBlockArea(state, false);
}

void TakeFileIdentity(EditorState& state, const FileIdentity& files) {
  state.currentFileName = files.currentFileName;
  state.document.format = files.format;
  state.document.origin = files.origin;
  state.document.fileEnding = files.fileEnding;
  state.document.cut = files.cut;
  ShowCurrentFile(state);
}

// The possible errors were found in a text that is no longer there.
void ForgetSpellCheck(EditorState& state, const UndoStep& step) {
  if (ChangesText(step)) ++state.textGeneration;
}

}  // namespace

void UndoCommand(EditorState& state) {
  const UndoStep* step = state.history.Undo(state.document);
  if (step == nullptr) {
    state.toolkit.Beep();
    return;
  }
  if (step->files) TakeFileIdentity(state, step->files->before);
  ForgetSpellCheck(state, *step);
  GoTo(state, step->before);
}

void RedoCommand(EditorState& state) {
  const UndoStep* step = state.history.Redo(state.document);
  if (step == nullptr) {
    state.toolkit.Beep();
    return;
  }
  if (step->files) TakeFileIdentity(state, step->files->after);
  ForgetSpellCheck(state, *step);
  GoTo(state, step->after);
}

}  // namespace scrivo
