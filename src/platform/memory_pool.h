#pragma once
// The one dynamic-memory pool of the run: 64 KB, handed out upwards from a mark, released
// back to a mark in one step.

#include <array>
#include <cstddef>

namespace scrivo {

class MemoryPool {
 public:
  static constexpr std::size_t kPoolBytes = 65536;
  using Mark = std::size_t;

  Mark HeapMark() const { return top_; }
  // Frees everything allocated since the mark.
  void HeapRelease(Mark mark) { if (mark <= top_) top_ = mark; }
  std::size_t LargestFreeBlock() const { return kPoolBytes - top_; }
  // Memory for `size` bytes with no alignment, for byte strings: the old heap's small
  // granularity, so a 17-byte word costs 17 bytes and not a whole aligned block; nullptr
  // when it does not fit.
  void* AllocateBytes(std::size_t size);

 private:
  std::array<unsigned char, kPoolBytes> bytes_{};
  std::size_t top_ = 0;
};

}  // namespace scrivo
