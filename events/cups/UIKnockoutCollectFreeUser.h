#pragma once
// The collect popup of a player without the VIP pass: the free prize, and
// beside it the free prize again with the VIP prize the pass would have added.

#include <string>

#include "events/cups/UIKnockoutCupCollectBase.h"

class UIKnockoutCollectFreeUser : public UIKnockoutCupCollectBase {
 public:
  engine::Ref<engine::ui::Image> freeIconFreeSection, freeIconVipSection, vipIcon;
  engine::Ref<engine::ui::Text> freePrizeTextFreeSection, freePrizeTextVipSection, vipPrizeText;
  KnockoutCollectItemData dataFreeItem, dataVipItem;

  void Fields(engine::FieldVisitor& visitor) override;
  void Setup(const KnockoutCollectItemData& freeItem, const KnockoutCollectItemData& vipItem, const std::string& text);
};
