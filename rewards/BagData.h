#pragma once
// A bag of the configuration. So far only its categories, which the wheel
// and the bag pages name; the bag records come with the prizes area.

#include <cstdint>

class BagData {
 public:
  enum class BagCategory : int32_t {
    common = 0,
    premium = 1,
    vip = 2,
    legendary = 3,
    commonPromo = 4,
    premiumPromo = 5,
    vipPromo = 6,
    timedCommon = 7,
    timedPremium = 8,
    timedVip = 9,
    tutorial = 10,
  };
};
