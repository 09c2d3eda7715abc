#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a check that stops the run
// with a message when an invariant fails, and a reader that cuts one input into the parts a
// target needs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// An invariant of the module under test; a failure aborts, which both drivers report with
// the input that caused it.
#define FUZZ_CHECK(condition)                                                             \
  do {                                                                                    \
    if (!(condition)) {                                                                   \
      std::fprintf(stderr, "%s:%d: invariant failed: %s\n", __FILE__, __LINE__,           \
                   #condition);                                                           \
      std::abort();                                                                       \
    }                                                                                     \
  } while (false)

namespace scrivo::fuzz {

// Takes an input apart from the front: single bytes for choices, then parts of the rest.
class InputParts {
 public:
  InputParts(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  // The next byte, 0 when none is left.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    auto byte = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return byte;
  }
  // The bytes up to the next `separator` (taken away with it), or all that is left.
  std::string_view Part(std::string_view separator) {
    std::size_t at = rest_.find(separator);
    std::string_view part = rest_.substr(0, at);
    rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + separator.size());
    return part;
  }
  std::string_view Rest() const { return rest_; }
  bool empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The separator of the parts of an input that holds several files.
inline constexpr std::string_view kFileSeparator = "\n--\n";

// The lines of a text file up to its Ctrl/Z, each CR and each LF ending one (so a CR LF
// leaves an empty line after each).
inline std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string_view content = bytes.substr(0, bytes.find('\x1A'));
  while (!content.empty()) {
    const std::size_t end = content.find_first_of("\r\n");
    lines.emplace_back(content.substr(0, end));
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
  }
  return lines;
}

}  // namespace scrivo::fuzz
