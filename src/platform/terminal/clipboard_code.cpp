/*
 * Packs text three bytes at a time into 24-bit groups, writes each as four base64 digits, and
 * wraps the result in the clipboard sequence.
 */
#include "platform/terminal/clipboard_code.h"

#include <cstdint>

namespace scrivo {

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Byte i of the text, 0 past its end, as the padding counts it.
std::uint32_t Byte(std::string_view bytes, std::size_t i) {
  // Without the unsigned cast, a byte from 0x80 up could sign-extend and overwrite its neighbours'
  // bits in the group.
  return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0u;
}

char Digit(std::uint32_t group, int shift) { return kDigits[(group >> shift) & 0x3F]; }

}  // namespace

std::string Base64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t group = Byte(bytes, i) << 16 | Byte(bytes, i + 1) << 8 | Byte(bytes, i + 2);
    const std::size_t taken = bytes.size() - i;  // 1, 2, or 3 and more
    out += Digit(group, 18);
    out += Digit(group, 12);
    // "Hi" leaves taken at 2, giving "SGk=".
    out += taken > 1 ? Digit(group, 6) : '=';
    out += taken > 2 ? Digit(group, 0) : '=';
  }
  return out;
}

std::string ClipboardCode(std::string_view text) {
  // In base64, an Esc inside the text cannot end the sequence early.
  return "\x1B]52;c;" + Base64(text) + "\x1B\\";
}

}  // namespace scrivo
