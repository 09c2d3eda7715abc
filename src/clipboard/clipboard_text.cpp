/*
 * Joins the lines from first to last, both included; a range with last below first gives an empty
 * string.
 */
#include "clipboard/clipboard_text.h"

#include "editor/text_counts.h"
#include "files/utf8_cp437.h"

namespace scrivo {

std::string ClipboardText(const Document& document, const BlockOrDocumentLines& lines) {
  std::string text;
  for (int n = lines.first; n <= lines.last; ++n) {
    text += Utf8AsShownFromCp437(LineWithoutTrailingBlanks(document, n));
    text += '\n';
  }
  return text;
}

}  // namespace scrivo
