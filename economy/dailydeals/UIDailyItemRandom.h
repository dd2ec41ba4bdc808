#pragma once
// A random placeholder of a daily offer (any VIP ball, say): its icon and rarity tag.

#include <cstdint>

#include "economy/dailydeals/UIDailyDealsItem.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIDailyItemRandom : public UIDailyDealsItem {
 public:
  engine::Ref<engine::ui::Image> icon, rarityBg;
  engine::Ref<engine::ui::Text> tfRarity, tfCardCount;
  engine::Ref<engine::GameObject> rarityGO, cardCountGO;
  engine::Color premiumColor = engine::Color::white();
  engine::Color vipColor = engine::Color::white();

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
};
