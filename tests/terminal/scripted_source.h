#pragma once
// Terminal input as it arrives, for the read loop's tests: chunks of bytes, each read whole,
// and gaps between them.

#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/terminal/terminal_input.h"

namespace scrivo::testing {

// A gap in the input: a pause longer than any wait of the read loop.
inline const std::string kGap = "<gap>";

class ScriptedSource final : public ByteSource {
 public:
  explicit ScriptedSource(std::vector<std::string> script) : script_(script.begin(), script.end()) {}

  bool Read(std::vector<std::uint8_t>& bytes, int timeoutMs) override {
    while (!script_.empty() && script_.front() == kGap) {
      if (timeoutMs == 0) return false;  // a poll: the gap has not passed yet
      script_.pop_front();
      if (timeoutMs > 0) return false;   // the wait ran out
    }
    if (script_.empty()) {
      if (timeoutMs < 0) throw std::runtime_error("waited for a key the script lacks");
      return false;
    }
    bytes.insert(bytes.end(), script_.front().begin(), script_.front().end());
    script_.pop_front();
    return true;
  }
  bool exhausted() const { return script_.empty(); }
  std::size_t chunksLeft() const { return script_.size(); }

 private:
  std::deque<std::string> script_;
};

}  // namespace scrivo::testing
