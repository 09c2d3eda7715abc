#pragma once
// The undo history's steps around the commands: the main loop makes each key a step (or a
// part of the run its key continues), and a command that makes several changes the user
// sees as separate, as the spelling list's suggestions are, cuts its step between them.

#include "editor/editor_state.h"

namespace scrivo {

EditPlace PlaceOf(const EditorState& state);
FileIdentity FileIdentityOf(const EditorState& state);

void OpenChange(EditorState& state, ChangeRun run);
void CloseChange(EditorState& state);
// Ends the step under way, if there is one, and begins a new one, so that what follows is a
// step of its own.
void CutChange(EditorState& state);
// The document was saved under the name and origin it has now. A save changes no text: it is
// no step, and what Alt/Y can make again stays; an undo of a later step leaves the name.
void AdoptFileIdentity(EditorState& state);
// A key that is no command still ends a run of typing or deleting.
void EndChangeRun(EditorState& state);

// A step for as long as it lives: also a command left by an exception ends its step.
class ChangeStep {
 public:
  ChangeStep(EditorState& state, ChangeRun run) : state_(state) { OpenChange(state, run); }
  ~ChangeStep() { CloseChange(state_); }
  ChangeStep(const ChangeStep&) = delete;
  ChangeStep& operator=(const ChangeStep&) = delete;

 private:
  EditorState& state_;
};

}  // namespace scrivo
