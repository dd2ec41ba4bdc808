#pragma once
// What the offer views and the deal panel ask of a daily-deal item view.

#include "economy/DailyDealsManager.h"

class IDailyDealsItemInterface {
 public:
  virtual ~IDailyDealsItemInterface() = default;
  virtual void OnSetup(const DailyDeals::OfferItemData& itemData) = 0;
  virtual void OnUpdate(const DailyDeals::OfferItemData& itemData) = 0;
};
