#pragma once
// The order active offers are listed and shown in.

#include <cstdint>

namespace Quillon::PromoSystem {

class Offer;

class OfferPriorityComparer {
 public:
  // Negative when `offer` comes first.
  static int32_t Compare(const Offer& offer, const Offer& other);
  bool operator()(const Offer* a, const Offer* b) const { return Compare(*a, *b) < 0; }
};

}  // namespace Quillon::PromoSystem
