// The product parts of campaign popups: the purchase and product key that the
// offer's set data hands them resolve to a product id and an amount, from the
// purchase itself or from its pack's extra products; the out-of-coins icon
// borrows the pictures of bigger heaps for some packs.

#include "promotions/panels/UIPromoHandler.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ProductExtraData.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "promotions/panels/UIOutOfCoinsPopup.h"
#include "testing/EngineFixture.h"

namespace promo_handler_test {

class PromoHandlerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto* configuration = CreateWith<ConfigurationManager>("configuration");
    auto add = [configuration](const char* id, const char* type, int32_t productId, int32_t amount) {
      auto product = std::make_shared<ProductData>();
      product->id = id;
      product->productType = type;
      product->productId = productId;
      product->amount = amount;
      configuration->productsDictionary.Add(id, product);
    };
    add("coins_pack_3", "type_coins", 8000, 30000);
    add("pack_starter", "type_cash", 20001, 50);
    auto extra = std::make_shared<ProductExtraData>();
    extra->ID = "pack_starter";
    extra->ExtraProducts.Add("coins", 500);
    extra->ExtraProducts.Add("5501", 10);
    configuration->extraProductsDictionary["pack_starter"] = extra;
  }
};

TEST_F(PromoHandlerTest, APurchaseAndAProductKeyResolveToAnIdAndAnAmount) {
  const struct {
    const char* transaction;
    const char* key;
    int32_t id;
    int32_t amount;
  } cases[] = {
      {"coins_pack_3", "8000", 8000, 30000},  // the purchase itself, a coins pack
      {"pack_starter", "20001", 8001, 50},     // the purchase itself, a cash product by its type
      {"pack_starter", "coins", 8000, 500},    // from the pack's extra products
      {"pack_starter", "5501", 5501, 10},
      {"pack_starter", "cash", 8001, -1},      // the pack brings no cash
      {"no_such_pack", "coins", 8000, -1},     // no record: no extra products
      {"pack_starter", "gems", 0, -1},         // not a number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.transaction) + " / " + c.key);
    EXPECT_EQ(UIPromoHandler::GetProductId(c.transaction, c.key), c.id);
    EXPECT_EQ(UIPromoHandler::GetProductAmount(c.transaction, c.key), c.amount);
  }
}

TEST_F(PromoHandlerTest, TheOutOfCoinsIconShowsTheBiggerHeapForSomePacksAndStaysNotReadyUnresolved) {
  const struct {
    int32_t amount;
    int32_t icon;
  } cases[] = {{15000, 115000}, {30000, 260000}, {75000, 800000}, {300000, 900000}, {20000, 20000}};
  for (const auto& c : cases) EXPECT_EQ(UIOutOfCoinsPopup::IconQuantity(c.amount), c.icon) << c.amount;

  engine::GameObject* go = CreateObject("OutOfCoins");
  auto* popup = go->AddComponent<UIOutOfCoinsPopup>();
  popup->coinIcon = CreateObject("Icon", go)->AddComponent<engine::ui::Image>();
  const auto before = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  popup->coinIcon->SetSprite(before);
  popup->SetTransactionId("pack_starter");
  popup->SetProductId("cash");
  popup->ReloadComponent();
  EXPECT_FALSE(popup->IsReady());
  EXPECT_EQ(popup->coinIcon->sprite(), before) << "an unresolved product leaves the icon as it was";
  popup->SetProductId("coins");
  popup->ReloadComponent();
  EXPECT_TRUE(popup->IsReady());
}

}  // namespace promo_handler_test
