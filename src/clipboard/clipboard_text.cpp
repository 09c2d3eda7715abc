#include "clipboard/clipboard_text.h"

#include <string_view>

#include "files/utf8_cp437.h"

namespace scrivo {

std::string ClipboardText(const Document& document, const BlockOrDocumentLines& lines) {
  std::string text;
  for (int n = lines.first; n <= lines.last; ++n) {
    std::string_view line = document.line(n).view();
    line = line.substr(0, line.find_last_not_of(" \t") + 1);  // npos + 1 is 0: a blank line
    text += Utf8AsShownFromCp437(line);
    text += '\n';
  }
  return text;
}

}  // namespace scrivo
