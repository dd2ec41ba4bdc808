/*
 * Builds the payloads for customisation, ranks, careers, emotes, achievements and redeemed prizes.
 * Most values are copied straight from the arguments or the record. The player level, career
 * stars, emote type names and an offer's remaining time are asked from builderFacts() while
 * building, and the lookups by emote or promotion id have a fallback, so an unknown id still gives
 * a complete event.
 */
#include "analytics/builders/ProgressionEvents.h"

#include "analytics/builders/BuilderFacts.h"
#include "analytics/builders/Seconds.h"
#include "analytics/records/ProgressionRecords.h"
#include "analytics/records/VisitData.h"

namespace Services::Analytics::Events {

Quillon::HalvardCustom::CharacterCustomisation CharacterCustomisationEvent::Build(
    const ReroraAnalytics::EventsData::CustomizationData& data) {
  Quillon::HalvardCustom::CharacterCustomisation event;
  event.Duration(WholeSeconds(data.duration));
  event.Category(data.category);
  event.Placement(data.placement);
  return event;
}

namespace {

using Json = Quillon::Core::Json;

// Each emote as a one-entry map of its id to its type's name.
Json::List EmotesWithTypes(const std::vector<int32_t>& ids) {
  Json::List emotes;
  for (int32_t id : ids) {
    Json::Dictionary entry;
    // An id without a known type keeps its entry with an empty name, so the list stays as long as
    // the input: ids 4 and 9 with 9 unknown give two entries, the second {"9":""}.
    entry.Set(std::to_string(id), Json::Value(Ask(builderFacts().emoteTypeName, id).value_or(std::string())));
    emotes.emplace_back(std::move(entry));
  }
  return emotes;
}

}  // namespace

Payload::SeasonRankUp SeasonRankUpEvent::Build(const std::string& seasonId, int32_t currentRank) {
  Payload::SeasonRankUp event;
  event.SeasonId(seasonId);
  event.CurrentRank(currentRank);
  return event;
}

// The new level is passed in, but the player level and the medal count are read at build time, so
// they must be up to date before this is called.
Payload::CareerLevelUp CareerLevelUpEvent::Build(int32_t level, const Data::CareerData& careerData) {
  Payload::CareerLevelUp event;
  event.CareerLevel(level);
  event.PlayerLevel(Ask(builderFacts().playerLevel));
  event.NumberMedals(Ask(builderFacts().careerStars));
  event.MatchId(careerData.MatchId);
  return event;
}

Payload::CareerRankUp CareerRankUpEvent::Build(int32_t currentRank, const std::string& prizeType, int32_t prizeRank) {
  Payload::CareerRankUp event;
  event.CurrentRank(currentRank);
  event.PrizeType(prizeType);
  event.PrizeRank(prizeRank);
  return event;
}

Payload::TrailUnlocked TrailUnlockedEvent::Build(int32_t trailId) {
  Payload::TrailUnlocked event;
  event.TrailId(trailId);
  return event;
}

Payload::EmotesCollected EmoteCollectedEvent::Build(const std::string& placement, int32_t emoteId) {
  Payload::EmotesCollected event;
  event.Placement(placement);
  event.EmotesId(emoteId);
  event.Type(Ask(builderFacts().emoteTypeName, emoteId).value_or(std::string()));
  return event;
}

// Equipped and seen emotes share one format, and an emote in both lists is sent in both.
Payload::EmotesPreviewPage EmotesPreviewVisitEvent::Build(const Data::EmotesData& data) {
  Payload::EmotesPreviewPage event;
  event.Placement(data.placement);
  event.EmotesEquipped(EmotesWithTypes(data.emotesEquipped));
  event.EmotesSeen(EmotesWithTypes(data.emotesSeen));
  return event;
}

Payload::SpecialStadiumToggle SpecialStadiumToggleEvent::Build(bool enabled) {
  Payload::SpecialStadiumToggle event;
  event.Enabled(enabled);
  return event;
}

Payload::Achievement AchievementEvent::Build(const Data::AchievementData& achievementData) {
  Payload::Achievement event;
  event.Action(achievementData.action);
  event.AchievementId(achievementData.achievementId);
  event.RewardAmount(achievementData.rewardAmount);
  // Hard currency is reported as "cash", any other reward as "coins".
  event.RewardType(achievementData.isHardCurrency ? "cash" : "coins");
  return event;
}

Payload::PrizeRedeemed PrizeRedeemedEvent::Build(const std::string& promoId) {
  Payload::PrizeRedeemed event;
  // A promotion without a known offer counts as having no time left.
  const double left = Ask(builderFacts().offerRemainingSeconds, promoId).value_or(0.0);
  event.PrizeId(promoId);
  event.PrizeReason("POM");
  // An offer past its end can give a negative time, which is sent as 0: -5 becomes 0, while 12.5
  // stays 12.5.
  event.TimeLeft(left > 0.0 ? left : 0.0);
  return event;
}

}  // namespace Services::Analytics::Events
