#pragma once
// A coins or cash amount of a daily offer: the icon by amount and the amount.

#include <cstdint>

#include "economy/dailydeals/UIDailyDealsItem.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIDailyItemCurrencies : public UIDailyDealsItem {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> tfQuantity;
  bool isBigOffer = false;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
  void SetIsBigOffer(bool value) { isBigOffer = value; }
  // The icon's scale for coins in a big offer.
  static float IconScale(int32_t coins);
};
