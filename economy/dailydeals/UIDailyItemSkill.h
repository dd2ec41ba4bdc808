#pragma once
// A stat or stat cards of a daily offer: the stat and the card count.

#include <cstdint>

#include "economy/dailydeals/UIDailyDealsItem.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UIDailyItemSkill : public UIDailyDealsItem {
 public:
  engine::Ref<engine::GameObject> skillItem, cardCountGO;
  engine::Ref<engine::ui::Text> tfCardCount, tfSkillName;

  void Fields(engine::FieldVisitor& v) override;
  void OnSetup(const DailyDeals::OfferItemData& itemData) override;
  void OnUpdate(const DailyDeals::OfferItemData& itemData) override { OnSetup(itemData); }
};
