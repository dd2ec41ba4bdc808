/*
 * By default nothing is fetched: the offer is marked ready under its OfferName, or nothing happens
 * without a PromoSystem.
 */
#include "promotions/engine/PromoDelegates.h"

#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"

namespace Quillon::PromoSystem {

void PromoDeliveryDelegate::RequestVisualAssets(const OfferConfig& offerConfig) {
  if (PromoSystem* system = PromoSystem::Instance()) system->SetIsReady(true, offerConfig.OfferName());
}

}  // namespace Quillon::PromoSystem
