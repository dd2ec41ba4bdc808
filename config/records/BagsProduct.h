#pragma once
// One product won from a bag, a wheel spin, an advert or an event, as the
// prize pages show it. So far the record and its kind by id range; the
// store area builds the rest around it.

#include <cstdint>

class BagsProduct {
 public:
  enum class BagsProductType : int32_t {
    none = 0,
    skill = 1,
    ball = 2,
    hardCurr = 3,
    softCurr = 4,
    xp = 5,
    customization = 6,
    eventTicket = 7,
    videoAdsCard = 8,
    ballCustomization = 9,
    emote = 10,
    genericPrize = 11,
  };

  BagsProduct() = default;
  BagsProduct(int32_t id, int32_t quantity, int32_t duplicateId) : id(id), quantity(quantity), duplicateId(duplicateId) {
    setproductTypeById();
  }

  int32_t id = 0;
  int32_t quantity = 0;
  BagsProductType type = BagsProductType::none;
  int32_t duplicateId = 0;

  // Sets the kind from the id's range; `none` for ids of no listed kind.
  // Event tickets count only for the running special event, which the event
  // area decides; until then they stay `none`.
  void setproductTypeById();

  bool operator==(const BagsProduct&) const = default;
};
