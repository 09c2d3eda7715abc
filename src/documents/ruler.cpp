/*
 * Builds the ruler line and derives the editor's margin, offset and tabs from it. InitRuler fits
 * the line to the text width and hands it to ParseRuler, which also serves alone after an edit and
 * writes missing marks into the line itself.
 */
#include "documents/ruler.h"

#include <algorithm>
#include <string>

namespace scrivo {

void InitRuler(Ruler& ruler, int textWidth, std::string_view source) {
  std::string line(kDefaultRuler);
  if (!source.empty()) {
    // A short source is continued by the default scale at the same column: 10 characters are
    // followed by the scale from column 11.
    std::size_t from = std::min(source.size(), kDefaultRuler.size());
    line = std::string(source) +
           std::string(kDefaultRuler.substr(from, static_cast<std::size_t>(textWidth)));
  }
  line.resize(static_cast<std::size_t>(textWidth), '.');
  // ParseRuler takes the first R, so an earlier one in the source still sets the margin.
  line[static_cast<std::size_t>(textWidth) - 1] = 'R';
  ruler.rulerLine = line;
  ParseRuler(ruler, textWidth);
}

void ParseRuler(Ruler& ruler, int textWidth) {
  Text<81>& line = ruler.rulerLine;
  const std::size_t width = static_cast<std::size_t>(textWidth);
  if (line.size() < width) line.resize(width, '.');

  std::size_t margin = line.view().find('R');
  if (margin == std::string_view::npos) {
    line[width - 1] = 'R';
    margin = width - 1;
  }
  ruler.rightMargin = static_cast<int>(margin) + 1;

  std::size_t offset = line.view().find('P');
  if (offset == std::string_view::npos) {
    line[0] = 'P';
    offset = 0;
  }
  ruler.printerOffset = static_cast<int>(offset) + 1;

  std::fill(ruler.tabStops.begin() + 1, ruler.tabStops.begin() + 1 + static_cast<long>(width), 0);
  for (std::size_t c = 0; c < line.size() && c < 80; ++c) {
    if (line[c] == 'T') ruler.tabStops[c + 1] = 1;
  }
}

}  // namespace scrivo
