#pragma once
// The collect popup of a player without the VIP pass: the free prize and
// the VIP prize that was missed.

#include <string>

#include "events/cups/UIKnockoutCollectPopup.h"

class UIKnockoutCollectFreeUser : public UIKnockoutCollectPopup {
 public:
  void Setup(const KnockoutCollectItemData& freeItem, const KnockoutCollectItemData& vipItem, const std::string& text);
};
