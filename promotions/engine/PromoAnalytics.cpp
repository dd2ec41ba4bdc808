/*
 * Turns offer impressions and clicks into analytics events. Each Send method gets the delegate
 * from the promotion manager, lets it build the parameters from the offer's ids and the
 * spelled-out enum values, then posts them with the name pair from GenerateHalvardEventPair. No
 * state is kept here, so an event sent while there is no manager or delegate is dropped, not
 * queued.
 */
#include "promotions/engine/PromoAnalytics.h"

#include <algorithm>
#include <cctype>

#include "promotions/PromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Looked up on each send instead of cached, so a delegate that is set or replaced later is picked
// up by the next event.
IAnalyticsDelegate* Analytics() {
  PromoManager* manager = PromoManager::Instance();
  return manager != nullptr ? manager->AnalyticsDelegate() : nullptr;
}

}  // namespace

std::string PromoAnalytics::GetDisplayInteractionType(InteractionType type) {
  switch (type) {
    case InteractionType::Action: return "action";
    case InteractionType::Close: return "close";
    case InteractionType::Cycle: return "cycle";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to the type. The
  // switch has no default, so a compiler can warn when a new enumerator lacks a case.
  return "interactiontypeerror";
}

std::string PromoAnalytics::GetDisplayGenerationType(DisplayGenerationType type) {
  switch (type) {
    case DisplayGenerationType::Auto: return "auto";
    case DisplayGenerationType::Manual: return "manual";
    case DisplayGenerationType::Cycle: return "cycle";
  }
  return "generationtypeerror";
}

std::string PromoAnalytics::GetAnalyticEventType(AnalyticEventType type) {
  switch (type) {
    case AnalyticEventType::Click: return "click";
    case AnalyticEventType::Impression: return "impression";
  }
  return "eventtypeerror";
}

std::pair<std::string, std::string> PromoAnalytics::GenerateHalvardEventPair(const std::string& displayName,
                                                                            AnalyticEventType type) {
  const std::string kind = GetAnalyticEventType(type);
  // For display name "MainPopup" and Impression this gives "promo_mainpopup_impression" and
  // "zohalvard_mainpopup_impression_event_enabled". Lowering the whole string makes display names
  // that differ only in case share one event.
  return {Lower("promo_" + displayName + "_" + kind), Lower("zohalvard_" + displayName + "_" + kind + "_event_enabled")};
}

void PromoAnalytics::SendImpressionEvent(const OfferConfig& offer, const std::string& displayName,
                                         DisplayGenerationType generationType) {
  IAnalyticsDelegate* analytics = Analytics();
  if (analytics == nullptr) return;
  const AnalyticsParameters parameters = analytics->GenerateImpressionEventData(
      offer.offerId, offer.familyId, offer.subFamilyId, GetDisplayGenerationType(generationType));
  analytics->PostHalvardEvent(GenerateHalvardEventPair(displayName, AnalyticEventType::Impression), parameters);
}

void PromoAnalytics::SendClickEvent(InteractionType interactionType, const OfferConfig& offer, const std::string& displayName,
                                    DisplayGenerationType generationType) {
  IAnalyticsDelegate* analytics = Analytics();
  if (analytics == nullptr) return;
  // This shorter overload carries no action details; the interaction type comes last, after the
  // generation type.
  const AnalyticsParameters parameters =
      analytics->GenerateClickEventData(offer.offerId, offer.familyId, offer.subFamilyId,
                                        GetDisplayGenerationType(generationType), GetDisplayInteractionType(interactionType));
  analytics->PostHalvardEvent(GenerateHalvardEventPair(displayName, AnalyticEventType::Click), parameters);
}

void PromoAnalytics::SendClickEvent(const std::string& actionId, const std::string& actionType,
                                    const std::string& actionTarget, InteractionType interactionType,
                                    const OfferConfig& offer, const std::string& displayName,
                                    DisplayGenerationType generationType) {
  IAnalyticsDelegate* analytics = Analytics();
  if (analytics == nullptr) return;
  // All eight arguments are strings, so a swapped pair would still compile. Keep the order of the
  // delegate's declaration: three offer ids, generation type, three action values, interaction
  // type.
  const AnalyticsParameters parameters = analytics->GenerateClickEventData(
      offer.offerId, offer.familyId, offer.subFamilyId, GetDisplayGenerationType(generationType), actionId, actionType,
      actionTarget, GetDisplayInteractionType(interactionType));
  analytics->PostHalvardEvent(GenerateHalvardEventPair(displayName, AnalyticEventType::Click), parameters);
}

}  // namespace Quillon::PromoSystem
