#pragma once
// The daily deals. So far only the texts the configuration gives each deal;
// the deals themselves come with the daily-deals area.

#include "config/records/DailyDealConfigDataData.h"

class CorvellDailyDealsManager {
 public:
  using DailyDealConfigDataData = ::DailyDealConfigDataData;
};
