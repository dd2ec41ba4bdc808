/*
 * Checks BundlePriority with tables of cases: the operators on real values, the static comparisons
 * with null, and the rules of Set. Each row is run under a trace text, so a failure names the row
 * it came from.
 */
#include "downloads/RYAssetBundles/BundlePriority.h"

#include <gtest/gtest.h>

namespace {

using Quillon::RYAssetBundles::PriorityLayer;
using Quillon::RYAssetBundles::Internal::BundlePriority;

TEST(BundlePriority, ComparisonTable) {
  // Exactly one of eq, gt and lt is true in each row; the other three operators are worked out
  // from them.
  struct Case {
    BundlePriority a, b;
    bool eq, gt, lt;
  };
  const BundlePriority standard{PriorityLayer::Standard, -1};
  // The rows show that the layer decides before the grade (High without a grade beats Standard
  // with 99) and that grade 0 still ranks above no grade.
  const Case cases[] = {
      {{PriorityLayer::Standard, 3}, standard, false, true, false},
      {{PriorityLayer::High, -1}, {PriorityLayer::Standard, 99}, false, true, false},
      {standard, {PriorityLayer::Standard, -7}, true, false, false},  // both ungraded
      {{PriorityLayer::Low, 5}, {PriorityLayer::Low, 5}, true, false, false},
      {{PriorityLayer::Low, 2}, {PriorityLayer::Low, 5}, false, false, true},
      {standard, {PriorityLayer::Standard, 0}, false, false, true},
      {{PriorityLayer::Low, 99}, standard, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.ToString() + " vs " + c.b.ToString());
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a != c.b, !c.eq);
    EXPECT_EQ(c.a > c.b, c.gt);
    EXPECT_EQ(c.a < c.b, c.lt);
    // Must agree with the two basic results, so >= can't drift away from > and ==.
    EXPECT_EQ(c.a >= c.b, c.gt || c.eq);
    EXPECT_EQ(c.a <= c.b, c.lt || c.eq);
  }
  // Equals is exact; two -1 grades are equal, -1 and -7 are not.
  EXPECT_TRUE(standard.Equals(BundlePriority{}));
  // The same pair is equal under == in the table above, because both are ungraded.
  EXPECT_FALSE(standard.Equals(BundlePriority{PriorityLayer::Standard, -7}));
  // High counts as 2, so the hash is 2 * 100000 + 4.
  EXPECT_EQ(BundlePriority(PriorityLayer::High, 4).GetHashCode(), 200004);
}

TEST(BundlePriority, MissingPrioritiesAreLowest) {
  // A default priority, Standard without a grade, still ranks above a missing one.
  const BundlePriority p;
  EXPECT_TRUE(BundlePriority::Equal(nullptr, nullptr));
  EXPECT_TRUE(BundlePriority::NotEqual(&p, nullptr));
  EXPECT_TRUE(BundlePriority::Greater(&p, nullptr));
  EXPECT_TRUE(BundlePriority::Greater(nullptr, nullptr));
  EXPECT_FALSE(BundlePriority::Greater(nullptr, &p));
  EXPECT_TRUE(BundlePriority::Less(nullptr, &p));
  EXPECT_FALSE(BundlePriority::Less(&p, nullptr));
  EXPECT_FALSE(BundlePriority::Less(nullptr, nullptr));
  EXPECT_TRUE(BundlePriority::LessOrEqual(nullptr, nullptr));
  // Compares addresses: Max hands back the very pointer it was given.
  EXPECT_EQ(BundlePriority::Max(nullptr, &p), &p);
  // The missing side is the lowest, so the minimum is null itself.
  EXPECT_EQ(BundlePriority::Min(nullptr, &p), nullptr);
}

TEST(BundlePriority, SetRules) {
  struct Case {
    const char* name;
    BundlePriority start;
    PriorityLayer layer;
    int32_t grade;
    bool promoteOnly;
    BundlePriority expected;
  };
  // In the promoting rows, Standard with 5 refuses High with 2, since the grade would fall, but
  // takes High with -1 and becomes High with 5. An equal layer takes the higher grade 6.
  const Case cases[] = {
      {"not promote-only keeps the grade for -1", {PriorityLayer::High, 7}, PriorityLayer::Low, -1, false, {PriorityLayer::Low, 7}},
      {"not promote-only sets both", {PriorityLayer::High, 7}, PriorityLayer::Low, 2, false, {PriorityLayer::Low, 2}},
      {"lower layer is not promoted", {PriorityLayer::Standard, 5}, PriorityLayer::Low, 9, true, {PriorityLayer::Standard, 5}},
      {"higher layer with a lower grade", {PriorityLayer::Standard, 5}, PriorityLayer::High, 2, true, {PriorityLayer::Standard, 5}},
      {"higher layer without grade", {PriorityLayer::Standard, 5}, PriorityLayer::High, -1, true, {PriorityLayer::High, 5}},
      {"equal layer, higher grade", {PriorityLayer::Standard, 5}, PriorityLayer::Standard, 6, true, {PriorityLayer::Standard, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set changes its object and the table is const, so each case works on a copy.
    BundlePriority p = c.start;
    p.Set(c.layer, c.grade, c.promoteOnly);
    // Equals instead of ==, so that the stored grade must match exactly.
    EXPECT_TRUE(p.Equals(c.expected)) << p.ToString();
  }
}

}  // namespace
