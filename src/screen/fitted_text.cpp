/*
 * Fits text by counting bytes, either keeping its tail or breaking it into rows.
 */
#include "screen/fitted_text.h"

namespace scrivo {

std::string KeepingTheEnd(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  // With three columns or fewer the mark would leave no room for text, so the bare end is given.
  if (width <= kCutMark.size()) return std::string(text.substr(text.size() - width));
  const std::size_t kept = width - kCutMark.size();
  return std::string(kCutMark) + std::string(text.substr(text.size() - kept));
}

std::vector<std::string> WordWrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  const auto dropBlanksAtFront = [&text] {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  };
  while (width > 0 && text.size() > width) {
    // The search includes position `width`: "ab cde" at width 2 breaks after "ab".
    std::size_t cut = text.rfind(' ', width);
    // Cutting at 0 would remove nothing and loop forever.
    if (cut == std::string_view::npos || cut == 0) cut = width;
    std::string_view row = text.substr(0, cut);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    rows.emplace_back(row);
    text.remove_prefix(cut);
    dropBlanksAtFront();
  }
  // Empty text still gives one empty row.
  if (!text.empty() || rows.empty()) rows.emplace_back(text);
  return rows;
}

}  // namespace scrivo
