#pragma once
// A bag of the shop: its picture and name in its category's colours, and its
// price, or, once the player owns bags of that category, their count and
// "open". Pressing it opens the owned bags or describes the bag.

#include <memory>
#include <vector>

#include "economy/shop/UIShopPurchaseItem.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
}  // namespace engine::ui
class BagData;

class UIShopBagItem : public UIShopPurchaseItem {
 public:
  engine::Color internalStrokeColorCommon = engine::Color::white();
  engine::Color internalStrokeColorPremium = engine::Color::white();
  engine::Color internalStrokeColorVip = engine::Color::white();
  engine::Ref<engine::GameObject> QuantityPanel, oldGFXExtraGO, newGFXExtraGO;
  engine::Ref<engine::ui::Text> tfQuantity, tfProductName, tfProductPrice;
  engine::Ref<engine::ui::Image> productCurrencyIcon, productIcon, externalStroke;
  std::vector<engine::Ref<engine::ui::Image>> internalStroke;

  std::shared_ptr<BagData> bagData;
  bool userOwnsThisBag = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Setup(const ProductData& purchase) override;
  void RefreshBagsQuantitiesBadges();
  void Signal_OnBagRelease();

  // The player's bags of that category, counted together whatever product showed them.
  static int32_t OwnedOfCategory(const BagData& bag);
  // The price with its currency icon; "matrix" prices show none.
  static void ShowPrice(const ProductData& product, engine::ui::Text* price, engine::ui::Image* icon);

 private:
  void ShowOwnership();
};
