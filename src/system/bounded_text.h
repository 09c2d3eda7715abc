#pragma once
// A byte string with a declared maximum length: storing a longer text keeps its first
// characters, so every field of the program holds exactly what it could hold on the old machine.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace scrivo {

template <std::size_t Max>
class Text {
 public:
  static constexpr std::size_t kMax = Max;

  Text() = default;
  Text(std::string_view s) { assign(s); }  // NOLINT: texts convert freely, as strings do
  Text(const char* s) { assign(s); }       // NOLINT

  Text& operator=(std::string_view s) { return assign(s); }
  Text& operator=(const char* s) { return assign(s); }
  template <std::size_t M>
  Text& operator=(const Text<M>& other) { return assign(other.view()); }

  Text& assign(std::string_view s) {
    bytes_.assign(s.substr(0, std::min(s.size(), Max)));
    return *this;
  }
  // Appends as much of s as still fits.
  Text& append(std::string_view s) {
    std::size_t room = Max - bytes_.size();
    bytes_.append(s.substr(0, std::min(s.size(), room)));
    return *this;
  }
  Text& append(char c) { return append(std::string_view(&c, 1)); }
  Text& operator+=(std::string_view s) { return append(s); }
  Text& operator+=(char c) { return append(c); }

  void clear() { bytes_.clear(); }
  void resize(std::size_t n, char fill = ' ') { bytes_.resize(std::min(n, Max), fill); }
  void erase(std::size_t pos, std::size_t count = std::string::npos) { bytes_.erase(pos, count); }
  void insert(std::size_t pos, std::string_view s) {
    bytes_.insert(pos, s);
    if (bytes_.size() > Max) bytes_.resize(Max);
  }

  std::size_t size() const { return bytes_.size(); }
  std::size_t length() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  bool full() const { return bytes_.size() >= Max; }
  char operator[](std::size_t i) const { return bytes_[i]; }
  char& operator[](std::size_t i) { return bytes_[i]; }
  // 1-based byte access as the program's algorithms count; 0 past the end.
  unsigned char at1(std::size_t position) const {
    return position >= 1 && position <= bytes_.size()
               ? static_cast<unsigned char>(bytes_[position - 1])
               : 0;
  }

  const std::string& str() const { return bytes_; }
  std::string_view view() const { return bytes_; }
  operator std::string_view() const { return bytes_; }  // NOLINT

  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  template <std::size_t M>
  friend bool operator==(const Text& a, const Text<M>& b) { return a.view() == b.view(); }

 private:
  std::string bytes_;
};

}  // namespace scrivo
