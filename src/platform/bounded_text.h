#pragma once
// A byte string with a declared maximum length: storing a longer text keeps its first
// characters, so every field of the program holds exactly what it could hold on the old machine.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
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
    // The source may be this text's own bytes, so move rather than copy. An empty view may
    // hold no pointer at all, which memmove must not be given.
    length_ = std::min(s.size(), Max);
    if (length_ != 0) std::memmove(bytes_.data(), s.data(), length_);
    return *this;
  }
  // Appends as much of s as still fits.
  Text& append(std::string_view s) {
    const std::size_t count = std::min(s.size(), Max - length_);
    if (count != 0) std::memmove(bytes_.data() + length_, s.data(), count);
    length_ += count;
    return *this;
  }
  Text& append(char c) { return append(std::string_view(&c, 1)); }
  Text& operator+=(std::string_view s) { return append(s); }
  Text& operator+=(char c) { return append(c); }

  void clear() { length_ = 0; }
  void resize(std::size_t n, char fill = ' ') {
    n = std::min(n, Max);
    if (n > length_) std::fill(bytes_.begin() + length_, bytes_.begin() + n, fill);
    length_ = n;
  }
  void erase(std::size_t pos, std::size_t count = std::string::npos) {
    assert(pos <= length_);
    count = std::min(count, length_ - pos);
    std::memmove(bytes_.data() + pos, bytes_.data() + pos + count, length_ - pos - count);
    length_ -= count;
  }
  void insert(std::size_t pos, std::string_view s) {
    std::string text(view());
    text.insert(pos, s);
    assign(text);
  }

  std::size_t size() const { return length_; }
  std::size_t length() const { return length_; }
  bool empty() const { return length_ == 0; }
  bool full() const { return length_ >= Max; }
  char operator[](std::size_t i) const {
    assert(i < length_);
    return bytes_[i];
  }
  char& operator[](std::size_t i) {
    assert(i < length_);
    return bytes_[i];
  }
  // 1-based byte access as the program's algorithms count; 0 past the end.
  unsigned char at1(std::size_t position) const {
    return position >= 1 && position <= length_
               ? static_cast<unsigned char>(bytes_[position - 1])
               : 0;
  }

  std::string str() const { return std::string(view()); }
  std::string_view view() const { return std::string_view(bytes_.data(), length_); }
  operator std::string_view() const { return view(); }  // NOLINT

  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  template <std::size_t M>
  friend bool operator==(const Text& a, const Text<M>& b) { return a.view() == b.view(); }

 private:
  std::array<char, Max> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace scrivo
