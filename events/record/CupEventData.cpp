/*
 * Follows one run of a special event from entry to posted matches, one handler per moment. An
 * entry resets the whole record, so the event id and attempts have to be set after it. The
 * matchmaking handlers fill the match part only in special event mode, taking the stage from the
 * active event at that moment, and the result handler later judges the cup by that stored stage.
 */
#include "events/record/CupEventData.h"

#include "controller/GameManager.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"

namespace {

std::shared_ptr<ActiveEventState> Active() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

}  // namespace

void CupEventData::Clear() {
  isPlayingMatch = isWaitingToBeStarted = startedForFree = false;
  coreData.Clear();
  matchData.Clear();
  virtualPurchaseEventId = 0;
}

void CupEventData::ClearStartData() {
  virtualPurchaseEventId = 0;
  isWaitingToBeStarted = startedForFree = false;
}

void CupEventData::OnCupEventStart_Free() {
  Clear();
  isWaitingToBeStarted = startedForFree = true;
}

void CupEventData::OnCupEventStart_VirtualPurchase(uint64_t purchaseEventId) {
  // Clear has to come first: it zeroes the purchase id, so a later call would lose the value
  // stored below.
  Clear();
  virtualPurchaseEventId = purchaseEventId;
  isWaitingToBeStarted = true;
  startedForFree = false;
}

void CupEventData::SetCoreData(const std::string& eventId, int32_t attemptsCount) {
  coreData.EventId = eventId;
  coreData.AttemptsCount = attemptsCount;
}

void CupEventData::OnStartEventPosted() {
  matchData.Clear();
  ClearStartData();
}

void CupEventData::OnMatchMakingStart(bool isFreeKicks) {
  if (!GameManager::isInSpecialEventMode) {
    matchData.Clear();
    return;
  }
  matchData.IsFreeKicks = isFreeKicks;
}

void CupEventData::OnMatchMakingEnd(const std::string& matchId) {
  if (!GameManager::isInSpecialEventMode) {
    matchData.Clear();
    return;
  }
  // A bot match took its id when the server started it.
  if (!matchData.IsBotMatch) SetupMatchData(matchId);
}

void CupEventData::OnBotMatchStart(const std::string& matchId) {
  if (!GameManager::isInSpecialEventMode) {
    matchData.Clear();
    return;
  }
  // OnMatchMakingEnd tests this flag, so its later call, perhaps with an empty id, leaves the bot
  // match's id in place.
  matchData.IsBotMatch = true;
  SetupMatchData(matchId);
}

void CupEventData::SetupMatchData(const std::string& matchId) {
  isPlayingMatch = true;
  matchData.MatchId = matchId;
  matchData.CurrentStageId = GetCurrentStageId();
  matchData.CurrentStage = GetCurrentStage(matchData.CurrentStageId);
}

void CupEventData::OnCupEventMatchFinished(bool won) {
  matchData.Won = won;
  // Relies on the stage id stored by SetupMatchData, so the finish must come before the next match
  // is set up.
  matchData.WonCup = won ? GetWonCupInCupEventStage(matchData.CurrentStageId) : SpecialEventCup::None;
}

void CupEventData::OnCupEventMatchPosted() {
  isPlayingMatch = false;
  matchData.Clear();
}

int32_t CupEventData::GetCurrentStageId() {
  const std::shared_ptr<ActiveEventState> active = Active();
  if (active == nullptr || !active->isPlaying || !active->currentProgress) return 0;
  return active->currentProgress->currentStageId;
}

int32_t CupEventData::GetCurrentStage(int32_t stageId) {
  const std::shared_ptr<ActiveEventState> active = Active();
  if (active == nullptr || active->thisEvent == nullptr) return 0;
  for (const auto& [key, stage] : active->thisEvent->stages) {
    // Keys count from 0 and the reported stage from 1: key 2 gives 3, which leaves 0 free to mean
    // no such stage.
    if (stage != nullptr && stage->stageId == stageId) return key + 1;
  }
  return 0;
}

SpecialEventCup CupEventData::GetWonCupInCupEventStage(int32_t stageId) {
  const std::shared_ptr<ActiveEventState> active = Active();
  if (active == nullptr || active->thisEvent == nullptr) return SpecialEventCup::None;
  for (const auto& [key, stage] : active->thisEvent->stages) {
    if (stage == nullptr || stage->stageId != stageId) continue;
    // The first stage with this id decides. A stage may name a cup and still yield None when it
    // has no prize.
    return active->StageHasAnyPrize(stage->stagePosition, false) ? stage->cup : SpecialEventCup::None;
  }
  return SpecialEventCup::None;
}
