/*
 * Follows one cup event run through its calls. A start call wipes the record and marks it as
 * waiting, posting the start event ends the waiting, and the match calls then fill matchData until
 * the finished match is posted. Stages and prizes are read through two callbacks held in one
 * static Facts shared by all records; an unset callback reads as no active event, or as not being
 * in the special mode. SetCoreData has to come after a start call, which clears coreData.
 */
#include "analytics/events/CupEventData.h"

CupEventData::Facts& CupEventData::facts() {
  static Facts f;
  return f;
}

std::optional<CupEventData::ActiveEventFacts> CupEventData::ActiveEvent() {
  return facts().activeEvent ? facts().activeEvent() : std::nullopt;
}

bool CupEventData::InSpecialEventMode() { return facts().inSpecialEventMode && facts().inSpecialEventMode(); }

void CupEventData::MatchData::Clear() {
  CurrentStage = 0;
  IsBotMatch = false;
  IsFreeKicks = false;
  Won = false;
  WonCup = Cup::None;
}

void CupEventData::Clear() {
  isPlayingMatch_ = false;
  isWaitingToBeStarted_ = false;
  startedForFree_ = false;
  coreData.Clear();
  matchData.Clear();
  VirtualPurchaseEventId = 0;
}

// Unlike Clear, this leaves coreData, matchData and isPlayingMatch_ as they are.
void CupEventData::ClearStartData() {
  VirtualPurchaseEventId = 0;
  isWaitingToBeStarted_ = false;
  startedForFree_ = false;
}

void CupEventData::OnCupEventStart_Free() {
  Clear();
  isWaitingToBeStarted_ = true;
  startedForFree_ = true;
}

void CupEventData::OnCupEventStart_VirtualPurchase(uint64_t purchaseEventId) {
  // Clear has to come first, since it also resets the purchase id and the waiting flag set below.
  Clear();
  VirtualPurchaseEventId = purchaseEventId;
  isWaitingToBeStarted_ = true;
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
  // Outside the special mode the match data is emptied, so a bot or free-kick flag from earlier
  // can't reach a later cup match.
  if (!InSpecialEventMode()) {
    matchData.Clear();
    return;
  }
  matchData.IsFreeKicks = isFreeKicks;
}

void CupEventData::OnMatchMakingEnd(const std::string& matchId) {
  if (!InSpecialEventMode()) {
    matchData.Clear();
    return;
  }
  // A bot match has its id from the bot start already.
  if (!matchData.IsBotMatch) SetupMatchData(matchId);
}

void CupEventData::OnBotMatchStart(const std::string& matchId) {
  if (!InSpecialEventMode()) {
    matchData.Clear();
    return;
  }
  matchData.IsBotMatch = true;
  SetupMatchData(matchId);
}

void CupEventData::SetupMatchData(const std::string& matchId) {
  isPlayingMatch_ = true;
  matchData.MatchId = matchId;
  // The stage id is kept from the match's start, so the finish looks up the prize of the stage
  // that was played even if the active event has moved on by then.
  matchData.CurrentStageId = GetCurrentStageId();
  matchData.CurrentStage = GetCurrentStage(matchData.CurrentStageId);
}

void CupEventData::OnCupEventMatchFinished(bool won) {
  matchData.Won = won;
  matchData.WonCup = won ? GetWonCupInCupEventStage(matchData.CurrentStageId) : Cup::None;
}

void CupEventData::OnCupEventMatchPosted() {
  isPlayingMatch_ = false;
  matchData.Clear();
}

int32_t CupEventData::GetCurrentStageId() {
  const std::optional<ActiveEventFacts> active = ActiveEvent();
  return active && active->isPlaying ? active->currentStageId : 0;
}

int32_t CupEventData::GetCurrentStage(int32_t stageId) {
  const std::optional<ActiveEventFacts> active = ActiveEvent();
  if (!active) return 0;
  for (const StageFacts& stage : active->stages) {
    // Keys are turned into stage numbers by adding one: key 0 gives stage 1, which leaves 0 to
    // mean that no stage was found.
    if (stage.stageId == stageId) return stage.key + 1;
  }
  return 0;
}

CupEventData::Cup CupEventData::GetWonCupInCupEventStage(int32_t stageId) {
  const std::optional<ActiveEventFacts> active = ActiveEvent();
  if (!active) return Cup::None;
  for (const StageFacts& stage : active->stages) {
    // A stage's cup counts only if the active state gives a prize there; otherwise even a won
    // match brings None.
    if (stage.stageId == stageId) return stage.hasPrize ? stage.cup : Cup::None;
  }
  return Cup::None;
}
