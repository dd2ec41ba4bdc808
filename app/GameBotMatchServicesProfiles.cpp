// What a computer opponent's made-up profile reads, from the same data a
// player's own profile shows: the career's stages, the interface's flags, the
// configured timed events and season badges, and the achievements' total.
#include "app/GameBotMatchServices.h"

#include "career/core/CareerManager.h"
#include "config/records/SpecialEventDescription.h"
#include "events/BadgesManager.h"
#include "events/SpecialEventsManager.h"
#include "missions/AchievementsManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"

namespace freekick::app {

// ---------------------------------------------------------------- career

int32_t GameBotMatchServices::CareerUnlockLevel() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr ? career->CareerUnlockLevel() : BotMatchServices::CareerUnlockLevel();
}
int32_t GameBotMatchServices::CareerMaxStageId() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr ? career->GetCareerMaxStageID() : BotMatchServices::CareerMaxStageId();
}
int32_t GameBotMatchServices::CareerCurrentStageId() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr ? career->GetCurrentStageId() : BotMatchServices::CareerCurrentStageId();
}
std::optional<Rerora::BotMatchServices::StageInfo> GameBotMatchServices::CareerStage(int32_t stageId) {
  const CareerManager* career = CareerManager::Instance();
  const auto stage = career != nullptr ? career->FindStage(stageId) : nullptr;
  if (!stage) return std::nullopt;
  const auto chapter = career->FindChapter(stage->chapterID);
  return StageInfo{chapter ? chapter->requiredStars : 0, stage->stageIndexOfChapter};
}

// ---------------------------------------------------------------- flags, cups, badges, achievements

std::vector<std::string> GameBotMatchServices::CountryFlags() {
  std::vector<std::string> names;
  const UIData* ui = UIData::Get();
  if (ui == nullptr) return names;
  for (const auto& flag : ui->CountryFlagList)
    if (flag) names.push_back(flag->name());
  return names;
}

std::vector<Rerora::BotMatchServices::CupEvent> GameBotMatchServices::TimedEvents() {
  std::vector<CupEvent> cups;
  const SpecialEventsManager* events = SpecialEventsManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  if (events == nullptr || player == nullptr) return cups;
  const platform::DateTime now = player->currentServerDateTime();
  for (const auto& [id, description] : events->GetAllEvents()) {
    // Only events that run between dates have a cup a bot may have won.
    const auto* timed = dynamic_cast<const TimedSpecialEventDescription*>(description.get());
    if (timed == nullptr) continue;
    CupEvent cup;
    cup.visibleForUsers = timed->HasBeenVisibleForUsers(now);
    cup.minEntryLevel = timed->minEntryLevel;
    if (timed->HasStartingTimeDefined()) cup.startUnixSeconds = timed->startDate->ToUnixTimeSeconds();
    cup.cupItemId = timed->myCupItemId;
    cups.push_back(cup);
  }
  return cups;
}

std::vector<Rerora::BotMatchServices::Badge> GameBotMatchServices::SeasonBadges() {
  std::vector<Badge> badges;
  const BadgesManager* manager = BadgesManager::Get();
  if (manager == nullptr) return badges;
  for (const BadgesManager::SeasonBadgeDescription& d : manager->GetAllBadgeDescriptions())
    badges.push_back(Badge{d.id, d.minLevel, d.referenceDate.ToUnixTimeSeconds()});
  return badges;
}

// Hidden achievements are not counted, as on the profile's own count.
int32_t GameBotMatchServices::TotalAchievements() {
  return AchievementsManager::Instance().GetTotalAchievementsCount(false);
}

}  // namespace freekick::app
