#pragma once
// The bytes of one show, gathered to go out in a single write.

#include <cstddef>
#include <string>
#include <string_view>

namespace scrivo {

class TerminalBytes {
 public:
  void Add(std::string_view code);
  // A code that sets the pen. Two ANSI attribute codes in a row (ESC [ ... m) become one, as
  // every such terminal reads "ESC[30;47m" as "ESC[30m ESC[47m".
  void AddAttribute(std::string_view code);

  const std::string& bytes() const { return bytes_; }
  // The bytes gathered so far; afterwards there are none.
  std::string Take();

 private:
  std::string bytes_;
  std::size_t attributeStart_ = std::string::npos;  // of the attribute code that ends bytes_
};

}  // namespace scrivo
