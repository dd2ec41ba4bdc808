#include "core/qrt/Hash.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using QRT::Core::Hash;

TEST(HashTest, GrowthFollowsTheStudioTable) {
  Hash<int> hash;
  EXPECT_EQ(hash.BucketCount(), 1);
  hash.Add(5, 50);  // 1 x 0.7 <= 1: rehash to 10, elements to 8
  EXPECT_EQ(hash.BucketCount(), 10);
  EXPECT_EQ(hash.Capacity(), 8);
  for (uint64_t k = 1; k <= 5; ++k) hash.Add(100 + k, 0);
  EXPECT_EQ(hash.BucketCount(), 10);
  hash.Add(200, 0);  // 7th: 10 x 0.7 <= 7
  EXPECT_EQ(hash.BucketCount(), 28);
  hash.Add(201, 0);
  hash.Add(202, 0);  // 9th element: arrays grow to 24
  EXPECT_EQ(hash.Capacity(), 24);
  EXPECT_EQ(hash.Count(), 9);
  EXPECT_EQ(hash[0], 50);
}

TEST(HashTest, ChainsYieldNewestFirstAndVisitSharedBuckets) {
  Hash<std::string> hash;
  hash.Add(3, "first");
  hash.Add(3, "second");
  hash.Add(13, "other");  // 10 buckets: 13 shares bucket 3
  Hash<std::string>::Iterator it;
  ASSERT_TRUE(hash.GetFirst(3, it));
  std::vector<std::string> chain{it.GetValue()};
  while (hash.GetNext(it)) chain.push_back(it.GetValue());
  // GetFirst finds the first element of key 3 (the newest, "second"); GetNext
  // walks on without comparing keys.
  EXPECT_EQ(chain, (std::vector<std::string>{"second", "first"}));

  ASSERT_TRUE(hash.GetFirst(13, it));
  chain = {it.GetValue()};
  while (hash.GetNext(it)) chain.push_back(it.GetValue());
  EXPECT_EQ(chain, (std::vector<std::string>{"other", "second", "first"}));

  EXPECT_FALSE(hash.GetFirst(4, it));
  EXPECT_FALSE(it.IsValid());
  EXPECT_EQ(it.values, nullptr);
}

TEST(HashTest, SetReplacesTheFirstOrInserts) {
  Hash<int> hash;
  hash.Set(7, 1);
  hash.Set(7, 2);
  EXPECT_EQ(hash.Count(), 1);
  EXPECT_TRUE(hash.Has(7));
  EXPECT_FALSE(hash.Has(8));
  Hash<int>::Iterator it;
  ASSERT_TRUE(hash.GetFirst(7, it));
  EXPECT_EQ(it.GetValue(), 2);
  it.SetValue(9);
  EXPECT_EQ(hash[0], 9);
}

}  // namespace
