#pragma once
// A bag product of the configuration: its category and what it holds. The
// bag pages and the opening flow come with the prizes area.

#include <cstdint>
#include <string>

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

  int32_t id = 0;
  std::string tag;
  BagCategory category = BagCategory::common;
  int32_t ItemNumber = 0;
  int32_t premiumCards = 0;
  int32_t vipCards = 0;
};
