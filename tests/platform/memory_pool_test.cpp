/*
 * Checks a fixed-size pool that hands out memory in rising order and frees it only back to a mark.
 * Allocate aligns its blocks, AllocateBytes packs them.
 */
#include "platform/memory_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace scrivo {
namespace {

TEST(MemoryPool, HandsOutAlignedBlocksUntilThePoolIsFull) {
  MemoryPool pool;
  EXPECT_EQ(pool.LargestFreeBlock(), MemoryPool::kPoolBytes);
  std::size_t blocks = 0;
  while (void* block = pool.Allocate(17)) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    ++blocks;
  }
  constexpr std::size_t kAlign = alignof(std::max_align_t);
  // Each block takes 17 bytes rounded up to the alignment: with 16 that is (17 + 15) / 16 * 16 =
  // 32.
  EXPECT_EQ(blocks, MemoryPool::kPoolBytes / ((17 + kAlign - 1) / kAlign * kAlign));
  EXPECT_LT(pool.LargestFreeBlock(), 17u);
}

TEST(MemoryPool, TheLargestFreeBlockCanBeHadWhole) {
  MemoryPool pool;
  ASSERT_NE(pool.Allocate(3), nullptr);
  std::size_t rest = pool.LargestFreeBlock();
  // The refused request must use up nothing, or the next one would fail.
  EXPECT_EQ(pool.Allocate(rest + 1), nullptr);
  EXPECT_NE(pool.Allocate(rest), nullptr);
  EXPECT_EQ(pool.LargestFreeBlock(), 0u);
}

TEST(MemoryPool, ReleaseFreesEverythingSinceTheMark) {
  MemoryPool pool;
  char* kept = static_cast<char*>(pool.Allocate(100));
  MemoryPool::Mark mark = pool.HeapMark();
  std::size_t freeAtMark = pool.LargestFreeBlock();
  void* first = pool.Allocate(1000);
  pool.Allocate(50000);
  // Both blocks go at once, so pointers to them are no longer theirs to use; "kept" lies before
  // the mark and stays.
  pool.HeapRelease(mark);
  EXPECT_EQ(pool.LargestFreeBlock(), freeAtMark);
  EXPECT_EQ(pool.Allocate(10), first);  // the same memory is handed out again
  EXPECT_LT(kept, static_cast<char*>(first));
}

TEST(MemoryPool, ByteStringsTakeExactlyTheirSizeAndAlignedBlocksStillAlign) {
  MemoryPool pool;
  char* first = static_cast<char*>(pool.AllocateBytes(17));
  char* second = static_cast<char*>(pool.AllocateBytes(17));
  EXPECT_EQ(second - first, 17);
  EXPECT_EQ(pool.LargestFreeBlock(), MemoryPool::kPoolBytes - 34);
  void* aligned = pool.Allocate(8);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % alignof(std::max_align_t), 0u);
  // second + 16 is the last byte of the second string, so the aligned block starts beyond it.
  EXPECT_GT(static_cast<char*>(aligned), second + 16);
}

}  // namespace
}  // namespace scrivo
