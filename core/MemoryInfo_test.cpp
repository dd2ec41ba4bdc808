/*
 * Checks that the used-memory figure follows a large allocation and its release, and that asking
 * for an emulated category leaves none set.
 */
#include "core/MemoryInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(MemoryInfoUsedRam, FollowsWhatTheGameAllocatesAndFrees) {
  constexpr size_t kBlock = 64u * 1024u * 1024u;
  const double before = MemoryInfo::GetUsedRam();
  EXPECT_GT(before, 0.0);
  auto block = std::make_unique<char[]>(kBlock);
  // Writing every byte makes the system back the block with real pages.
  std::memset(block.get(), 1, kBlock);
  const double held = MemoryInfo::GetUsedRam();
  // The bound of 60 sits below the 64 MiB block to absorb unrelated allocations.
  EXPECT_GT(held - before, 60.0);
  block.reset();
  EXPECT_LT(MemoryInfo::GetUsedRam(), held - 60.0);
}

TEST(MemoryInfoUsedRam, CategoriesAreNeverEmulatedInThisBuild) {
  MemoryInfo::EmulateRamCategory(true, MemoryInfo::RamCategory::High);
  EXPECT_FALSE(MemoryInfo::GetEmulatedRamCategory().has_value());
}

}  // namespace
