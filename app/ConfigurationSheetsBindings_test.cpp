// The configuration's hand-offs as the client binds them.

#include <gtest/gtest.h>

#include "app/ConfigurationSheetsBindings.h"
#include "economy/ZeviveDoVari.h"
#include "persistence/Mlp.h"
#include "testing/controller/GameManagerTestFixture.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace {

using P = RYPlayerPref::PlayerPrefWrapper;

// Checks which purchases may raise Mlp's value: the hand-offs are bound after the base set-up, a
// catalogue and a price list give products their prices, and each purchase is then compared with a
// starting value of 9.99.
class MlpPurchaseTest : public game_manager_test::ControllerFixture<PreferenceStoreFixture> {
 protected:
  void SetUp() override {
    game_manager_test::ControllerFixture<PreferenceStoreFixture>::SetUp();
    freekick::app::BindConfigurationHandOffs();
  }
};

TEST_F(MlpPurchaseTest, OnlyAHigherTrackablePriceRaisesTheValue) {
  StartShared();
  CreateCatalogue(game_manager_test::ProductRow("cash_small", 8001, "type_cash", "1", 1, 10) + "," +
                  game_manager_test::ProductRow("cash_big", 8001, "type_cash", "2", 2, 100) + "," +
                  game_manager_test::ProductRow("cash_odd", 8001, "type_cash", "7", 7, 100));
  ZeviveDoVari* store = CreateObject("Store")->AddComponent<ZeviveDoVari>();
  store->AddTierInPriceMatrixList(1, 4.99f);
  store->AddTierInPriceMatrixList(2, 19.99f);
  Mlp::SetNewValue(9.99f);

  // The 4.99 of tier 1 is below 9.99, so the value stays.
  Mlp::OnInappPurchase("cash_small");
  EXPECT_FLOAT_EQ(Mlp::Value, 9.99f);
  Mlp::OnInappPurchase("cash_odd");  // a tier without a price
  Mlp::OnInappPurchase("no_such_product");
  EXPECT_FLOAT_EQ(Mlp::Value, 9.99f);
  // Tier 2 costs 19.99, which beats 9.99. The stored preference is read with a default of 0, so a
  // match also shows that the new value was written.
  Mlp::OnInappPurchase("cash_big");
  EXPECT_FLOAT_EQ(Mlp::Value, 19.99f);
  EXPECT_FLOAT_EQ(P::GetSharedFloat(Mlp::pprefsKey_mlp, 0), 19.99f);
}

}  // namespace
