#pragma once
// Texts fitted into a fixed room on the screen, so that they never run on over what stands
// beside them or wrap into the next row.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scrivo {

// The mark that stands where the start of a text was left out.
inline constexpr std::string_view kCutMark = "...";

// `text` when it fits in `width` characters; else the cut mark and as much of its end as
// fits with it. The end is what tells a path from another (the file's own name) and a font
// setting its last choices.
std::string KeepingTheEnd(std::string_view text, std::size_t width);

// `text` in rows of at most `width` characters, each broken at a blank (the blanks there
// dropped); a word longer than a row is cut.
std::vector<std::string> WordWrapped(std::string_view text, std::size_t width);

}  // namespace scrivo
