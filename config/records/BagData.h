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

  // The category's enumerator name: the bag scenes' children and the logs use it.
  static constexpr const char* CategoryName(BagCategory category) {
    switch (category) {
      case BagCategory::common: return "common";
      case BagCategory::premium: return "premium";
      case BagCategory::vip: return "vip";
      case BagCategory::legendary: return "legendary";
      case BagCategory::commonPromo: return "commonPromo";
      case BagCategory::premiumPromo: return "premiumPromo";
      case BagCategory::vipPromo: return "vipPromo";
      case BagCategory::timedCommon: return "timedCommon";
      case BagCategory::timedPremium: return "timedPremium";
      case BagCategory::timedVip: return "timedVip";
      case BagCategory::tutorial: return "tutorial";
    }
    return "common";
  }

  int32_t id = 0;
  std::string tag;
  BagCategory category = BagCategory::common;
  int32_t ItemNumber = 0;
  int32_t premiumCards = 0;
  int32_t vipCards = 0;
};
