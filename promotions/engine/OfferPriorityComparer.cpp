/*
 * Ranks two offers by a chain of keys, each looked at only when the earlier ones give no winner:
 * offer type, priority, badge time left, last activation, then name.
 */
#include "promotions/engine/OfferPriorityComparer.h"

#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"

namespace Quillon::PromoSystem {

int32_t OfferPriorityComparer::Compare(const Offer& offer, const Offer& other) {
  // The larger type value comes first: Triggered (150) against Information (50) gives 50 - 150 =
  // -100, so Triggered leads.
  const int32_t type = static_cast<int32_t>(other.Config().offerType) - static_cast<int32_t>(offer.Config().offerType);
  if (type != 0) return type;
  if (other.OfferPriority != offer.OfferPriority) return other.OfferPriority > offer.OfferPriority ? 1 : -1;
  // A badge end of none (-1) or zero never wins this rule.
  const int64_t mine = offer.GetBadgeRemainingTime();
  const int64_t theirs = other.GetBadgeRemainingTime();
  if (mine > 0 && mine < theirs) return -1;
  if (theirs > 0 && theirs < mine) return 1;
  const int32_t activation =
      static_cast<int32_t>(static_cast<uint32_t>(other.LastActivationTimestamp) - static_cast<uint32_t>(offer.LastActivationTimestamp));
  if (activation != 0) return activation;
  // Names in ascending order settle what is left.
  const int order = offer.OfferName().compare(other.OfferName());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace Quillon::PromoSystem
