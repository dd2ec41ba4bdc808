#pragma once
// The collect popup that shows a player without the pass only the VIP prize.

#include <string>

#include "events/cups/UIKnockoutCupCollectBase.h"

class UIKnockoutCollectFreeUserVipPrize : public UIKnockoutCupCollectBase {
 public:
  void Setup(const KnockoutCollectItemData& vipItem, const std::string& text);
};
