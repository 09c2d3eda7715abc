#pragma once
// The pages the help menu opens; each runs until the user leaves it and closes its window.

#include "editor/editor_state.h"

namespace scrivo {

// The help menu and its topics share one window, a column wider than a command popup.
inline constexpr PopupLook kHelpPopup{.x2 = 67, .interiorAttribute = 0x60, .frameAttribute = 0x70};

// The topic window: the line cursor, scrolling and F5 to print.
void ShowHelpTopic(EditorState& state, int topic);
// Precondition: 1 <= topic <= 4.

// The one-screen key reference; any key leaves it.
void ShowAllKeys(EditorState& state);

}  // namespace scrivo
