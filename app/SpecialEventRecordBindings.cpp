/*
 * Keeps one shared record of the player's event run and turns it into analytics payloads. A free
 * entry marks the record, a server update then fills in the event id and attempts and sends
 * "start" if one is waiting, and a match result sends "match", followed by "end" when the run is
 * over. Payloads read the record as it stands, so it has to be updated before each send and
 * cleared only after the last.
 */
#include "app/SpecialEventRecordBindings.h"

#include <memory>

#include "app/JourneyLog.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/record/CupEventData.h"
#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"

namespace freekick::app {

namespace {

using Quillon::HalvardCustom::CupEventProgress;

// With no "Journey" object in the scene, or no JourneyLog on it, the step is dropped silently; the
// analytics payload is queued either way.
void Journey(const std::string& step) {
  if (engine::GameObject* go = engine::GameObject::Find("Journey")) {
    if (auto* journey = go->GetComponent<JourneyLog>()) journey->Record(step);
  }
}

std::shared_ptr<ActiveEventState> Active() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

// Null for any other value, so that the payload leaves the cup out instead of naming a false one.
const char* CupName(SpecialEventCup cup) {
  switch (cup) {
    case SpecialEventCup::Gold: return "gold";
    case SpecialEventCup::Silver: return "silver";
    case SpecialEventCup::Bronze: return "bronze";
    default: return nullptr;
  }
}

// The level is sent as 0 while there is no PlayerData. A lost match is logged as "analytics:
// cup_event_progress match, lost".
void Send(const std::string& action) {
  const PlayerData* player = PlayerData::Instance();
  CupEventProgress payload = CupEventProgressOf(action, CupEventRecord(), player != nullptr ? player->userData.level() : 0);
  payload.Queue();
  const CupEventData& record = CupEventRecord();
  std::string step = "analytics: cup_event_progress " + action;
  if (action == "start") step += record.StartedForFree() ? ", type free" : ", type entry_fee";
  if (action != "start") step += record.Match().Won ? ", won" : ", lost";
  Journey(step);
}

}  // namespace

CupEventData& CupEventRecord() {
  static CupEventData record;
  return record;
}

CupEventProgress CupEventProgressOf(const std::string& action, const CupEventData& record, int32_t playerLevel) {
  CupEventProgress p;
  p.Action(action);
  p.CupEventId(record.EventId());
  p.AttemptCount(record.AttemptsCount());
  p.PlayerLevel(playerLevel);
  const CupEventData::MatchData& match = record.Match();
  if (action == "start") {
    if (record.StartedForFree()) {
      p.Type("free");
    } else {
      p.Type("entry_fee");
      p.RefEventId(std::to_string(record.VirtualPurchaseEventId()));
    }
  } else if (action == "match") {
    p.Type(match.IsFreeKicks ? "free_kicks" : "shooting_race");
    p.RefEventId(match.MatchId);
    p.CurrentStage(match.CurrentStage);
    p.Result(match.Won ? "won" : "lost");
    if (const char* cup = CupName(match.WonCup)) p.CupWon(cup);
  } else {
    p.CurrentStage(match.CurrentStage);
    p.Result(match.Won ? "won" : "lost");
  }
  return p;
}

void OnCupEventEnteredFree() { CupEventRecord().OnCupEventStart_Free(); }

void OnCupEventServerUpdate() {
  const std::shared_ptr<ActiveEventState> active = Active();
  if (active == nullptr || active->thisEvent == nullptr) return;
  CupEventData& record = CupEventRecord();
  // Refreshed on every update, even with no start waiting, so that later "match" and "end"
  // payloads carry the latest attempt count.
  record.SetCoreData(active->thisEvent->nameId.value_or(std::string()), active->attemptCount);
  if (!record.IsWaitingToBeStarted()) return;
  Send("start");
  record.OnStartEventPosted();
}

void OnCupEventMatchFinished(bool won) {
  CupEventData& record = CupEventRecord();
  if (!record.IsPlayingMatch() || !GameManager::isInSpecialEventMode) return;
  record.OnCupEventMatchFinished(won);
  Send("match");
  const std::shared_ptr<ActiveEventState> active = Active();
  // Missing progress does not count as having no lives. A loss that leaves 0 lives ends the run; a
  // win with lives left ends it only if the event is completed.
  const bool noLives = active != nullptr && active->currentProgress && active->currentProgress->lifesRemaining == 0;
  if (noLives || (won && active != nullptr && active->IsCompleted())) {
    Send("end");
    // Comes after the "end" payload, which still reads the stage and result from the record.
    record.Clear();
  }
  record.OnCupEventMatchPosted();
}

void BindSpecialEventRecord(UnwiredList& /*waiting*/) {
  // The record is static and outlives a single binding, so a new one starts without the previous
  // run's data.
  CupEventRecord().Clear();
  net::FeatureServices::cupEventAnalytics = OnCupEventServerUpdate;
  SpecialEventsManager::hooks().cupEventMatchFinished = OnCupEventMatchFinished;
  SpecialEventsManager::hooks().cupEventEnteredFree = OnCupEventEnteredFree;
}

}  // namespace freekick::app
