#include "platform/memory_pool.h"

namespace scrivo {

namespace {

constexpr std::size_t kAlignment = alignof(std::max_align_t);

constexpr std::size_t RoundUp(std::size_t offset) {
  return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

void* MemoryPool::Allocate(std::size_t size) {
  // A byte string may have left the top unaligned.
  std::size_t start = RoundUp(top_);
  if (start > kPoolBytes || size > kPoolBytes - start) return nullptr;
  top_ = start;
  void* block = bytes_.data() + top_;
  // The top is kept aligned after every aligned block, so LargestFreeBlock is exactly what
  // the next allocation can get (less the few bytes that realign it after a byte string).
  std::size_t end = top_ + size;
  top_ = end >= kPoolBytes ? kPoolBytes : RoundUp(end);
  return block;
}

void* MemoryPool::AllocateBytes(std::size_t size) {
  if (size > LargestFreeBlock()) return nullptr;
  void* block = bytes_.data() + top_;
  top_ += size;
  return block;
}

}  // namespace scrivo
