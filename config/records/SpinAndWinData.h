#pragma once
// The prize wheel's records as the configuration gives them. The wheel
// itself comes with the prizes area.

#include <cstdint>
#include <string>

#include "config/records/TimedBagReward.h"

class SpinAndWinData {
 public:
  struct SpinPrize {
    std::string type;
    int32_t amount = 0;
    int32_t cat = 0;
    bool importantPrize = false;
    bool isBag = false;
    TimedBagReward spinAndWinBagReward;
  };
  // The symbols of the slot-machine reels.
  enum class SlotItemType : int32_t { ITEM_1 = 1 };
  struct SpinPrizeProbability {
    int32_t option1 = 0;
    int32_t option2 = 0;
    int32_t option1Chance = 0;
    int32_t quantity = 0;
  };
};
