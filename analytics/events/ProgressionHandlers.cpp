// The hub's progression handlers: the emotes preview, items and rewards
// obtained, the player's ranks and the special-stadium switch.

#include <algorithm>

#include "analytics/builders/ProgressionEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/records/Achievement.h"

namespace E = Services::Analytics::Events;

namespace {
// The ball customisation type of trails.
constexpr int32_t kTrailType = 0;
}  // namespace

// Clears first, so emotes seen in a preview that was never closed do not show up in this one.
void ReroraAnalyticsEvents::OnEmotesPreviewEnter(const std::string& placement) {
  emotesData.Clear();
  emotesData.OnPreviewEnter(placement);
}

void ReroraAnalyticsEvents::OnEmotesPreviewExit() {
  // The exit is recorded before the event is built from the record, and the record is cleared only
  // after sending; any other order would lose data or carry it into the next visit.
  emotesData.OnPreviewExit();
  E::EmotesPreviewVisitEvent::Send(emotesData);
  emotesData.Clear();
}

void ReroraAnalyticsEvents::OnEmoteCollected(const std::string& placement, int32_t emoteId) {
  E::EmoteCollectedEvent::Send(placement, emoteId);
}

void ReroraAnalyticsEvents::OnBallCustomizationAcquired(int32_t itemId, int32_t itemType) {
  // Zero is a valid trail id, so only negative ids are turned away, along with customisations that
  // are not trails.
  if (itemId >= 0 && itemType == kTrailType) E::TrailUnlockedEvent::Send(itemId);
}

// Finds the level's position in `LevelIds` and takes the reward at the same position in
// `AchiRewards`. With the ids 401, 402 and 403, level 402 is at index 1 and gets the second
// reward. Missing arguments, a missing achievement or an unknown level send nothing.
void ReroraAnalyticsEvents::ReportAchievement(const AchievementEventArgs* args, bool collected) {
  if (args == nullptr || args->achievement == nullptr) return;
  const Achievement& achievement = *args->achievement;
  const auto at = std::find(achievement.LevelIds.begin(), achievement.LevelIds.end(), args->achiLevelId);
  if (at == achievement.LevelIds.end()) return;
  const size_t index = static_cast<size_t>(at - achievement.LevelIds.begin());
  // A level without its reward row reports none rather than reading past the list.
  const Achievement::AchiReward reward =
      index < achievement.AchiRewards.size() ? achievement.AchiRewards[index] : Achievement::AchiReward{};
  // An achievement without a title is still reported, with an empty id.
  const std::string id = achievement.TagTitle.value_or(std::string());
  if (collected) {
    achievementData.OnCollect(id, reward.amount, reward.isHardCurrency);
  } else {
    achievementData.OnAchieve(id, reward.amount, reward.isHardCurrency);
  }
  // The record is filled, sent and cleared within this one call, so no achievement's data reaches
  // the next.
  E::AchievementEvent::Send(achievementData);
  achievementData.Clear();
}

void ReroraAnalyticsEvents::OnAchievementCompleted(const AchievementEventArgs* args) { ReportAchievement(args, false); }

void ReroraAnalyticsEvents::OnAchievementCollected(const AchievementEventArgs* args) { ReportAchievement(args, true); }

// The career record is passed along because the event also carries its match id.
void ReroraAnalyticsEvents::OnCareerLevelUp(int32_t currentLevel) { E::CareerLevelUpEvent::Send(currentLevel, careerData); }

void ReroraAnalyticsEvents::OnCareerRankUp(int32_t currentRank, const std::string& prizeType, int32_t prizeRank) {
  E::CareerRankUpEvent::Send(currentRank, prizeType, prizeRank);
}

void ReroraAnalyticsEvents::OnSeasonRankUp(const std::string& seasonId, int32_t currentRank) {
  E::SeasonRankUpEvent::Send(seasonId, currentRank);
}

void ReroraAnalyticsEvents::OnPomRewardRedeemed(const std::string& promoId) { E::PrizeRedeemedEvent::Send(promoId); }

void ReroraAnalyticsEvents::OnSpecialStatiumTogglePressed(bool toggleEnabled) {
  E::SpecialStadiumToggleEvent::Send(toggleEnabled);
}
