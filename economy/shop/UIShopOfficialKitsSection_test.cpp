// Where the kits' pager opens: the kit the shop was asked for by name, else
// the first kit a running offer discounts, else the first page.

#include "economy/shop/UIShopOfficialKitsSection.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/OfficialKitRecords.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "economy/OfficialKitsManager.h"
#include "economy/shop/ShopPromotions.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraStoreChanges.h"
#include "testing/PromoTestSupport.h"

namespace {

using namespace promo_test;

// The product id is built from the kit's id: Kit(3, "Tigers") sells as "kit_3", the product the
// sale below replaces.
std::shared_ptr<OfficialKitDescription> Kit(int32_t id, const std::string& name) {
  auto kit = std::make_shared<OfficialKitDescription>();
  kit->id = id;
  kit->name = name;
  kit->purchaseId = "kit_" + std::to_string(id);
  return kit;
}

class KitsPagerStartTest : public PromoEngineFixture {
 protected:
  void SetUp() override {
    PromoEngineFixture::SetUp();
    CreateWith<ReroraStoreChanges>("store changes");
    CreateWith<PlayerData>("player");
    CreateWith<CharacterCustomizationManager>("catalogue");
    // As the app asks the store changes.
    ShopPromotions::hooks().kitPricePromoted = [](OfficialKitDescription& kit) {
      return ReroraStoreChanges::PriceOfferIsActiveForKit(&kit);
    };
    // Pages 0 and 4 are text without a kit; Lions, Eagles and Tigers are pages 1, 2 and 3.
    kits = {{nullptr, "intro"}, {Kit(1, "Lions"), {}}, {Kit(2, "Eagles"), {}}, {Kit(3, "Tigers"), {}},
            {nullptr, OfficialKitsManager::kComingSoonTextId}};
  }
  // The hooks are static, so the one set in SetUp would otherwise carry over into the next test.
  void TearDown() override {
    ShopPromotions::hooks() = {};
    PromoEngineFixture::TearDown();
  }
  std::vector<OfficialKitsManager::ListEntry> kits;
};

TEST_F(KitsPagerStartTest, OpensOnTheNamedKitElseTheFirstDiscountedKitElseTheFirstPage) {
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex({}, "Lions"), 0) << "no pages";
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex(kits, ""), 0) << "nothing to look for";
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex(kits, "Eagles"), 2) << "text pages count as pages";
  // With a name given, the search looks at names alone, so an unknown one ends on the first page.
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex(kits, "Pumas"), 0) << "an unknown name";

  auto sale = NewConfig("TigersSale");
  // The pair puts "kit_3_sale" in place of "kit_3". That makes the price hook answer true for
  // Tigers, on page 3, and for no other kit in the list.
  sale->storeChanges = {{"kit_3_sale", "kit_3"}};
  Load({sale});
  Push(1000);
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex(kits, ""), 3) << "the discounted kit";
  // The sale is still running here, so this shows the name winning over a discount and not merely
  // standing in for one.
  EXPECT_EQ(UIShopOfficialKitsSection::GetInitalPageIndex(kits, "Eagles"), 2) << "a name goes first";
}

}  // namespace
