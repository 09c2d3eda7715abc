/*
 * Codes pile up in bytes_, and attributeStart_ marks the attribute code that ends them, or is
 * npos. AddAttribute sets the mark; text from Add, or a Take, clears it, so codes merge only when
 * nothing stands between them.
 */
#include "platform/terminal/terminal_bytes.h"

#include <utility>

namespace scrivo {
namespace {

constexpr std::string_view kIntroducer = "\x1b[";

// Where the ANSI attribute code that ends `code` begins, or npos.
std::size_t AttributeTail(std::string_view code) {
  const std::size_t start = code.rfind(kIntroducer);
  if (start == code.npos || code.size() < start + 3 || code.back() != 'm') return code.npos;
  const std::string_view parameters = code.substr(start + 2, code.size() - start - 3);
  return parameters.find_first_not_of("0123456789;") == parameters.npos ? start : code.npos;
}

std::string_view Parameters(std::string_view attribute) {
  return attribute.substr(2, attribute.size() - 3);
}

}  // namespace

void TerminalBytes::Add(std::string_view code) {
  if (code.empty()) return;
  bytes_ += code;
  attributeStart_ = std::string::npos;
}

void TerminalBytes::AddAttribute(std::string_view code) {
  if (code.empty()) return;
  // Merging needs a code that is a single attribute sequence; a longer one is appended, though its
  // tail can take in the next.
  const bool whole = AttributeTail(code) == 0;
  if (whole && attributeStart_ != std::string::npos) {
    const std::string_view before = Parameters(std::string_view(bytes_).substr(attributeStart_));
    const std::string_view added = Parameters(code);
    // Missing parameters mean 0 and are written out: ESC[m then ESC[1m becomes ESC[0;1m. The mark
    // stays, so a third code can join.
    std::string merged = std::string(kIntroducer) + (before.empty() ? "0" : std::string(before)) +
                         ";" + (added.empty() ? "0" : std::string(added)) + "m";
    bytes_.replace(attributeStart_, std::string::npos, merged);
    return;
  }
  const std::size_t tail = AttributeTail(code);
  const std::size_t end = bytes_.size();
  bytes_ += code;
  attributeStart_ = tail == std::string_view::npos ? std::string::npos : end + tail;
}

std::string TerminalBytes::Take() {
  attributeStart_ = std::string::npos;
  return std::exchange(bytes_, {});
}

}  // namespace scrivo
