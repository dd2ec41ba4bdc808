/*
 * Checks the plain data behind the purchase flow: the price text shown for a product, the life of
 * a pending record from adding to removal, and the splitting of a list at its bars. Each test
 * builds its own objects and needs no flow.
 */
#include <string>

#include <gtest/gtest.h>

#include "economy/purchase_flow/InAppProduct.h"
#include "economy/purchase_flow/InAppPurchasesBindings_Java.h"
#include "economy/purchase_flow/PendingPurchases.h"

namespace purchase_records_test {

using InAppsFlowWrapper::Utils::InAppProduct;
using InAppsFlowWrapper::Utils::InAppPurchase;
using InAppsFlowWrapper::Utils::PendingPurchases;

TEST(InAppProductTest, DisplayPrices) {
  // The literals are split because a hex escape would take the digits after it as its own. The
  // three-byte sign becomes a space and a two-byte sign, so the first row has six bytes before and
  // after.
  const struct {
    const char* price;
    const char* shown;
  } cases[] = {
      {"\xEF\xBF\xA5" "120", " \xC2\xA5" "120"},
      {"", "..."},
      {"$1.99", "$1.99"},
      {"1,99 \xE2\x82\xAC", "1,99 \xE2\x82\xAC"},
      {"\xEF\xBF\xA5" "1\xEF\xBF\xA5", " \xC2\xA5" "1 \xC2\xA5"},
  };
  for (const auto& c : cases) {
    const InAppProduct product("com.x.coins_pack_0", c.price);
    EXPECT_EQ(product.DisplayPrice, c.shown) << c.price;
    EXPECT_EQ(product.DisplayPrice.size(), std::string(c.price).empty() ? 3u : std::string(c.price).size());
  }
}

TEST(PendingPurchasesTest, UpdatesReachOnlyPendingRecords) {
  PendingPurchases pending;
  // Asking for an unknown id gives a blank record and adds none.
  const InAppPurchase absent = pending.Get("nope");
  EXPECT_TRUE(absent.fullProductId.empty());
  EXPECT_EQ(absent.result, InAppPurchase::Result::Unfinished);
  EXPECT_FALSE(absent.storePurchaseIsSuccessful || absent.consumeIsSuccessful || absent.validationIsSuccessful);
  pending.UpdatePurchaseResult("nope", InAppPurchase::Result::Success);
  EXPECT_EQ(pending.Count(), 0u);

  pending.AddIfMissing("a", "first");
  pending.UpdatePurchaseResult("a", InAppPurchase::Result::Restored);
  // Restored alone does not set the store flag; Success does.
  EXPECT_FALSE(pending.Get("a").storePurchaseIsSuccessful);
  pending.UpdatePurchaseResult("a", InAppPurchase::Result::Success);
  EXPECT_TRUE(pending.Get("a").storePurchaseIsSuccessful);
  // Adding an id that is already pending changes neither its payload nor its result.
  pending.AddIfMissing("a", "second");
  EXPECT_EQ(pending.Get("a").payload, "first");
  EXPECT_EQ(pending.Get("a").result, InAppPurchase::Result::Success);

  Quillon::Core::GenericParameters extra;
  extra.AddParameter("k", std::string("v1"));
  pending.UpdateExtraParameters("a", extra);
  extra.AddParameter("k", std::string("v2"));
  pending.UpdateExtraParameters("a", extra);
  EXPECT_EQ(pending.Get("a").extraParameters.TryGetParamterValue<std::string>("k", ""), "v2");
  EXPECT_FALSE(pending.Get("a").IsNativeRestore());
  pending.UpdateTimedOutPurchase("a");
  // The time-out replaces even an earlier Success, and the record stays until it is removed.
  EXPECT_EQ(pending.Get("a").result, InAppPurchase::Result::TimedOut);
  pending.Remove("a");
  pending.Remove("a");
  EXPECT_EQ(pending.Count(), 0u);
}

TEST(PluginListsTest, SplitAtTheBar) {
  using InAppPurchases::InAppPurchasesBindings_Java;
  EXPECT_TRUE(InAppPurchasesBindings_Java::SplitList("").empty());
  EXPECT_EQ(InAppPurchasesBindings_Java::SplitList("a"), (std::vector<std::string>{"a"}));
  // Empty parts between bars are kept, so positions hold, yet an empty text gives no parts at all.
  EXPECT_EQ(InAppPurchasesBindings_Java::SplitList("a|b||c"), (std::vector<std::string>{"a", "b", "", "c"}));
}

}  // namespace purchase_records_test
