#pragma once
// One real-money currency pack of the popup shop's currency section: its
// picture, amount, bonus over the amount it used to give, and store price.

#include <cstdint>
#include <string>

#include "economy/shop/ShopPackAmounts.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui
class UIShopPopup;

class UIShopCashGoldItem : public engine::MonoBehaviour {
 public:
  int32_t rowIndex = -1;
  bool isHardCurrency = false;
  std::string productId;
  engine::Ref<UIShopPopup> shopPopup;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::GameObject> iconGoldGo, iconCashGo;
  engine::Ref<engine::GameObject> OfferGo, PrevPriceGo, TagGo;
  engine::Ref<engine::ui::Text> tfOfferPerc, tfPrevPrice, tfTotal, tfPrice, tfTag;
  engine::Ref<engine::ui::RectTransform> lineRect;
  engine::Ref<engine::ui::Button> button;
  float rowWidthMult = 16.0f;
  float minRowWidth = 30.0f;
  float maxRowWidth = 250.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Setup(bool hardCurrency, int32_t row);
  void Signal_OnClick();

 private:
  engine::GameObject* MakeIcon(bool hard);
  ShopPackAmounts Amounts() const;
};
