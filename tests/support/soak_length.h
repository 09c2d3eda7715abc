#pragma once
// Soak tests run a short form in the suite and a long form when SCRIVO_SOAK=long is set
// (`make soak`).

#include <cstdlib>
#include <string_view>

namespace scrivo::testing {

inline bool LongSoak() {
  const char* length = std::getenv("SCRIVO_SOAK");
  return length != nullptr && std::string_view(length) == "long";
}

// `shortForm` in the suite, `longForm` under `make soak`.
inline int SoakSize(int shortForm, int longForm) { return LongSoak() ? longForm : shortForm; }

}  // namespace scrivo::testing
