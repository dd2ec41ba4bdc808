/*
 * Checks how the knockout entry popup values a list of prizes in cash and how it thins that list
 * down to distinct products. Tables supplies the bag categories and prices as plain lookups, so
 * the expected numbers depend on no loaded configuration. The small builders below it make one
 * reward each, and both tests feed these to the popup's static functions without creating a popup.
 */
#include "events/knockout/UIKnockoutEnterPopup.h"

#include <gtest/gtest.h>

#include "persistence/PlayerData.h"

namespace knockout_enter_test {

using Type = SpecialEventReward::Type;
using Rules = UIKnockoutEnterPopup::ValueRules;

constexpr int32_t kCommonBag = 3100, kPremiumBag = 3000, kVipBag = 3002, kLegendBag = 3101, kTimedBag = 3150;

// An id missing from a lookup gives nullopt, so the timed bag has a price but no category, while
// the four category bags have no timed price. The multiplier matters only in the cases with
// reduced set.
Rules Tables(bool reduced, int32_t multiplier = 2) {
  Rules rules;
  rules.bagCategory = [](int32_t id) -> std::optional<BagData::BagCategory> {
    switch (id) {
      case kCommonBag: return BagData::BagCategory::common;
      case kPremiumBag: return BagData::BagCategory::premium;
      case kVipBag: return BagData::BagCategory::vip;
      case kLegendBag: return BagData::BagCategory::legendary;
      default: return std::nullopt;
    }
  };
  rules.timedBagOpenPrice = [](int32_t id) -> std::optional<int32_t> {
    return id == kTimedBag ? std::optional<int32_t>(120) : std::nullopt;
  };
  rules.timedBagsReduced = reduced;
  rules.multiplier = multiplier;
  return rules;
}

SpecialEventReward Coins(int32_t q) { return {Type::Coins, "", q, PlayerData::SOFT_CURRENCY_PRODUCT_ID}; }
SpecialEventReward Cash(int32_t q) { return {Type::Cash, "", q, PlayerData::HARD_CURRENCY_PRODUCT_ID}; }
SpecialEventReward Bag(int32_t id) { return {Type::Premium, "", 1, id}; }

TEST(KnockoutPrizeValueTest, EachPrizeCountsInCashByItsKind) {
  struct Case {
    SpecialEventReward reward;
    bool reduced;
    int32_t multiplier, value;
  };
  // Coins convert at 100 to one cash and the remainder is dropped: 250 gives 2 and 99 gives 0. The
  // timed bag's 120 is divided by the multiplier when reduced, so 2 gives 60, while a multiplier
  // of 0 leaves 120 undivided.
  for (const Case& c : {Case{Cash(30), false, 2, 30}, Case{Coins(2500), false, 2, 25}, Case{Coins(250), false, 2, 2},
                        Case{Coins(99), false, 2, 0}, Case{Bag(kCommonBag), false, 2, 190},
                        Case{Bag(kPremiumBag), false, 2, 390}, Case{Bag(kVipBag), false, 2, 900},
                        Case{Bag(kLegendBag), false, 2, 0}, Case{Bag(kTimedBag), false, 2, 120},
                        Case{Bag(kTimedBag), true, 2, 60}, Case{Bag(kTimedBag), true, 0, 120},
                        Case{{Type::ExtraItem, "", 4, 50013}, false, 2, 0}}) {
    EXPECT_EQ(UIKnockoutEnterPopup::RewardValue(c.reward, Tables(c.reduced, c.multiplier)), c.value)
        << c.reward.ToString() << (c.reduced ? " reduced" : "");
  }
  // 25 for the coins, 30 cash and 390 for the premium bag make 445.
  EXPECT_EQ(UIKnockoutEnterPopup::CalculateTotalRewardValue({Coins(2500), Cash(30), Bag(kPremiumBag)}, Tables(false)), 445);
}

TEST(KnockoutPrizeValueTest, DistinctPrizesKeepTheFirstOfEachProductInOrder) {
  // Coins(900) shares its product id with Coins(100), so it is dropped and the earlier quantity
  // stays.
  const auto distinct = UIKnockoutEnterPopup::GetDistinctReward({Coins(100), Bag(kPremiumBag), Coins(900), Cash(5)});
  ASSERT_EQ(distinct.size(), 3u);
  EXPECT_EQ(distinct[0].quantity, 100);
  EXPECT_EQ(distinct[1].id, kPremiumBag);
  EXPECT_EQ(distinct[2].id, PlayerData::HARD_CURRENCY_PRODUCT_ID);
  // Duplicates still count in the total.
  EXPECT_EQ(UIKnockoutEnterPopup::CalculateTotalRewardValue({Coins(100), Coins(900)}, Tables(false)), 10);
}

}  // namespace knockout_enter_test
