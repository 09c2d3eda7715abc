#pragma once
// What a stretch of the document holds, counted as a reader of its text would count it: the
// text as the screen shows it, where every byte is a glyph but for the blanks between words.

#include <string_view>

#include "editor/blocks.h"

namespace scrivo {

struct TextCounts {
  int words = 0;       // as `wc -w` counts them in the text's UTF-8 (clipboard_text.h)
  int characters = 0;  // of the lines without their trailing blanks; line ends not counted
  int lines = 0;
  int paragraphs = 0;  // runs of lines that hold a word, between lines that hold none
};

TextCounts CountText(const Document& document, const BlockOrDocumentLines& lines);

// Line n without the blanks and tabs at its end.
std::string_view LineWithoutTrailingBlanks(const Document& document, int n);

}  // namespace scrivo
