/*
 * Offers one class per progression event, each with a Send that checks AnalyticsOn() and then
 * builds and queues, and a Build that only returns the payload. With the switch off the arguments
 * are ignored and nothing is looked up. The namespace aliases for records and payloads are visible
 * to whoever includes this header, and the source file relies on them too.
 */
#pragma once
// The progression and customisation events.

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

#include <cstdint>
#include <string>

namespace ReroraAnalytics::EventsData {
// The records are passed by reference only, so callers of Send need the full type just to fill
// one.
class AchievementData;
class CareerData;
class CustomizationData;
class EmotesData;
}  // namespace ReroraAnalytics::EventsData

namespace Services::Analytics::Events {

// Spells out its types because the two short aliases are declared only after it.
class CharacterCustomisationEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::CustomizationData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::CharacterCustomisation Build(const ReroraAnalytics::EventsData::CustomizationData& data);
};

namespace Data = ReroraAnalytics::EventsData;
namespace Payload = Quillon::HalvardCustom;

// Carries the season's id along with the rank, as a rank means little without its season.
class SeasonRankUpEvent {
 public:
  static void Send(const std::string& seasonId, int32_t currentRank) {
    if (AnalyticsOn()) Build(seasonId, currentRank).Queue();
  }
  static Payload::SeasonRankUp Build(const std::string& seasonId, int32_t currentRank);
};

// The career record is used only for the match id, which links the new level to a match.
class CareerLevelUpEvent {
 public:
  static void Send(int32_t level, const Data::CareerData& careerData) {
    if (AnalyticsOn()) Build(level, careerData).Queue();
  }
  static Payload::CareerLevelUp Build(int32_t level, const Data::CareerData& careerData);
};

// The prize has a rank of its own, sent beside the current rank; the two are not compared or
// checked.
class CareerRankUpEvent {
 public:
  static void Send(int32_t currentRank, const std::string& prizeType, int32_t prizeRank) {
    if (AnalyticsOn()) Build(currentRank, prizeType, prizeRank).Queue();
  }
  static Payload::CareerRankUp Build(int32_t currentRank, const std::string& prizeType, int32_t prizeRank);
};

class TrailUnlockedEvent {
 public:
  static void Send(int32_t trailId) {
    if (AnalyticsOn()) Build(trailId).Queue();
  }
  static Payload::TrailUnlocked Build(int32_t trailId);
};

// An emote outside the catalogue goes out with an empty type.
class EmoteCollectedEvent {
 public:
  static void Send(const std::string& placement, int32_t emoteId) {
    if (AnalyticsOn()) Build(placement, emoteId).Queue();
  }
  static Payload::EmotesCollected Build(const std::string& placement, int32_t emoteId);
};

// Reports a visit to the preview page with the emotes equipped and those seen there, each with its
// type.
class EmotesPreviewVisitEvent {
 public:
  static void Send(const Data::EmotesData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Payload::EmotesPreviewPage Build(const Data::EmotesData& data);
};

// Sends the state passed in, so the caller has to pass the setting as it is after the change.
class SpecialStadiumToggleEvent {
 public:
  static void Send(bool enabled) {
    if (AnalyticsOn()) Build(enabled).Queue();
  }
  static Payload::SpecialStadiumToggle Build(bool enabled);
};

// The action word comes from the record unchanged, so whoever fills the record decides what is
// reported.
class AchievementEvent {
 public:
  static void Send(const Data::AchievementData& achievementData) {
    if (AnalyticsOn()) Build(achievementData).Queue();
  }
  static Payload::Achievement Build(const Data::AchievementData& achievementData);
};

// A promotion's prizes redeemed, with the time its offer had left.
class PrizeRedeemedEvent {
 public:
  static void Send(const std::string& promoId) {
    if (AnalyticsOn()) Build(promoId).Queue();
  }
  static Payload::PrizeRedeemed Build(const std::string& promoId);
};

}  // namespace Services::Analytics::Events
