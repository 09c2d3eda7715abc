/*
 * Bumps the mark past each block; a refused request changes nothing.
 */
#include "platform/memory_pool.h"

namespace scrivo {

void* MemoryPool::AllocateBytes(std::size_t size) {
  if (size > LargestFreeBlock()) return nullptr;
  void* block = bytes_.data() + top_;
  top_ += size;
  return block;
}

}  // namespace scrivo
