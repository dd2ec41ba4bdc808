#pragma once
// Impressions and clicks of offer displays, named after the display type and
// posted through the game's analytics delegate.

#include <cstdint>
#include <string>
#include <utility>

namespace Quillon::PromoSystem {

class OfferConfig;

enum class InteractionType : int32_t { Action = 0, Close = 1, Cycle = 2 };
enum class DisplayGenerationType : int32_t { Auto = 0, Manual = 1, Cycle = 2 };
enum class AnalyticEventType : int32_t { Click = 0, Impression = 1 };

class PromoAnalytics {
 public:
  // The event name and the name of the switch that enables it, both lower case.
  static std::pair<std::string, std::string> GenerateHalvardEventPair(const std::string& displayName, AnalyticEventType type);
  static void SendImpressionEvent(const OfferConfig& offer, const std::string& displayName, DisplayGenerationType generationType);
  static void SendClickEvent(InteractionType interactionType, const OfferConfig& offer, const std::string& displayName,
                             DisplayGenerationType generationType);
  static void SendClickEvent(const std::string& actionId, const std::string& actionType, const std::string& actionTarget,
                             InteractionType interactionType, const OfferConfig& offer, const std::string& displayName,
                             DisplayGenerationType generationType);

  static std::string GetDisplayInteractionType(InteractionType type);
  static std::string GetDisplayGenerationType(DisplayGenerationType type);
  static std::string GetAnalyticEventType(AnalyticEventType type);
};

}  // namespace Quillon::PromoSystem
