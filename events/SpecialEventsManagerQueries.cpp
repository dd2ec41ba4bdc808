// The special events' answers to the player-facing questions: tickets, lives,
// seen and run counts, knockout stage names, the progress panel and the VIP track.

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "config/SpecialEventLoopPrizeParser.h"
#include "config/records/ProductData.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/shell/UIManager.h"

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

// Level 0 stands for no player yet; the prize lookups below then run with 0 instead of failing.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// Every write of a count goes through here, so the value and the save request stay paired and
// callers need no save of their own.
void SaveUserInt(const std::string& key, int32_t value) {
  Prefs::SaveInt(key, value);
  Prefs::SaveUserData();
}

// The least a VIP reward list walks, whatever the scene says.
constexpr int32_t kMinVipRewardAttempts = 10;

// One stored entry per event: the id is appended in decimal, so event 7 gets the prefix followed
// by 7.
std::string Key(const char* prefix, int32_t eventId) { return prefix + std::to_string(eventId); }

}  // namespace

// ---------------------------------------------------------------- tickets and lives

int32_t SpecialEventsManager::GetTicketsQuantity() {
  // With false, an event that is not yet announced comes back as null, so even its free ticket is
  // not counted.
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(false);
  if (active == nullptr) return 0;
  int32_t owned = 0;
  const ConfigurationManager* config = ConfigurationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  // The ticket's product is looked up in the configuration first and then among the player's
  // products. A miss at any step leaves owned at 0, and the free ticket still counts: 3 held plus
  // a free one gives 4, a held quantity of -2 plus a free one gives 1.
  if (active->thisEvent != nullptr && active->thisEvent->ticketProductId && config != nullptr && player != nullptr) {
    if (const auto product = config->GetProductInfo(*active->thisEvent->ticketProductId)) {
      if (const auto info = player->GetProductInfo(product->productId)) owned = std::max(0, info->quantity);
    }
  }
  return owned + (active->freeTicketAvalable ? 1 : 0);
}

// Leaves behind the count that ShouldShowRetryPopup later compares with the current progress.
// Outside an ongoing event, or without progress, the old entry stays untouched.
void SpecialEventsManager::SaveRemainingLifes() {
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(true);
  if (active == nullptr || !active->IsInOngoingState(false) || !active->currentProgress) return;
  // Stored as the preference's int; a count past its range keeps the most it holds.
  const uint32_t lifes = active->currentProgress->lifesRemaining;
  SaveUserInt(Key(PP_EVENT_LIFES_KEY, active->thisEventId),
              static_cast<int32_t>(std::min<uint32_t>(lifes, static_cast<uint32_t>(INT32_MAX))));
}

// Not a plain query: a true answer also clears the stored lives, so asking twice gives true and
// then false. Ask only when the popup can really be shown.
bool SpecialEventsManager::ShouldShowRetryPopup() {
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(true);
  if (active == nullptr || !active->IsInOngoingState(false) || active->isPlaying || !active->currentProgress) {
    return false;
  }
  const std::string tag =
      active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : std::string();
  // An event whose tag has its own enter page gets no retry popup. The return comes before the
  // store is touched, so the saved count survives.
  if (!CustomViewManager::GetSpecialEventEnterPageName(tag).empty()) return false;
  const std::string key = Key(PP_EVENT_LIFES_KEY, active->thisEventId);
  // Due only when lives were saved and none remain now: 2 saved and 0 in the progress is due. An
  // event never saved reads as 0 and is not due.
  if (Prefs::GetInt(key, 0) <= 0 || active->currentProgress->lifesRemaining != 0) return false;
  SaveUserInt(key, 0);
  return true;
}

// ---------------------------------------------------------------- seen and run counts

void SpecialEventsManager::SetEventSeen(int32_t eventId, int32_t value) {
  SaveUserInt(Key(PP_SEEN_EVENTS_KEY, eventId), value);
}

int32_t SpecialEventsManager::GetEventSeen(int32_t eventId) const {
  return Prefs::GetInt(Key(PP_SEEN_EVENTS_KEY, eventId), 0);
}

void SpecialEventsManager::AddEventSeen(int32_t eventId) {
  // A call before the user's store is ready is dropped, not queued, so that sighting is never
  // counted.
  if (!Prefs::IsUserDataInitialized()) return;
  SetEventSeen(eventId, GetEventSeen(eventId) + 1);
}

void SpecialEventsManager::SetSessionsFromLastCupWinning(int32_t value) {
  // The field and its stored copy are set together; assigning the field alone would lose the value
  // at the next start.
  sessionsFromLastCupWinning = value;
  SaveUserInt(PP_SESSIONS_LAST_WON_CUP_KEY, value);
}

// ---------------------------------------------------------------- knockout stage names

std::string SpecialEventsManager::GetStageLocalizedName(int32_t stageId) {
  // The next line dereferences the active event and its description unchecked, so it leans on this
  // test coming first.
  if (!ActiveEventIsKnockoutCup()) return {};
  const auto& stages = activeSpecialEvent->thisEvent->stages;
  const auto n = static_cast<int32_t>(stages.size());
  for (int32_t k = 0; k < n; ++k) {
    // Stages are looked up by map key 0 to n - 1, and a missing key is passed over. With five
    // stages, the id found at key 4 gives 5 - 1 - 4 = 0, the final; an id found nowhere gives an
    // empty name.
    const auto it = stages.find(k);
    if (it != stages.end() && it->second->stageId == stageId) {
      return LocalizationManager::Localized("tournament_stage_" + std::to_string(n - 1 - k));
    }
  }
  return {};
}

std::string SpecialEventsManager::GetCurrentStageLocalizedName() {
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(true);
  if (active == nullptr || active->thisEvent == nullptr || !active->currentProgress) return {};
  const auto n = static_cast<int32_t>(active->thisEvent->stages.size());
  const auto stage = active->thisEvent->GetStageById(active->currentProgress->currentStageId);
  // The n == 0 return also protects std::clamp below: its upper bound would be -1, under its lower
  // bound 0, which is undefined.
  if (stage == nullptr || n == 0) return {};
  // Unlike GetStageLocalizedName, this counts by the stage's own position, not its map key. A
  // position outside the range takes the nearest end: 7 among five stages becomes 4 and names the
  // final.
  const int32_t position = std::clamp(stage->stagePosition, 0, n - 1);
  // The key names the round (tournament_stage_0 is the final); the text is the key's.
  return LocalizationManager::Localized("tournament_stage_" + std::to_string(n - 1 - position));
}

std::string SpecialEventsManager::GetProgressPanelTemplateForCurrentEvent() {
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(false);
  if (active == nullptr) return {};
  // The pass decides first, the prizes second: no vipId gives the plain panel whatever prizes are
  // set, and a vipId without any VIP prize gives the small one.
  if (!SpecialEventCanBeVip(active->thisEventId)) return specialEventProgressPanelTemplate;
  return ActiveEventHasVipRewards() ? specialEventVipProgressPanelTemplate : specialEventVipProgressPanelSmallTemplate;
}

// ---------------------------------------------------------------- the VIP track

bool SpecialEventsManager::SpecialEventCanBeVip(int32_t eventId) const {
  if (!specialEvents) return false;
  const auto it = specialEvents->find(eventId);
  return it != specialEvents->end() && !it->second->vipId.empty();
}

bool SpecialEventsManager::HasVipPass(int32_t eventId) const {
  return SpecialEventCanBeVip(eventId) && vipTournamentHandler != nullptr &&
         vipTournamentHandler->HasVipPass(specialEvents->at(eventId)->vipId);
}

std::optional<VipTournamentHandler::VipPassData> SpecialEventsManager::GetVipPassData(int32_t eventId) const {
  if (!SpecialEventCanBeVip(eventId) || vipTournamentHandler == nullptr) return std::nullopt;
  return vipTournamentHandler->GetVipPassData(specialEvents->at(eventId)->vipId);
}

bool SpecialEventsManager::ActiveEventHasVipRewards() {
  if (activeSpecialEvent == nullptr || activeSpecialEvent->thisEvent == nullptr) return false;
  for (const auto& [key, stage] : activeSpecialEvent->thisEvent->stages) {
    if (activeSpecialEvent->StageHasAnyVipPrize(stage->stagePosition, true)) return true;
  }
  return false;
}

// The configured field can raise the limit but not take it below ten: 1 gives 10, 100 gives 100.
// It is read on each call, so a change applies at once.
int32_t SpecialEventsManager::VipAttemptLimit() const { return std::max(maxVipRewardAttempts, kMinVipRewardAttempts); }

// Works in two passes: first every VIP reward of every stage is gathered, then each is marked
// claimable or not against what the active event has earned. Equal rewards from different
// collections stay separate entries.
std::vector<VipTournamentHandler::SpecialEventVipReward> SpecialEventsManager::GetVipRewardForEvent(int32_t eventId) {
  std::vector<VipTournamentHandler::SpecialEventVipReward> result;
  if (!specialEvents || !SpecialEventCanBeVip(eventId)) return result;
  const std::shared_ptr<SpecialEventDescription> event = specialEvents->at(eventId);
  // Rows and server counters are outside data: the walk over collections
  // stops at the last one any row covers, and at the limit.
  const int32_t limit = VipAttemptLimit();
  std::vector<SpecialEventReward> all;
  for (const auto& [key, stage] : event->stages) {
    // Attempts count from 0, so limit - 1 is the last one allowed. A row ending at attempt 2 gives
    // three collections; one ending at 2147483647 gives ten under a limit of 10. Uncapped, the
    // loop condition would hold for every int and never end the walk.
    const int32_t highest = std::min(SpecialEventLoopPrizeParser::HighestAttempt(stage->vipRewardId), limit - 1);
    for (int32_t attempt = 0; attempt <= highest; ++attempt) {
      const int32_t level = PlayerLevel();
      // The first collection without a VIP prize at this level ends the list for this stage; the
      // next stage is still walked.
      if (!stage->HasAnyVipPrize(attempt, level)) break;
      const auto& rewards = stage->GetVipRewards(attempt, level);
      if (rewards) all.insert(all.end(), rewards->begin(), rewards->end());
    }
  }
  // ReachedVipRewardsOfActiveEvent looks at the active event whatever id was asked for, so its
  // answer is used only when the two match. Any other event lists its rewards as not claimable.
  const bool earnedChecked = HasActiveEvent() && activeSpecialEvent->thisEventId == eventId &&
                             activeSpecialEvent->thisEvent != nullptr;
  const std::vector<SpecialEventReward> earned = earnedChecked ? ReachedVipRewardsOfActiveEvent() : std::vector<SpecialEventReward>();
  for (const SpecialEventReward& reward : all) {
    // Matching is by Equals, not by collection. With three equal cash rewards and two collections
    // counted, all three entries come out claimable.
    const bool claimable = earnedChecked && std::any_of(earned.begin(), earned.end(), [&](const SpecialEventReward& e) {
                             return e.Equals(reward);
                           });
    result.emplace_back(reward.type, reward.infoTextId, claimable, eventId, reward.quantity, reward.id);
  }
  return result;
}

std::vector<SpecialEventReward> SpecialEventsManager::ReachedVipRewardsOfActiveEvent() {
  std::vector<SpecialEventReward> earned;
  if (!HasActiveEvent() || activeSpecialEvent->thisEvent == nullptr) return earned;
  const int32_t limit = VipAttemptLimit();
  for (const auto& [key, stage] : activeSpecialEvent->thisEvent->stages) {
    // The counter tells how many collections were reached, so a counter of 2 covers attempts 0 and
    // 1. It is capped because the loop length would otherwise follow whatever number arrived.
    const int32_t counted =
        std::min(activeSpecialEvent->GetCounterForStagePositionVip(stage->stagePosition, false, false), limit);
    for (int32_t attempt = 0; attempt < counted; ++attempt) {
      const int32_t level = PlayerLevel();
      if (!stage->HasAnyVipPrize(attempt, level)) continue;
      const auto& rewards = stage->GetVipRewards(attempt, level);
      if (rewards) earned.insert(earned.end(), rewards->begin(), rewards->end());
    }
  }
  return earned;
}

// No value means there is no active event, or it has no pass data; a returned list always belongs
// to a known pass group.
std::optional<std::vector<int32_t>> SpecialEventsManager::GetAllEventIdsWithSameVipPassAsActive() {
  if (!HasActiveEvent() || !SpecialEventCanBeVip(activeSpecialEvent->thisEventId)) return std::nullopt;
  const std::optional<VipTournamentHandler::VipPassData> pass = GetVipPassData(activeSpecialEvent->thisEventId);
  if (!pass) return std::nullopt;
  return GetEventIdsWithSameVipGroup(pass->group);
}

std::vector<int32_t> SpecialEventsManager::GetEventIdsWithSameVipGroup(const std::string& vipPassGroup) {
  std::vector<int32_t> ids;
  if (!specialEvents) return ids;
  const PlayerData* player = PlayerData::Instance();
  for (const auto& [id, event] : *specialEvents) {
    if (!SpecialEventCanBeVip(id)) continue;
    const std::optional<VipTournamentHandler::VipPassData> pass = GetVipPassData(id);
    if (!pass || pass->group != vipPassGroup) continue;
    // Tested before the schedule, so the running event is listed although its start has passed.
    if (IsEventActive(id)) {
      ids.push_back(id);
    } else if (const auto* timed = dynamic_cast<const TimedSpecialEventDescription*>(event.get())) {
      // A scheduled event counts until it starts.
      if (timed->startDate && player != nullptr && player->currentServerDateTime() <= *timed->startDate) {
        ids.push_back(id);
      }
    } else {
      ids.push_back(id);
    }
  }
  return ids;
}

void SpecialEventsManager::TriggerVipAnimation() {
  // Only the popup's removal depends on the UI manager; OnVipPassBought runs either way.
  if (UIManager* pages = UIManager::Instance()) pages->RemovePopupFromStack("wcInfoPopup");
  OnVipPassBought();
}

// True means the purchase was started, not that the pass is owned. Ownership comes later, when the
// store reports the purchase to OnStorePurchaseReported.
bool SpecialEventsManager::TryBuyVipPass() {
  const std::shared_ptr<ActiveEventState> active = GetActiveEvent(false);
  if (active == nullptr) return false;
  const std::optional<VipTournamentHandler::VipPassData> pass = GetVipPassData(active->thisEventId);
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  if (!pass || store == nullptr || !store->IsProductAvailable(pass->purchase_id)) return false;
  store->PurchaseProduct(pass->purchase_id);
  return true;
}
