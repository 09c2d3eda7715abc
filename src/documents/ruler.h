#pragma once
// The ruler: one line of the text window's width holding the right margin "R", the tab
// stops "T" and the printer offset "P", from which the editor derives its three values.

#include <string_view>

#include "editor/editor_state.h"

namespace scrivo {

inline constexpr std::string_view kDefaultRuler =
    "...T+..T.1....+....2....+....T....+....4....+....5.T..+....6....+....7....+....8";

// Builds rulerLine for the text window's width from the default scale or the given source,
// then parses it.
void InitRuler(Ruler& ruler, int textWidth, std::string_view source);
// Derives rightMargin, printerOffset and tabStops, placing a missing "R" or "P".
void ParseRuler(Ruler& ruler, int textWidth);

}  // namespace scrivo
