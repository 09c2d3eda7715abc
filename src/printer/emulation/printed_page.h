#pragma once
// What the emulated printer put on paper: runs of characters, each at its place and in its
// face and pitch. Horizontal places count in 1/720 inch from the left end of the print line,
// vertical ones in 1/216 inch (the printers' own line-feed unit) from the top edge of the sheet.

#include <string>
#include <vector>

namespace scrivo {

inline constexpr int kHorizontalUnitsPerInch = 720;
inline constexpr int kVerticalUnitsPerInch = 216;

enum class Script { kNormal, kSuperscript, kSubscript };

struct TextLook {
  int advance = 72;  // the distance from one character to the next: 72 is 10 per inch
  bool bold = false;
  bool italic = false;
  bool underline = false;
  Script script = Script::kNormal;
  // The line spacing in force when the characters were printed: the height that their glyphs
  // may fill, so that no glyph reaches into the next line.
  int lineHeight = 36;

  bool operator==(const TextLook&) const = default;
};

struct TextRun {
  int x = 0;    // the left edge of the first character
  int top = 0;  // the top of the print line the run stands on
  TextLook look;
  std::string text;  // code page 437 bytes, one character each

  int end() const { return x + static_cast<int>(text.size()) * look.advance; }
};

struct PrintedPage {
  std::vector<TextRun> runs;
};

}  // namespace scrivo
