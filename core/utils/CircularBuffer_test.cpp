/*
 * Checks the ring through its contents from front to back, including wrapped, full and emptied
 * buffers and the exceptions with their texts. Items reads by iterator and ToArray by index, so
 * comparing the two covers both ways.
 */
#include "core/utils/CircularBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<int> Items(const Utils::CircularBuffer<int>& buffer) {
  std::vector<int> out;
  for (int v : buffer) out.push_back(v);
  return out;
}

TEST(CircularBufferTest, PushesOverwriteTheOppositeEndWhenFull) {
  Utils::CircularBuffer<int> buffer(3);
  buffer.PushBack(1);
  buffer.PushBack(2);
  buffer.PushBack(3);
  EXPECT_TRUE(buffer.IsFull());
  buffer.PushBack(4);
  EXPECT_EQ(buffer.ToArray(), (std::vector<int>{2, 3, 4}));
  buffer.PushFront(0);
  // The push at the front drops 4, the item at the back.
  EXPECT_EQ(buffer.ToArray(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Items(buffer), buffer.ToArray());
}

TEST(CircularBufferTest, PopsMoveFrontAndBack) {
  Utils::CircularBuffer<int> buffer(3);
  for (int v : {1, 2, 3}) buffer.PushBack(v);
  buffer.PopFront();
  EXPECT_EQ(buffer.Front(), 2);
  EXPECT_EQ(buffer.Back(), 3);
  buffer.PopBack();
  EXPECT_EQ(buffer.Back(), 2);
  EXPECT_EQ(buffer.Size(), 1);
}

TEST(CircularBufferTest, PushFrontReadsNewestFirst) {
  Utils::CircularBuffer<char> buffer(4);
  // Four slots and five pushes: e overwrites a, the oldest, which sits at the back.
  for (char c : std::string("abcde")) buffer.PushFront(c);
  EXPECT_EQ(buffer.ToArray(), (std::vector<char>{'e', 'd', 'c', 'b'}));
}

TEST(CircularBufferTest, ConstructedFullBufferOverwritesTheFirstItem) {
  // Starts full, so _end is already back at slot 0 when 4 arrives.
  Utils::CircularBuffer<int> buffer(3, {1, 2, 3});
  EXPECT_TRUE(buffer.IsFull());
  buffer.PushBack(4);
  EXPECT_EQ(buffer.ToArray(), (std::vector<int>{2, 3, 4}));
  // Position 0 is now slot 1, so this writes where 2 stood.
  buffer[0] = 7;
  EXPECT_EQ(buffer.Front(), 7);
}

TEST(CircularBufferTest, EmptyBufferYieldsNothing) {
  // Full before Clear, so leftover values would show if reads ignored the size.
  Utils::CircularBuffer<int> buffer(2, {5, 6});
  buffer.Clear();
  EXPECT_TRUE(buffer.ToArray().empty());
  EXPECT_TRUE(Items(buffer).empty());
}

TEST(CircularBufferTest, RefusalsCarryTheirMessages) {
  EXPECT_THROW(Utils::CircularBuffer<int>(0), std::invalid_argument);
  EXPECT_THROW(Utils::CircularBuffer<int>(1, {1, 2}), std::invalid_argument);
  Utils::CircularBuffer<int> buffer(3);
  try {
    (void)buffer[0];
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot access index 0. Buffer is empty");
  }
  buffer.PushBack(1);
  try {
    (void)buffer[1];
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot access index 1. Buffer size is 1");
  }
  EXPECT_THROW((void)buffer[-1], std::out_of_range);
  // Removes the single item, so both accesses below meet an empty buffer again.
  buffer.PopFront();
  EXPECT_THROW(buffer.Front(), std::logic_error);
  EXPECT_THROW(buffer.PopBack(), std::logic_error);
}

}  // namespace
