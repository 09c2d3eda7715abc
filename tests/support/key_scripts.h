#pragma once
// Key scripts made of others: one key pressed several times, and one script after another.

#include <cstdint>

#include "platform/headless/headless_machine.h"

namespace scrivo::testing {

inline KeyScript Repeated(std::uint8_t scanCode, int times) {
  KeyScript keys;
  for (int i = 0; i < times; ++i) keys.Key(scanCode);
  return keys;
}

inline KeyScript Then(KeyScript first, const KeyScript& second) { return first.Append(second); }

}  // namespace scrivo::testing
