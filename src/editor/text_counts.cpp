#include "editor/text_counts.h"

#include <cstdint>

namespace scrivo {

namespace {

// The bytes whose glyphs `wc -w` takes for white space in a UTF-8 locale: the blank (also the
// one 0 shows as), the tab, the form feed of a page break and the no-break space 0xFF. Every
// other byte shows as a printable glyph, a control code as its picture.
bool SeparatesWords(std::uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\f' || byte == 0 || byte == 0xFF;
}

int WordsIn(std::string_view line) {
  int words = 0;
  bool inWord = false;
  for (char c : line) {
    const bool separator = SeparatesWords(static_cast<std::uint8_t>(c));
    if (!separator && !inWord) ++words;
    inWord = !separator;
  }
  return words;
}

}  // namespace

std::string_view LineWithoutTrailingBlanks(const Document& document, int n) {
  const std::string_view line = document.line(n).view();
  return line.substr(0, line.find_last_not_of(" \t") + 1);  // npos + 1 is 0: all blanks
}

TextCounts CountText(const Document& document, const BlockOrDocumentLines& lines) {
  TextCounts counts;
  bool inParagraph = false;
  for (int n = lines.first; n <= lines.last; ++n) {
    const std::string_view line = LineWithoutTrailingBlanks(document, n);
    const int words = WordsIn(line);
    counts.words += words;
    counts.characters += static_cast<int>(line.size());
    if (words > 0 && !inParagraph) ++counts.paragraphs;
    inParagraph = words > 0;
  }
  counts.lines = lines.count() > 0 ? lines.count() : 0;
  return counts;
}

}  // namespace scrivo
