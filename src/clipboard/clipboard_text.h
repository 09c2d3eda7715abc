#pragma once
// The document's lines as another program's clipboard wants them.

#include <string>

#include "editor/blocks.h"

namespace scrivo {

// The lines in UTF-8 as the screen shows them (utf8_cp437.h: a page break stays a form feed),
// each without its trailing blanks and ended by LF.
std::string ClipboardText(const Document& document, const BlockOrDocumentLines& lines);

}  // namespace scrivo
