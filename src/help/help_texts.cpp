/*
 * Cuts the built-in help text, one flat table of lines, into topics of equal length. The
 * compile-time checks on line count and width let the loader find a topic by arithmetic alone.
 */
#include "help/help_texts.h"

#include <cstddef>
#include <string_view>

namespace scrivo {

namespace {

constexpr std::string_view kTopicTexts[] = {
#include "help/help_texts.inc"
};

constexpr bool EveryLineFitsTheWindow() {
  for (std::string_view line : kTopicTexts) {
    if (line.size() > static_cast<std::size_t>(kHelpLineWidth)) return false;
  }
  return true;
}

static_assert(std::size(kTopicTexts) == kHelpTopicCount * kHelpTopicLines,
              "every help topic has exactly 45 lines");
static_assert(EveryLineFitsTheWindow(), "a help line holds at most 54 characters");

}  // namespace

HelpLines LoadHelpTopic(int topic) {
  HelpLines lines{};
  std::size_t first = static_cast<std::size_t>((topic - 1) * kHelpTopicLines);
  for (int n = 1; n <= kHelpTopicLines; ++n) {
    Text<55>& line = lines[static_cast<std::size_t>(n)];
    line = kTopicTexts[first + static_cast<std::size_t>(n - 1)];
    // Only lengthens: a line of 54 characters keeps its last one.
    if (line.size() < static_cast<std::size_t>(kHelpLineFill)) line.resize(kHelpLineFill);
  }
  return lines;
}

}  // namespace scrivo
