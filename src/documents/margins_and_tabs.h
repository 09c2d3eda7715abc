#pragma once
// F4 "MARGIN & TABS": the ruler shown over the status row and edited there in place.

#include "editor/editor_state.h"

namespace scrivo {

// Shows the ruler, explains it, and when the answer is Y lets the user overtype it until
// Enter; then derives the margin, the tabs and the printer offset from it again.
void MarginsAndTabs(EditorState& state);

}  // namespace scrivo
