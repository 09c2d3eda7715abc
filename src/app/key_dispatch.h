#pragma once
// The main loop's two dispatch tables: extended keys by scan code, control keys by code.

#include <cstdint>
#include <span>

#include "editor/editor_state.h"

namespace scrivo {

using KeyHandler = void (*)(EditorState&);

struct KeyBinding {
  std::uint8_t code;
  const char* name;
  KeyHandler handler;  // nullptr: the key does nothing
  // The key's repeats make one undo step together (Del, Backspace); kNone: each is a step.
  ChangeRun run = ChangeRun::kNone;
};

std::span<const KeyBinding> ExtendedKeyBindings();
std::span<const KeyBinding> ControlKeyBindings();

// Runs the handler bound to the code, if any, as one step of the undo history (Ctrl/Z and
// Alt/Y walk the history instead); a code not in the table does nothing but end a run of
// typing or deleting.
void DispatchExtendedKey(EditorState& state, std::uint8_t scanCode);
void DispatchControlKey(EditorState& state, std::uint8_t code);
bool IsControlKey(std::uint8_t code);
// Types every other byte from 2 to 255 into the document; a run of them is one undo step.
void DispatchCharacter(EditorState& state, std::uint8_t character);

}  // namespace scrivo
