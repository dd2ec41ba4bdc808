#pragma once
// The collect popup laid out by who collects what.

#include <cstdint>
#include <string>
#include <vector>

#include "events/cups/UIKnockoutCollectPopup.h"

enum class KnockoutCollectionPopupType : int32_t { VipUserFreeAndVipPrize = 0, AnyUserNoVipPrize = 1, VipUserVipPrizeOnly = 2 };

class UIKnockoutCollectGeneric : public UIKnockoutCollectPopup {
 public:
  KnockoutCollectionPopupType popupType = KnockoutCollectionPopupType::AnyUserNoVipPrize;
  bool hasBothPrizes = false;

  void Setup(KnockoutCollectionPopupType type, const std::string& text, const std::vector<KnockoutCollectItemData>& shown);
};
