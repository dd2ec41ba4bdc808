// The shop's view of running offers' store changes: the offers listed by id,
// what replaces a product, and when an official kit sells at its offer price.

#include "promotions/ReroraStoreChanges.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/OfficialKitRecords.h"
#include "economy/OfficialKitsManager.h"
#include "customization/catalogue/CatalogueTestSupport.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "testing/PromoTestSupport.h"

namespace {

using namespace promo_test;

// Stands in for a kit page and counts how often it is told to refresh.
struct Counter : ReroraStoreChanges::StoreChangesListener {
  int refreshes = 0;
  void OnStoreChangesRefresh() override { ++refreshes; }
};

class StoreChangesTest : public PromoEngineFixture {
 protected:
  // The base fixture is set up first because the store changes object is created inside it.
  void SetUp() override {
    PromoEngineFixture::SetUp();
    changes = CreateWith<ReroraStoreChanges>("store changes");
  }
  static std::shared_ptr<OfferConfig> WithChange(const std::string& id, const std::string& replaced,
                                                 const std::string& shown) {
    auto config = NewConfig(id);
    // The record takes the shown product first, the reverse of this helper's parameters:
    // WithChange("Kits", "kit_1", "kit_1_promo") means kit_1 gives way to kit_1_promo.
    config->storeChanges = {{shown, replaced}};
    return config;
  }
  ReroraStoreChanges* changes = nullptr;
};

TEST_F(StoreChangesTest, OneDeactivationRemovesEveryReadyOfferOfItsIdAndListenersHearEachChange) {
  Counter kitPage;
  changes->AddListener(&kitPage);
  // Added a second time on purpose: if duplicates were kept, the three activations below would
  // count six refreshes.
  changes->AddListener(&kitPage);
  changes->OnPromoActivated(*WithChange("Kits", "kit_1", "kit_1_promo"));
  changes->OnPromoActivated(*WithChange("Other", "pack_a", "pack_b"));
  // A second configuration under an id already listed, so the list now holds three entries, two of
  // them "Kits".
  changes->OnPromoActivated(*WithChange("Kits", "kit_2", "kit_2_promo"));
  EXPECT_EQ(kitPage.refreshes, 3) << "told once per change, listed once";
  EXPECT_EQ(changes->GetPromoIdWithStoreChange("kit_2"), "Kits");
  EXPECT_EQ(changes->GetPromoIdWithStoreChange("pack_b"), "") << "a product only shown instead of another";

  // This configuration shares only the id with the listed ones, which shows that removal matches
  // on the id alone: three entries become one.
  changes->OnPromoDeactivated(*NewConfig("Kits"));
  ASSERT_EQ(changes->PromosWithStoreChanges().size(), 1u);
  EXPECT_EQ(changes->PromosWithStoreChanges()[0].offerId, "Other");
  EXPECT_EQ(changes->GetPromoIdWithStoreChange("kit_1"), "");
  EXPECT_EQ(kitPage.refreshes, 4);

  // After leaving, the page misses the last change, so its count stays at 4 while the list still
  // empties.
  changes->RemoveListener(&kitPage);
  changes->OnPromoDeactivated(*NewConfig("Other"));
  EXPECT_TRUE(changes->PromosWithStoreChanges().empty());
  EXPECT_EQ(kitPage.refreshes, 4);
}

TEST_F(StoreChangesTest, AKitSellsAtItsOfferPriceOnlyWhileARunningOfferReplacesItsPurchase) {
  // Without a player or a catalogue the price check returns false at once, so both are created to
  // make the false results below depend on the offer.
  CreateWith<PlayerData>("player");
  CreateWith<CharacterCustomizationManager>("catalogue");
  OfficialKitDescription kit;
  kit.id = 7;
  kit.name = "kit_seven";
  kit.purchaseId = "kit_7";
  EXPECT_FALSE(ReroraStoreChanges::PriceOfferIsActiveForKit(&kit)) << "no offer running";
  EXPECT_FALSE(ReroraStoreChanges::PriceOfferIsActiveForKit(nullptr));

  // The offer reaches only the promotion engine here. This test never calls OnPromoActivated, yet
  // the replacement is found, because the lookup does not use the list.
  Load({WithChange("KitOffer", "kit_7", "kit_7_promo")});
  Push(1000);
  std::string replacement;
  ASSERT_TRUE(ReroraStoreChanges::TryGetReplacementProduct("kit_7", replacement));
  EXPECT_EQ(replacement, "kit_7_promo");
  EXPECT_TRUE(ReroraStoreChanges::PriceOfferIsActiveForKit(&kit)) << "a kit without a list of pieces owns none";

  // The same kit with another purchase id shows that the match is on purchaseId, not on the kit's
  // id or name.
  OfficialKitDescription other = kit;
  other.purchaseId = "kit_8";
  EXPECT_FALSE(ReroraStoreChanges::PriceOfferIsActiveForKit(&other));
  // The string still holds "kit_7_promo" from the lookup above, so this also checks that a failed
  // lookup clears it.
  EXPECT_FALSE(ReroraStoreChanges::TryGetReplacementProduct("kit_8", replacement));
  EXPECT_EQ(replacement, "");
}

// The kit's pieces are the catalogue items tagged with its name: one of them
// owned is enough to sell the kit at its own price again.
TEST_F(StoreChangesTest, AKitOwnedInPartIsNotDiscountedAndItsOfficialKitProductsAreListedOnce) {
  PlayerData* player = CreateWith<PlayerData>("player");
  auto* catalogue = CreateWith<CharacterCustomizationManager>("catalogue");
  catalogue_test::Rows rows;
  // Both items carry the kit's name as their tag, which makes them the pieces whose ownership is
  // checked.
  rows.Item(110, "lions_shirt").officialKitTag = "Lions";
  rows.Item(210, "lions_boots").officialKitTag = "Lions";
  rows.HandTo(*catalogue);
  // Confirms that the catalogue found the pieces. With a null list the kit would be discounted
  // without any ownership check, and the first expectation on it would pass for the wrong reason.
  ASSERT_NE(catalogue->GetCustomizationItemsOfOfficialKit(CustomizationItemData::TagHash("Lions")), nullptr);
  auto* kits = CreateWith<OfficialKitsManager>("kits");
  auto lions = std::make_shared<OfficialKitDescription>();
  lions->id = 1;
  lions->name = "Lions";
  lions->purchaseId = "kit_lions";
  // The second kit has no offer and serves as the contrast for the price check and for the list of
  // offer ids.
  auto eagles = std::make_shared<OfficialKitDescription>();
  eagles->id = 2;
  eagles->name = "Eagles";
  eagles->purchaseId = "kit_eagles";
  kits->Setup({lions, eagles}, {});

  auto offer = WithChange("KitSale", "kit_lions", "kit_lions_sale");
  Load({offer});
  Push(1000);
  // Loading feeds the engine's replacement lookup, while this call fills the list that offer ids
  // are read from. GetPromoIdsWithStoreChangesForOfficialKits needs both.
  changes->OnPromoActivated(*offer);
  EXPECT_TRUE(ReroraStoreChanges::PriceOfferIsActiveForKit(lions.get())) << "none of its pieces owned";
  EXPECT_FALSE(ReroraStoreChanges::PriceOfferIsActiveForKit(eagles.get())) << "no change covers it";
  EXPECT_EQ(changes->GetPromoIdsWithStoreChangesForOfficialKits(), (std::vector<std::string>{"KitSale"}));

  // Item 210 is the boots; the shirt, 110, stays unowned, so a single piece ends the discount.
  player->productsOwned[210] = PlayerData::ProductInfo{210, 1};
  EXPECT_FALSE(ReroraStoreChanges::PriceOfferIsActiveForKit(lions.get())) << "its boots are owned";
  std::string replacement;
  // Ownership affects only the kit's price check: the engine goes on replacing the product.
  EXPECT_TRUE(ReroraStoreChanges::TryGetReplacementProduct("kit_lions", replacement)) << "the store change still runs";
  EXPECT_EQ(replacement, "kit_lions_sale");
}

TEST_F(StoreChangesTest, OnlyOffersThatChangeTheShopReachItFromThePromotionManager) {
  // The promotion manager comes first because ReroraStoreChanges looks for it in Awake and
  // subscribes there.
  ReroraPromoManager* promotions = CreateWith<ReroraPromoManager>("promotions");
  // The fixture's instance was created before this promotion manager, so a second one is made to
  // follow it.
  ReroraStoreChanges* followed = CreateWith<ReroraStoreChanges>("store changes of the manager");
  Counter kitPage;
  followed->AddListener(&kitPage);
  const auto plain = NewConfig("Plain");  // its store changes are an empty array
  // Both events are raised, but the filter in the subscriptions drops them: the list stays empty
  // and the count stays at 0.
  promotions->OnPromoActivated.Invoke(*plain);
  promotions->OnPromoDeactivated.Invoke(*plain);
  EXPECT_TRUE(followed->PromosWithStoreChanges().empty());
  EXPECT_EQ(kitPage.refreshes, 0);

  const auto sale = WithChange("KitSale", "kit_lions", "kit_lions_sale");
  promotions->OnPromoActivated.Invoke(*sale);
  ASSERT_EQ(followed->PromosWithStoreChanges().size(), 1u);
  promotions->OnPromoDeactivated.Invoke(*sale);
  EXPECT_TRUE(followed->PromosWithStoreChanges().empty());
  // One refresh for the activation and one for the deactivation.
  EXPECT_EQ(kitPage.refreshes, 2);
}

}  // namespace
