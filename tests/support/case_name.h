#pragma once
// A name for a parameterised case made from its text, so that `ctest -R` and
// --gtest_filter can pick it: letters and digits kept, every run of anything else one '_'.

#include <cctype>
#include <string>
#include <string_view>

namespace scrivo::testing {

inline std::string CaseName(std::string_view text) {
  std::string name;
  for (unsigned char c : text) {
    if (c < 0x80 && std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (name.empty()) return "Nothing";
  // A name of digits alone would be taken for a case's number by ctest's discovery.
  if (name.find_first_not_of("0123456789") == std::string::npos) return "Only" + name;
  return name;
}

}  // namespace scrivo::testing
