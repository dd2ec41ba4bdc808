/*
 * Checks the one-time conversion done on loading and the rule that purchases can only raise the
 * value. Both parts compare the value in memory with the one read back from the shared
 * preferences.
 */
#include "core/Mlp.h"

#include <gtest/gtest.h>

#include "persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

class MlpTest : public PreferenceStoreFixture {};

TEST_F(MlpTest, AStored60BecomesAHundredOncePerDevice) {
  struct Case {
    float stored;
    int32_t flag;
    float loaded;
  };
  // Only 60 with an unset flag is converted; a set flag or another value leaves the number as
  // stored, though the flag ends as 1 in every case.
  for (const Case& c : {Case{60, 0, 100}, Case{60, 1, 60}, Case{75, 0, 75}}) {
    SCOPED_TRACE(c.stored);
    StartShared();
    P::SaveSharedFloat(Mlp::pprefsKey_mlp, c.stored);
    P::SaveSharedInt(Mlp::pprefsKey_fixTier60, c.flag);
    Mlp::Load();
    EXPECT_EQ(Mlp::Value, c.loaded);
    EXPECT_EQ(P::GetSharedFloat(Mlp::pprefsKey_mlp, 0), c.loaded);
    EXPECT_EQ(P::GetSharedInt(Mlp::pprefsKey_fixTier60, 0), 1);
    // A later 60 stays.
    Mlp::SetNewValue(60);
    Mlp::Load();
    EXPECT_EQ(Mlp::Value, 60);
    P::OnDestroy();
    Restart();
  }
}

}  // namespace

#include "controller/GameManagerTestFixture.h"
#include "economy/ZeviveDoVari.h"

namespace {

class MlpPurchaseTest : public game_manager_test::ControllerFixture<PreferenceStoreFixture> {};

TEST_F(MlpPurchaseTest, OnlyAHigherTrackablePriceRaisesTheValue) {
  StartShared();
  CreateCatalogue(game_manager_test::ProductRow("cash_small", 8001, "type_cash", "1", 1, 10) + "," +
                  game_manager_test::ProductRow("cash_big", 8001, "type_cash", "2", 2, 100) + "," +
                  game_manager_test::ProductRow("cash_odd", 8001, "type_cash", "7", 7, 100));
  ZeviveDoVari* store = CreateObject("Store")->AddComponent<ZeviveDoVari>();
  // Only tiers 1 and 2 get a price, so the product of tier 7 has none to compare.
  store->AddTierInPriceMatrixList(1, 4.99f);
  store->AddTierInPriceMatrixList(2, 19.99f);
  // Lies between the two prices: 4.99 must be ignored and 19.99 must replace it.
  Mlp::SetNewValue(9.99f);

  Mlp::OnInappPurchase("cash_small");
  EXPECT_FLOAT_EQ(Mlp::Value, 9.99f);
  Mlp::OnInappPurchase("cash_odd");  // a tier without a price
  Mlp::OnInappPurchase("no_such_product");
  EXPECT_FLOAT_EQ(Mlp::Value, 9.99f);
  Mlp::OnInappPurchase("cash_big");
  EXPECT_FLOAT_EQ(Mlp::Value, 19.99f);
  // The raise must reach the preferences too, not just the value in memory.
  EXPECT_FLOAT_EQ(P::GetSharedFloat(Mlp::pprefsKey_mlp, 0), 19.99f);
}

}  // namespace
