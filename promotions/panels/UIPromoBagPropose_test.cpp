/*
 * Checks how category and discount flag map to a product id, calling the static ProductIdFor
 * without building a panel.
 */
#include "promotions/panels/UIPromoBagPropose.h"

#include <gtest/gtest.h>

#include "config/records/BagData.h"
#include "testing/EngineFixture.h"

namespace promo_bag_propose_test {

using Category = BagData::BagCategory;

class PromoBagProposeTest : public EngineFixture {};

TEST_F(PromoBagProposeTest, TheProductShownFollowsTheCategoryAndTheDiscount) {
  // The mixed rows matter most: vip with a discount and premiumPromo without one match nothing in
  // their branch, so both must fall back to the common bag.
  const struct {
    Category category;
    bool discounted;
    const char* product;
  } cases[] = {
      {Category::vipPromo, true, "promo_bag_vip"},       {Category::premiumPromo, true, "promo_bag_premium"},
      {Category::commonPromo, true, "promo_bag_common"}, {Category::vip, true, "promo_bag_common"},
      {Category::vip, false, "bag_vip"},                 {Category::premium, false, "bag_premium"},
      {Category::premiumPromo, false, "bag_common"},     {Category::common, false, "bag_common"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UIPromoBagPropose::ProductIdFor(static_cast<int32_t>(c.category), c.discounted), c.product)
        << static_cast<int32_t>(c.category) << (c.discounted ? " with" : " without") << " discount";
}

}  // namespace promo_bag_propose_test
