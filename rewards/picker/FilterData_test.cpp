/*
 * Pins down how a row treats its cap, ids it does not offer and ids offered twice, checking return
 * values along with selectedIds and currentCount. Each test builds its own filter through
 * Offering, so no state passes between them.
 */
#include "rewards/picker/FilterData.h"

#include <gtest/gtest.h>

namespace {

FilterData Offering(int32_t maxCount, std::vector<int32_t> offered, int32_t xValue = 3) {
  FilterData filter(maxCount, xValue);
  filter.AddIds(offered);
  return filter;
}

TEST(FilterData, AtItsCapTheEvictingSelectDropsTheOldestAndReportsIt) {
  FilterData filter = Offering(2, {5, 7, 9});
  int32_t dropped = -1;
  EXPECT_TRUE(filter.SelectItem(5, dropped));
  EXPECT_TRUE(filter.SelectItem(7, dropped));
  // The out value is written on an eviction alone, so the caller's -1 survives the first two
  // picks.
  EXPECT_EQ(dropped, -1);
  EXPECT_TRUE(filter.SelectItem(9, dropped));
  EXPECT_EQ(dropped, 5);
  EXPECT_EQ(filter.selectedIds, (std::vector<int32_t>{7, 9}));
  EXPECT_EQ(filter.currentCount, 2);
  // The plain select refuses at the cap instead.
  EXPECT_FALSE(filter.SelectItem(5));
  EXPECT_EQ(filter.selectedIds, (std::vector<int32_t>{7, 9}));
}

TEST(FilterData, IdsItDoesNotOfferAreLeftForTheNextLine) {
  FilterData filter = Offering(3, {5});
  int32_t dropped = -1, value = -1;
  EXPECT_FALSE(filter.SelectItem(6, dropped));
  EXPECT_FALSE(filter.SelectItem(6));
  EXPECT_FALSE(filter.DeselectItem(6));
  EXPECT_FALSE(filter.TryGetMultiplyValue(6, value));
  EXPECT_EQ(value, -1);
  EXPECT_TRUE(filter.TryGetMultiplyValue(5, value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(filter.currentCount, 0);
}

TEST(FilterData, DeselectingAnUnselectedIdKeepsTheCap) {
  FilterData filter = Offering(1, {5, 7});
  ASSERT_TRUE(filter.SelectItem(5));
  // 7 is offered but not picked, so the count must stay as it is; lowering it to 0 here would let
  // a second pick in past the cap of 1.
  filter.DeselectItem(7);
  EXPECT_EQ(filter.currentCount, 1);
  EXPECT_FALSE(filter.SelectItem(7));
  EXPECT_TRUE(filter.DeselectItem(5));
  EXPECT_EQ(filter.currentCount, 0);
  EXPECT_FALSE(filter.IsSelected(5));
}

TEST(FilterData, ALineWithoutPicksHoldsNothing) {
  // With -2, 0 >= -2 already counts as full although there is no oldest pick to drop.
  for (int32_t cap : {0, -2}) {
    FilterData filter = Offering(cap, {5});
    int32_t dropped = -1;
    filter.SelectItem(5, dropped);
    EXPECT_FALSE(filter.SelectItem(5)) << cap;
    EXPECT_EQ(dropped, -1);
    EXPECT_TRUE(filter.selectedIds.empty());
    EXPECT_EQ(filter.currentCount, 0);
  }
}

TEST(FilterData, AnIdOfferedTwiceIsSelectedOncePerCall) {
  FilterData filter = Offering(3, {5, 5});
  EXPECT_TRUE(filter.SelectItem(5));
  EXPECT_TRUE(filter.SelectItem(5));
  EXPECT_EQ(filter.selectedIds, (std::vector<int32_t>{5, 5}));
  // One call erases the first match alone, so the second 5 stays and still counts as selected.
  EXPECT_TRUE(filter.DeselectItem(5));
  EXPECT_EQ(filter.selectedIds, (std::vector<int32_t>{5}));
  EXPECT_TRUE(filter.IsSelected(5));
}

}  // namespace
