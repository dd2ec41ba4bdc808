#pragma once
// One bag of a daily offer: its category's icon and the count.

#include <cstdint>

#include "economy/dailydeals/UIDailyDealsItem.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIDailyItemBag : public UIDailyDealsItem {
 public:
  engine::Ref<engine::ui::Image> bagIcon;
  engine::Ref<engine::ui::Text> tfQuantity;
  bool isBigOffer = false;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
  void SetIsBigOffer(bool value) { isBigOffer = value; }
};
