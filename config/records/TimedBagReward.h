#pragma once
// What a wheel spin or a timed bag hands to the page that shows it.

#include <vector>

#include "config/records/BagsProduct.h"
#include "config/records/BagData.h"

struct TimedBagReward {
  BagData::BagCategory bagCategory = BagData::BagCategory::common;
  bool IsTimed = false;
  std::vector<BagsProduct> products;
};
