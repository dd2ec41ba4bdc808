#pragma once
// A timed bag of the configuration: how long it takes to unlock, what opening
// it early costs, and what it may hold.

#include <cstdint>
#include <string>

#include "config/records/BagData.h"

class TimedBagData {
 public:
  int32_t id = 0;
  int32_t ItemNumber = 0;
  BagData::BagCategory Category = BagData::BagCategory::common;
  int32_t TimeMax = 0;
  std::string OpenPriceType;
  int32_t OpenPricePerTime = 0;
  int32_t TimePerPrice = 0;
  int32_t TierId = 0;
  std::string coinsPrizeDesc;
  std::string cardsPrizeDesc;
  std::string cashPrizeDesc;
  bool canGetPremium = false;
  bool canGetVip = false;

  // The open-now price of a bag that has not started; a kind priced per 0
  // seconds is free rather than a division by zero.
  int32_t MaxPriceToOpen() const { return TimePerPrice == 0 ? 0 : TimeMax * OpenPricePerTime / TimePerPrice; }

  // The sheets name the plain category; a timed bag keeps its timed twin.
  // Categories with no timed twin leave the field as it is.
  void setCategory(BagData::BagCategory category) {
    using C = BagData::BagCategory;
    switch (category) {
      case C::common: Category = C::timedCommon; break;
      case C::premium: Category = C::timedPremium; break;
      case C::vip: Category = C::timedVip; break;
      case C::tutorial: Category = C::tutorial; break;
      default: break;
    }
  }
};
