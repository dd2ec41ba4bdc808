// A special event's status as the server sends it (cup_event_status_data),
// taken by the events manager as the connection hands it over: set as the
// active event of a configured event, stepped for a minute of countdowns,
// updated by the same status again, and asked every question the pages ask.
// The input is the message's bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "events/SpecialEventsManager.h"
#include "fuzz/FuzzHarness.h"
#include "net/FeatureServices.h"
#include "protocol/events.pb.h"

namespace {

// The one event every input is played against. Its map key, its id and the 1 given to
// SetActiveEvent and GetVipRewardForEvent have to agree, or the status would name an event that
// isn't configured.
SpecialEventsManager::Events Configured() {
  auto event = std::make_shared<CustomSpecialEventDescription>();
  event->id = 1;
  event->vipId = "gold";
  event->customEventTag = "knockout_cup";
  // Stages are keyed by position and the ids run from 10: key 2 becomes stage 12 with a Gold cup,
  // key 3 becomes stage 13 with None. A message's stageId outside 10 to 13 therefore names no
  // configured stage.
  for (int32_t key = 0; key < 4; ++key) {
    auto stage = std::make_shared<SpecialEventStageDescription>();
    stage->stageId = 10 + key;
    stage->stagePosition = key;
    stage->cup = key % 2 == 0 ? SpecialEventCup::Gold : SpecialEventCup::None;
    stage->rewardId = "r";
    stage->vipRewardId = "v";
    event->stages[key] = stage;
  }
  return {{1, event}};
}

// The level range runs from 1 to the largest int32, so rows made here differ only in reward id and
// last attempt.
SpecialEventLoopPrizeConfigurationInformations Row(const std::string& id, int32_t toAttempt) {
  SpecialEventLoopPrizeConfigurationInformations row;
  row.rewardId = id;
  row.fromLevel = 1;
  row.toLevel = 2147483647;
  row.toAttempt = toAttempt;
  row.coins = 10;
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  protocol::cup_event_status_data message;
  // Missing required fields don't refuse a message here, and empty input parses too, so both go on
  // with default values.
  if (!message.ParsePartialFromArray(data, static_cast<int>(size))) return 0;

  fuzz::FuzzEngine harness;
  auto* config = engine::GameObject::Create("ConfigurationManager")->AddComponent<ConfigurationManager>();
  // The table must exist before the two assignments below dereference it. Their keys "r" and "v"
  // are the reward ids Configured() puts on its stages.
  config->specialEventLoopPrizeConfigurations.emplace();
  (*config->specialEventLoopPrizeConfigurations)["r"] = {Row("r", 3), Row("r", 99)};
  (*config->specialEventLoopPrizeConfigurations)["v"] = {Row("v", 2147483647)};
  auto* events = engine::GameObject::Create("events")->AddComponent<SpecialEventsManager>();
  events->Initialize(Configured(), {});

  const net::SpecialEventStatus status = net::SpecialEventStatus::From(message);
  EventProgressData progress;
  progress.isPlaying = status.isPlaying;
  progress.stageId = status.stageId;
  progress.lifesRemaining = status.lifesRemaining;
  progress.maxStageReached = status.maxStageReached;
  progress.rewardCollectedCounters = status.rewardCollectedCounters;
  progress.vipRewardCollectedCounters = status.vipRewardCollectedCounters;
  progress.playerStartLevel = status.playerStartLevel;
  // Filled by position, so the order here must follow the struct's fields.
  const EventCountdowns countdowns{status.secsToComingSoon, status.secsToStart, status.secsToEnd,
                                   status.secsToEndSession, status.secsToUIEnd, status.secsToLastContinue};
  events->SetActiveEvent(1, progress, countdowns, status.canRefill);
  for (int32_t second = 0; second < 60; ++second) {
    if (const auto active = events->GetActiveEvent(true)) active->UpdateTimers(1.0f);
    events->CheckUpEventNotices();
  }
  // These are the countdowns as first received, not as stepped: one that arrived as 90 is handed
  // over as 90 again after the minute.
  if (events->HasActiveEvent()) events->UpdateActiveEvent(progress, countdowns, status.canRefill);

  const auto active = events->GetActiveEvent(true);
  if (active == nullptr) fuzz::Fail("the active event went missing");
  // Configured positions are 0 to 3, so -1, 4 and 5 ask about stages that don't exist.
  for (int32_t position = -1; position <= 5; ++position) {
    (void)active->GetCounterForStagePosition(position, false);
    (void)active->StageHasAnyPrize(position, true);
    (void)active->StageHasAnyVipPrize(position, false);
    (void)active->GetRewards(position, false);
  }
  (void)active->IsCompleted();
  (void)active->IsVisible();
  (void)events->GetTicketsQuantity();
  (void)events->GetCurrentStageLocalizedName();
  (void)events->ActiveEventHasVipRewards();
  // However large the server's counters, the VIP list stays within its limit.
  const size_t vip = events->GetVipRewardForEvent(1).size();
  // The factor 4 equals the number of stages in Configured() and has to change with it. With
  // maxVipRewardAttempts at 10, 40 entries pass and 41 fail. The "v" row's own last attempt is the
  // largest int32, so it sets no useful bound.
  if (vip > 4u * static_cast<size_t>(events->maxVipRewardAttempts)) fuzz::Fail("the VIP reward list ran past its limit");
  return 0;
}
