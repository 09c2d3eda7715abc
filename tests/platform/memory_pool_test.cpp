/*
 * Checks that MemoryPool hands out adjoining bytes from a fixed amount, and that releasing to a
 * mark takes back what came after it.
 */
#include "platform/memory_pool.h"

#include <gtest/gtest.h>

namespace scrivo {
namespace {

TEST(MemoryPool, ByteStringsTakeExactlyTheirSizeUntilThePoolIsFull) {
  MemoryPool pool;
  EXPECT_EQ(pool.LargestFreeBlock(), MemoryPool::kPoolBytes);
  char* first = static_cast<char*>(pool.AllocateBytes(17));
  char* second = static_cast<char*>(pool.AllocateBytes(17));
  // No header or rounding lies between blocks: two of 17 bytes use up exactly 34.
  EXPECT_EQ(second - first, 17);
  EXPECT_EQ(pool.LargestFreeBlock(), MemoryPool::kPoolBytes - 34);
  const std::size_t rest = pool.LargestFreeBlock();
  // A request one byte too large gives null and takes nothing, so the next one still starts right
  // after the second block.
  EXPECT_EQ(pool.AllocateBytes(rest + 1), nullptr);
  EXPECT_EQ(pool.AllocateBytes(rest), second + 17);  // the largest free block can be had whole
  EXPECT_EQ(pool.LargestFreeBlock(), 0u);
  EXPECT_EQ(pool.AllocateBytes(1), nullptr);
}

TEST(MemoryPool, ReleaseFreesEverythingSinceTheMark) {
  MemoryPool pool;
  char* kept = static_cast<char*>(pool.AllocateBytes(100));
  MemoryPool::Mark mark = pool.HeapMark();
  std::size_t freeAtMark = pool.LargestFreeBlock();
  void* first = pool.AllocateBytes(1000);
  pool.AllocateBytes(50000);
  pool.HeapRelease(mark);
  // The 51000 bytes taken since the mark are free again, but the 100 before it stay in use.
  EXPECT_EQ(pool.LargestFreeBlock(), freeAtMark);
  EXPECT_EQ(pool.AllocateBytes(10), first);  // the same memory is handed out again
  EXPECT_LT(kept, static_cast<char*>(first));
}

}  // namespace
}  // namespace scrivo
