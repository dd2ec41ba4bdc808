#pragma once
// One product won from a bag, a wheel spin, an advert or an event, as the
// prize pages show it: its id, quantity, kind by id range and the product
// given instead when it duplicates something the player has.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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

  // Sets the kind from the id's range; `none` for ids of no listed kind. An
  // id equal to the special event's ticket product (the active event's, else
  // the visible one's) is an event ticket.
  void setproductTypeById();
  // The kind of `duplicateId`, `none` when there is none; the entry is unchanged.
  BagsProductType GetDuplicateIdType() const;
  std::string ToString() const;
  static const char* TypeName(BagsProductType type);

  // The product id of the special event's ticket, when an event has one; the app binds it.
  static inline std::function<std::optional<int32_t>()> eventTicketProductId;

  bool operator==(const BagsProduct&) const = default;
};
