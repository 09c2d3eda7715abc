#pragma once
// The texts of the four help topics, built into the program (help_texts.inc).

#include <array>

#include "platform/bounded_text.h"

namespace scrivo {

inline constexpr int kHelpTopicCount = 4;
inline constexpr int kHelpTopicLines = 45;
// The topic window is 55 columns wide; a line that filled it would wrap the cursor and
// scroll the window, so a line stops one column short.
inline constexpr int kHelpLineWidth = 54;
// Shorter lines are filled with blanks to this length, so that a printed topic has lines
// of one width.
inline constexpr int kHelpLineFill = 53;

// helpLines[1..45]; helpLines[0] is unused.
using HelpLines = std::array<Text<55>, kHelpTopicLines + 1>;

// The topic's lines, each filled with blanks to at least kHelpLineFill characters.
HelpLines LoadHelpTopic(int topic);
// Precondition: 1 <= topic <= kHelpTopicCount.

}  // namespace scrivo
