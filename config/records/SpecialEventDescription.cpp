/*
 * Works out what a special event and its stages offer: prizes, ticket cost, stage lookup and
 * visibility by date. Ordinary and vip prizes take the same path through Cached, which asks the
 * loop-prize parser and stores the answer in the stage's own fields. The prize checks and the
 * stage's ToString use that path too, so they can rewrite the cache.
 */
#include "config/records/SpecialEventDescription.h"

#include "config/ConfigurationManager.h"
#include "config/SpecialEventLoopPrizeParser.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(SpecialEventCup, None, Bronze, Silver, Gold);

namespace {

using Rewards = SpecialEventStageDescription::Rewards;

// Without a configuration the generation counts as 0, so prizes cached in that state are reused
// until a manager reports another number.
uint64_t LoopPrizeRows() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->loopPrizesGeneration : 0;
}

// The reference returned is the stage's own cache, so a later call with other numbers changes what
// the caller sees; copy the prizes to keep them. The reward id is not compared, so it has to be
// set before the first read.
const Rewards& Cached(Rewards& cache, bool& read, uint64_t& rows, int32_t& attemptKey, int32_t& levelKey,
                      const std::string& rewardId, int32_t attemptCount, int32_t playerLevel) {
  // A none answer is looked up again on the next call, as a set one is not;
  // a new configuration's rows are read again too.
  const uint64_t current = LoopPrizeRows();
  // Prizes read for attempt 2 at level 10 serve that pair again; asking for attempt 3 replaces
  // them.
  if (read && cache && rows == current && attemptKey == attemptCount && levelKey == playerLevel) return cache;
  cache = SpecialEventLoopPrizeParser::GetPrizeFromConfiguration(rewardId, attemptCount, playerLevel);
  read = true;
  rows = current;
  attemptKey = attemptCount;
  levelKey = playerLevel;
  return cache;
}

}  // namespace

const Rewards& SpecialEventStageDescription::GetRewards(int32_t attemptCount, int32_t playerLevel) {
  return Cached(rewards, rewardsRead, rewardsRows, attemptCounterOnLastRead, playerLevelOnLastRead, rewardId,
                attemptCount, playerLevel);
}

const Rewards& SpecialEventStageDescription::GetVipRewards(int32_t attemptCount, int32_t playerLevel) {
  return Cached(vipRewards, vipRewardsRead, vipRewardsRows, attemptCounterOnLastReadVip, playerLevelOnLastVipRead,
                vipRewardId, attemptCount, playerLevel);
}

bool SpecialEventStageDescription::HasAnyPrize(int32_t attemptCount, int32_t playerLevel) {
  const bool namesPrize = (prizeId && !prizeId->empty()) || cup != SpecialEventCup::None;
  // A stage that names neither prize nor cup stops here, without a lookup.
  return namesPrize && GetRewards(attemptCount, playerLevel).has_value();
}

bool SpecialEventStageDescription::HasAnyVipPrize(int32_t attemptCount, int32_t playerLevel) {
  // The vip check tests the same prizeId and cup as the ordinary one; only the lookup differs.
  const bool namesPrize = (prizeId && !prizeId->empty()) || cup != SpecialEventCup::None;
  return namesPrize && GetVipRewards(attemptCount, playerLevel).has_value();
}

std::string SpecialEventStageDescription::ToString() {
  std::string text = std::to_string(stageId) + " " + engine::TypeRegistry::Instance().EnumName(cup);
  // This lookup for attempt 0 at level 10 overwrites prizes cached for another pair, so printing a
  // stage also changes a reference obtained from GetRewards.
  if (HasAnyPrize(0, 10)) text += " " + prizeId.value_or("");
  return text;
}

int32_t SpecialEventStageDescription::CompareTo(const SpecialEventStageDescription* other) const {
  if (other == nullptr) return 1;
  if (stagePosition == other->stagePosition) return 0;
  return stagePosition < other->stagePosition ? -1 : 1;
}

std::string SpecialEventDescription::ToString() const {
  std::string stageText;
  // Stages are dereferenced unchecked here and in GetStageById, so the map must not hold null
  // entries.
  for (const auto& [key, stage] : stages) stageText += (stageText.empty() ? "" : " ") + stage->ToString();
  return std::to_string(id) + ", " + nameId.value_or("") + ", " + assetBundlePackageName.value_or("") + ", " +
         cupTypeName.value_or("") + ", " + std::to_string(myCupItemId) + ", " + std::to_string(numberOfLifes) + ", [" +
         stageText + "], " + ticketProductId.value_or("") + ", " + (isEndless ? "True" : "False") + ".";
}

bool TimedSpecialEventDescription::HasBeenVisibleForUsers(const platform::DateTime& now) const {
  if (!HasStartingTimeDefined()) return false;
  // In milliseconds: no configured number of hours can push the date past its range.
  const int64_t visibleFrom = startDate->ToUnixTimeMilliseconds() + int64_t{hoursBeforeBotCanDisplayCup} * 3600000;
  // Strictly later: 12 hours add 43,200,000 ms, and the event counts as visible from the
  // millisecond after that.
  return now.ToUnixTimeMilliseconds() > visibleFrom;
}

std::shared_ptr<SpecialEventStageDescription> SpecialEventDescription::GetStageById(int32_t stageId) const {
  for (const auto& [key, stage] : stages) {
    if (stage->stageId == stageId) return stage;
  }
  if (stageId == 0) return nullptr;
  // Past the last stage: where a finished event's progress points.
  auto past = std::make_shared<SpecialEventStageDescription>();
  // With five stages at positions 0 to 4 this one gets position 5 and so compares after them. It
  // is a new object with stage id 0 that is not added to the map.
  past->stagePosition = static_cast<int32_t>(stages.size());
  return past;
}

std::shared_ptr<SpecialEventStageDescription> SpecialEventDescription::GetStageByPosition(int32_t position) const {
  const auto it = stages.find(position);
  return it != stages.end() ? it->second : nullptr;
}

int32_t SpecialEventDescription::GetTicketCost() const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // The product is looked up before its cost, so a missing configuration, ticket id or product
  // also costs 0.
  if (config == nullptr || !ticketProductId || config->GetProductInfo(*ticketProductId) == nullptr) return 0;
  return config->GetProductCost(*ticketProductId).cost;
}
