/*
 * Checks that setting the promotion table through a pointer replaces it whole and that a null
 * pointer changes nothing.
 */
#include "config/records/CrossPromoData.h"

#include <gtest/gtest.h>

namespace cross_promo_data_test {

// The two token flags differ, so mixing up Android and iOS in the constructor would fail the
// checks at the end of the test.
CrossPromoData::Info Reward(int32_t productId) {
  return CrossPromoData::Info("GOT_APP", "com.other.app", productId, true, false, "&t=", "?t=");
}

TEST(CrossPromoDataTest, AnAbsentTableKeepsTheEarlierOneAndANewOneReplacesIt) {
  CrossPromoData data;
  EXPECT_FALSE(data.ExistCrossPromoInConfig());
  const CrossPromoData::Dict two = {{"a", Reward(1)}, {"b", Reward(2)}};
  data.Setup(&two);
  EXPECT_TRUE(data.ExistCrossPromoInConfig());
  EXPECT_EQ(data.CrossPromoDictById().size(), 2u);
  data.Setup(static_cast<const CrossPromoData::Dict*>(nullptr));
  EXPECT_EQ(data.CrossPromoDictById().size(), 2u);
  const CrossPromoData::Dict one = {{"c", Reward(3)}};
  data.Setup(&one);
  // A size of 1 rather than 3 shows that "a" and "b" were dropped, not merged. ASSERT stops the
  // test here on failure, before the lookup of "c".
  ASSERT_EQ(data.CrossPromoDictById().size(), 1u);
  const CrossPromoData::Info& info = data.CrossPromoDictById().at("c");
  EXPECT_EQ(info.rewardProductId, 3);
  EXPECT_EQ(info.androidPackageName, "com.other.app");
  EXPECT_TRUE(info.appendTokenAndroid);
  EXPECT_FALSE(info.appendTokenIOS);
}

}  // namespace cross_promo_data_test
