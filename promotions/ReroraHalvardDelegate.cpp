/*
 * Hands the first string of the pair and the parameters to the analytics hub; with no hub alive
 * the event is dropped.
 */
#include "promotions/ReroraHalvardDelegate.h"

#include "analytics/events/ReroraAnalyticsEvents.h"

void ReroraHalvardDelegate::PostHalvardEvent(const std::pair<std::string, std::string>& pair,
                                             const Quillon::PromoSystem::AnalyticsParameters& parameters) {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnPromotionEvent(pair.first, parameters);
}
