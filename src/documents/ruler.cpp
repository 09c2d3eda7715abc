#include "documents/ruler.h"

#include <algorithm>
#include <string>

namespace scrivo {

void InitRuler(EditorState& state, std::string_view source) {
  std::string ruler(kDefaultRuler);
  if (!source.empty()) {
    std::size_t from = std::min(source.size(), kDefaultRuler.size());
    ruler = std::string(source) + std::string(kDefaultRuler.substr(
                                      from, static_cast<std::size_t>(state.geometry.textWidth)));
  }
  ruler.resize(static_cast<std::size_t>(state.geometry.textWidth), '.');
  ruler[static_cast<std::size_t>(state.geometry.textWidth) - 1] = 'R';
  state.ruler.rulerLine = ruler;
  ParseRuler(state);
}

void ParseRuler(EditorState& state) {
  Text<81>& ruler = state.ruler.rulerLine;
  const std::size_t width = static_cast<std::size_t>(state.geometry.textWidth);
  if (ruler.size() < width) ruler.resize(width, '.');

  std::size_t margin = ruler.view().find('R');
  if (margin == std::string_view::npos) {
    ruler[width - 1] = 'R';
    margin = width - 1;
  }
  state.ruler.rightMargin = static_cast<int>(margin) + 1;

  std::size_t offset = ruler.view().find('P');
  if (offset == std::string_view::npos) {
    ruler[0] = 'P';
    offset = 0;
  }
  state.ruler.printerOffset = static_cast<int>(offset) + 1;

  std::fill(state.ruler.tabStops.begin() + 1,
            state.ruler.tabStops.begin() + 1 + static_cast<long>(width), 0);
  for (std::size_t c = 0; c < ruler.size() && c < 80; ++c) {
    if (ruler[c] == 'T') state.ruler.tabStops[c + 1] = 1;
  }
}

}  // namespace scrivo
