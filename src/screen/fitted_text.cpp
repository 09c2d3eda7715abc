#include "screen/fitted_text.h"

namespace scrivo {

std::string KeepingTheEnd(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  if (width <= kCutMark.size()) return std::string(text.substr(text.size() - width));
  const std::size_t kept = width - kCutMark.size();
  return std::string(kCutMark) + std::string(text.substr(text.size() - kept));
}

}  // namespace scrivo
