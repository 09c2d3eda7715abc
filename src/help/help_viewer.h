#pragma once
// The built-in help: the menu of F1, the four topics and the All Keys page. The help reads
// no file and changes nothing of the editor's state.

#include "editor/editor_state.h"

namespace scrivo {

enum class HelpMode {
  kMenu = 1,           // the help menu, left with Esc
  kSpellerTopic = 2,   // the speller topic at once, left with Esc straight to the caller
};

void HelpViewer(EditorState& state, HelpMode mode);

// F1, Alt/F1 and Ctrl/F1: the help menu, then the status line is refreshed.
void HelpCommand(EditorState& state);

}  // namespace scrivo
