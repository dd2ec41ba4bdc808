#pragma once
// A coins or cash pack in the shop: its amount, the bonus over the amount it
// used to give, and its price in money or in the other currency.

#include <string>

#include "economy/shop/ShopPackAmounts.h"
#include "economy/shop/UIShopPurchaseItem.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

class UIShopCurrencyItem : public UIShopPurchaseItem {
 public:
  engine::Ref<engine::GameObject> OfferGo, PrevPriceGo, currencyIconLayout, oldGFXExtraGO, newGFXExtraGO;
  // The picture's holder: it clips the picture when the pack's entry asks for it.
  engine::Ref<engine::GameObject> icon;
  engine::Ref<engine::ui::Text> tfOfferPerc, tfTitle, tfPrevPrice, tfTotal, tfPrice;
  engine::Ref<engine::ui::Image> currencyIcon, prizeIconGo;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::RectTransform> lineRect;
  engine::Color prevPriceHardCurrColor = engine::Color::white();
  engine::Color priceHardCurrColor = engine::Color::white();

  std::string productId;
  bool isHardCurrency = false;
  int32_t rowIndex = -1;
  float rowWidthMult = 16.0f;
  float minRowWidth = 30.0f;
  float maxRowWidth = 250.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Setup(const ProductData& purchase) override;
  void Signal_OnClick();

  // A clip on the picture's holder with the picture's own material cleared, or no clip.
  void ClipPicture(bool clip);
  // The strike line over a previous amount shown as `text`.
  float StrikeWidth(const std::string& text) const;

 private:
  ShopPackAmounts Amounts() const;
};
