/*
 * Tracks one special event for the player: progress, countdowns and the prizes each stage still
 * offers. Server data arrives through SetData() and SetTimers(); between those, UpdateTimers()
 * counts down and asks the server for a new status when certain moments pass. Whether the event is
 * ongoing, completed or visible is not stored but worked out from the countdowns, the playing
 * flags and the progress on each query. Prize queries turn a stage position into an index among
 * the prize stages, read the collected counter there and pass it to the stage's description. They
 * need thisEvent, which the constructor does not set.
 */
#include "events/ActiveEventState.h"

#include "config/records/SpecialEventDescription.h"
#include "engine/Debug.h"
#include "events/SpecialEventsManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "protocol/player.pb.h"

namespace {

int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// A level below 1 counts as not recorded and is replaced by the player's current level, or by 0
// when there is no player data.
int32_t StartLevelOr(int32_t level) { return level >= 1 ? level : PlayerLevel(); }

// Moments at or below -1 do not apply and stay where they are.
void Step(float& countdown, float deltaTime) {
  // A running countdown goes through zero and stops once it is at or past -1: -0.9 less 0.5 gives
  // -1.4, which then stays.
  if (countdown > -1.0f) countdown -= deltaTime;
}

// True for one step only: 0.02 to -0.01 counts, but the next step starts below zero and does not.
// Landing exactly on 0 counts as crossed.
bool CrossedZero(float before, float after) { return before > 0.0f && after <= 0.0f; }

}  // namespace

EventProgressData::EventProgressData() = default;
EventProgressData::~EventProgressData() = default;
EventProgressData::EventProgressData(const EventProgressData& other) = default;
EventProgressData& EventProgressData::operator=(const EventProgressData& other) = default;

// Both playing flags start equal, so the first UpdateTimers() does not take a running session for
// a new one. previousProgress stays empty, so there is no progress to show until more data
// arrives.
ActiveEventState::ActiveEventState(int32_t eventId, const EventProgressData& p, const EventCountdowns& c)
    : thisEventId(eventId),
      isPlaying(p.isPlaying),
      wasPlayingInLastSession(p.isPlaying),
      currentProgress(ActiveEventProgress(p.stageId, p.lifesRemaining, p.rewardCollectedCounters,
                                          p.vipRewardCollectedCounters)),
      matchesMetadata(p.matchesMetadata),
      allowedTierIds(p.allowedTierIds),
      customFee(p.customFee),
      customPrize(p.customPrize),
      maxStageReached(p.maxStageReached),
      lastStageReached(p.lastStageReached),
      secsToComingSoon(c.secsToComingSoon),
      secsToStart(c.secsToStart),
      secsToEnd(c.secsToEnd),
      secsToEndSession(c.secsToEndSession),
      secsToUIEnd(c.secsToUIEnd),
      secsToLastContinue(c.secsToLastContinue),
      freeTicketAvalable(p.freeTicketAvalable),
      attemptCount(p.attemptCount),
      playerStartLevel(StartLevelOr(p.playerStartLevel)) {}

ActiveEventState::~ActiveEventState() = default;

void ActiveEventState::SetVipReward(std::vector<protocol::user_info_update> reward) { lastVipReward = std::move(reward); }

void ActiveEventState::SetData(const EventProgressData& p) {
  // Must run before isPlaying is overwritten, as it saves the old value. Once true, it is not
  // cleared by later data.
  wasPlayingInLastSession = wasPlayingInLastSession || isPlaying;
  isPlaying = p.isPlaying;
  if (!currentProgress) {
    currentProgress.emplace(p.stageId, p.lifesRemaining, p.rewardCollectedCounters, p.vipRewardCollectedCounters);
    previousProgress.reset();
  } else if (!currentProgress->Is(p.stageId, p.lifesRemaining, p.rewardCollectedCounters,
                                  p.vipRewardCollectedCounters) ||
             !previousProgress || previousProgress->currentStageId == 0) {
    // The old snapshot has to be copied before SetData() overwrites it. Going from stage 3 to 4
    // leaves previous at 3, and the same data sent again keeps it there, so the step can still be
    // shown. A missing previous snapshot, or one at stage 0, is replaced even when nothing
    // changed.
    previousProgress = *currentProgress;
    currentProgress->SetData(p.stageId, p.lifesRemaining, p.rewardCollectedCounters, p.vipRewardCollectedCounters);
    const auto& finished = SpecialEventsManager::hooks().cupEventMatchFinished;
    if (finished) {
      // A higher stage id counts as a win, even if lives were lost too; otherwise fewer lives
      // count as a loss. When neither changed, the hook is not called. It runs before the fields
      // below are updated, so a handler still sees the old maxStageReached and fees.
      if (previousProgress->currentStageId < p.stageId) {
        finished(true);
      } else if (p.lifesRemaining < previousProgress->lifesRemaining) {
        finished(false);
      }
    }
  }
  allowedTierIds = p.allowedTierIds;
  customFee = p.customFee;
  customPrize = p.customPrize;
  freeTicketAvalable = p.freeTicketAvalable;
  maxStageReached = p.maxStageReached;
  lastStageReached = p.lastStageReached;
  attemptCount = p.attemptCount;
  playerStartLevel = StartLevelOr(p.playerStartLevel);
  // Needs the new progress, since IsCompleted() reads it. The flag flips from false to true once,
  // so the session count restarts at the moment of completion and not with each later update; an
  // unset flag leaves the count alone.
  if (wasCompletedInLastSession.has_value() && !*wasCompletedInLastSession && IsCompleted()) {
    wasCompletedInLastSession = true;
    if (SpecialEventsManager* manager = SpecialEventsManager::Instance()) manager->SetSessionsFromLastCupWinning(0);
  }
  matchesMetadata = p.matchesMetadata;
}

// Listeners are told on each call, even if no value changed. A countdown that jumps past zero here
// is not seen as a crossing by UpdateTimers(), which compares values before and after its own
// step.
void ActiveEventState::SetTimers(const EventCountdowns& c) {
  secsToComingSoon = c.secsToComingSoon;
  secsToStart = c.secsToStart;
  secsToEnd = c.secsToEnd;
  secsToEndSession = c.secsToEndSession;
  secsToUIEnd = c.secsToUIEnd;
  secsToLastContinue = c.secsToLastContinue;
  OnEventStateUpdated(this);
}

void ActiveEventState::UpdateTimers(float deltaTime) {
  // The old values must be taken before the steps below, as the crossings are found by comparing
  // the two.
  const float oldStart = secsToStart, oldEndSession = secsToEndSession, oldUIEnd = secsToUIEnd,
              oldLastContinue = secsToLastContinue;
  const bool wasVisible = IsVisible();
  Step(secsToComingSoon, deltaTime);
  Step(secsToStart, deltaTime);
  Step(secsToEnd, deltaTime);
  Step(secsToEndSession, deltaTime);
  Step(secsToUIEnd, deltaTime);
  Step(secsToLastContinue, deltaTime);
  // Leaves only if the event was hidden both before and after the step, so the frame in which it
  // appears or disappears is still handled.
  if (!wasVisible && !IsVisible()) return;
  // Unlike CrossedZero(), this fires on going below zero: 0.01 to 0 is not yet a start, 0 to -0.01
  // is.
  const bool startCrossed = oldStart >= 0.0f && secsToStart < 0.0f;
  const bool endSessionCrossed = CrossedZero(oldEndSession, secsToEndSession);
  const bool uiEndCrossed = CrossedZero(oldUIEnd, secsToUIEnd);
  const bool lastContinueCrossed = CrossedZero(oldLastContinue, secsToLastContinue);
  // The start, and the end of a session the player is not in, may change the
  // event on the server: ask for its status.
  if (startCrossed || (endSessionCrossed && !isPlaying)) {
    // Returns without telling listeners in this frame.
    AskForStatus();
    return;
  }
  if (isPlaying != wasPlayingInLastSession || (endSessionCrossed && isPlaying) || uiEndCrossed || lastContinueCrossed) {
    OnEventStateUpdated(this);
    if (lastContinueCrossed) {
      AskForStatus();
      return;
    }
    // Set after the listeners ran, so they can still see that the session is new; the next frame
    // then does not announce it again.
    if (isPlaying && !wasPlayingInLastSession) wasPlayingInLastSession = true;
  }
}

void ActiveEventState::AskForStatus() {
  SpecialEventsManager* manager = SpecialEventsManager::Instance();
  // The request carries no event id, so the manager is told first which event is waiting for the
  // status.
  if (manager != nullptr) manager->SetPendingActiveEvent(this);
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->SpecialEventStatusRequest();
  } else {
    engine::Debug::LogWarning("[SpecialEvents] no server connection: the event's status is not asked for");
  }
}

bool ActiveEventState::ShouldShowProgress() const {
  // The comparison has a direction: a counter list that grew from {1, 0} to {1, 0, 0} counts as
  // progress, while one cut to {1} does not.
  return previousProgress.has_value() && currentProgress.has_value() && !previousProgress->Equals(&*currentProgress);
}

// Without a description the event is treated as not having a fixed length.
bool ActiveEventState::HasFixedLenth() const { return thisEvent != nullptr && thisEvent->hasFixedLength; }

// For the UI, a fixed-length event is over at secsToUIEnd, even while its session runs on. An
// event without fixed length stays ongoing after its session time for a player who is or was
// playing.
bool ActiveEventState::IsInOngoingState(bool forUI) const {
  if (forUI && HasFixedLenth()) return Started() && secsToUIEnd > 0;
  return Started() && (secsToEndSession > 0 || (!HasFixedLenth() && PlayingOrWas()));
}

// The gap between the two ends: with secsToUIEnd at -5 and secsToEndSession at 60, the event is
// over for the UI but still ongoing otherwise.
bool ActiveEventState::IsInUIEndedState() const {
  return HasFixedLenth() && Started() && secsToUIEnd <= 0 && secsToEndSession > 0;
}

// Overlaps with IsInOngoingState(), which is also true here, so code that tells them apart has to
// test this one first.
bool ActiveEventState::IsInLastChanceState() const {
  return Started() && secsToEndSession <= 0 && !HasFixedLenth() && PlayingOrWas();
}

bool ActiveEventState::IsCompleted() const {
  if (!currentProgress || currentProgress->currentStageId <= 0 || thisEvent == nullptr) return false;
  const auto stage = thisEvent->GetStageById(currentProgress->currentStageId);
  // The last stage is the one whose position equals the number of stages: with 10 stages, position
  // 10. Being on that stage is enough.
  return stage != nullptr && stage->stagePosition == static_cast<int32_t>(thisEvent->stages.size());
}

bool ActiveEventState::ShouldBeShownEvenIfCompleted() const {
  if (!IsCompleted() || isEndless) return true;
  const SpecialEventsManager* manager = SpecialEventsManager::Instance();
  const int32_t sessions = manager != nullptr ? manager->GetSessionsFromLastCupWinning() : 0;
  // With keepVisibleForSessions at 2, a completed event shows at session counts 0, 1 and 2 and is
  // hidden from 3 on.
  return keepVisibleForSessions >= sessions;
}

bool ActiveEventState::IsVisible() const {
  // Zero still hides the event here, while -1 (does not apply) lets it through. secsToLastContinue
  // below works the other way: it must be above zero, so -1 there hides the event.
  if (secsToComingSoon >= 0) return false;
  if (Started() && secsToEndSession <= 0 && (HasFixedLenth() || !PlayingOrWas())) return false;
  return secsToLastContinue > 0 && ShouldBeShownEvenIfCompleted();
}

std::string ActiveEventState::ToString() const {
  std::string text = "This Event -> " + (thisEvent != nullptr ? thisEvent->ToString() : std::string("NULL")) + "; ";
  if (currentProgress) {
    text += "current progress -> lv=" + std::to_string(currentProgress->currentStageId) +
            ", lifes=" + std::to_string(currentProgress->lifesRemaining) + "; ";
  } else {
    text += "NO PROGRESS; ";
  }
  if (IsInComingSoonState()) {
    text += "COMING SOON! " + std::to_string(secsToStart);
  } else if (IsInOngoingState(false)) {
    text += "ONGOING" + std::to_string(secsToEndSession);
  }
  if (isPlaying) text += " -- user playing now!";
  return text;
}

// ---------------------------------------------------------------- stage rewards

std::shared_ptr<SpecialEventStageDescription> ActiveEventState::Stage(int32_t stagePosition) const {
  return thisEvent != nullptr ? thisEvent->GetStageByPosition(stagePosition) : nullptr;
}

// Falls back to the current snapshot when there is no previous one, and gives null when neither
// exists. The pointer leads into this object, so its contents change with the next SetData().
const ActiveEventProgress* ActiveEventState::Progress(bool usePrev) const {
  if (usePrev && previousProgress) return &*previousProgress;
  return currentProgress ? &*currentProgress : nullptr;
}

// Asks with a fixed counter and level instead of the player's, so the set of prize stages, and
// with it the counter indices, does not shift as prizes are collected.
bool ActiveEventState::StageHasAnyPrizeForIniti(int32_t stagePosition) const {
  const auto stage = Stage(stagePosition);
  return stage != nullptr && stage->HasAnyPrize(0, 10);
}

bool ActiveEventState::StageHasAnyVipPrizeForIniti(int32_t stagePosition) const {
  const auto stage = Stage(stagePosition);
  return stage != nullptr && stage->HasAnyVipPrize(0, 10);
}

// Counter lists have one entry per prize stage, not per stage. With prizes at positions 2, 5 and
// 7, position 5 has one prize stage before it and so uses counters[1]. The two tracks are counted
// separately.
int32_t ActiveEventState::PrizeStagesBefore(int32_t stagePosition, bool vip) const {
  int32_t count = 0;
  for (int32_t position = 0; position < stagePosition; ++position) {
    if (vip ? StageHasAnyVipPrizeForIniti(position) : StageHasAnyPrizeForIniti(position)) ++count;
  }
  return count;
}

int32_t ActiveEventState::CounterAt(const std::vector<int32_t>& counters, int32_t index) {
  // More prize stages than the server counts: read as never collected, as
  // the padding would.
  if (index < 0 || static_cast<size_t>(index) >= counters.size()) return 0;
  return counters[static_cast<size_t>(index)];
}

// -1 means the stage has no prize at all; 0 means not collected yet, which is also the answer when
// there is no progress.
int32_t ActiveEventState::GetCounterForStagePosition(int32_t stagePosition, bool usePrev) const {
  if (thisEvent == nullptr || !StageHasAnyPrizeForIniti(stagePosition)) return -1;
  const ActiveEventProgress* progress = Progress(usePrev);
  if (progress == nullptr) return 0;
  return CounterAt(progress->rewardCollectedCounters, PrizeStagesBefore(stagePosition, false));
}

int32_t ActiveEventState::GetCounterForStagePositionVip(int32_t stagePosition, bool usePrev, bool checkVipPass) const {
  if (thisEvent == nullptr || !StageHasAnyVipPrizeForIniti(stagePosition)) return -1;
  // Without the pass the counter reads 0, as if nothing was collected, whatever the server's list
  // says. The -1 for a stage without a prize is decided before this.
  if (checkVipPass) {
    const SpecialEventsManager* manager = SpecialEventsManager::Instance();
    if (manager == nullptr || !manager->HasVipPass(thisEventId)) return 0;
  }
  const ActiveEventProgress* progress = Progress(usePrev);
  if (progress == nullptr) return 0;
  return CounterAt(progress->vipRewardCollectedCounters, PrizeStagesBefore(stagePosition, true));
}

// Keeps stages the player has already passed from offering prizes again. maxStageReached is an id,
// so it is turned into a position first: with the furthest stage at position 6, positions up to 5
// are blocked and 6 is not. Endless events are exempt.
bool ActiveEventState::BeforeFurthestStage(int32_t stagePosition) const {
  if (maxStageReached <= 0 || isEndless || thisEvent == nullptr) return false;
  const auto furthest = thisEvent->GetStageById(maxStageReached);
  return furthest != nullptr && stagePosition < furthest->stagePosition;
}

bool ActiveEventState::StageHasAnyPrize(int32_t stagePosition, bool usePrev) const {
  if (BeforeFurthestStage(stagePosition)) return false;
  const auto stage = Stage(stagePosition);
  return stage != nullptr && stage->HasAnyPrize(GetCounterForStagePosition(stagePosition, usePrev), playerStartLevel);
}

bool ActiveEventState::StageHasAnyVipPrize(int32_t stagePosition, bool usePrev) const {
  if (BeforeFurthestStage(stagePosition)) return false;
  const auto stage = Stage(stagePosition);
  return stage != nullptr &&
         stage->HasAnyVipPrize(GetCounterForStagePositionVip(stagePosition, usePrev, true), playerStartLevel);
}

// Uses counter 0 and skips the pass check, so it tells what the track offers before anything is
// collected.
bool ActiveEventState::StageHasAnyVipPrizeDefault(int32_t stagePosition, bool /*usePrev*/) const {
  if (BeforeFurthestStage(stagePosition)) return false;
  const auto stage = Stage(stagePosition);
  return stage != nullptr && stage->HasAnyVipPrize(0, playerStartLevel);
}

bool ActiveEventState::StageHasAnyVipPrizePrevious(int32_t stagePosition, bool usePrev) const {
  if (BeforeFurthestStage(stagePosition)) return false;
  const auto stage = Stage(stagePosition);
  // One less than the counter looks up the prize collected last: a counter of 2 asks about 1.
  return stage != nullptr &&
         stage->HasAnyVipPrize(GetCounterForStagePositionVip(stagePosition, usePrev, true) - 1, playerStartLevel);
}

// True for a prize that was never collected; a repeat prize has a counter above 0 and fails the
// second test.
bool ActiveEventState::ShouldReceiveCup(int32_t stagePosition, bool usePrev) const {
  return StageHasAnyPrize(stagePosition, usePrev) && GetCounterForStagePosition(stagePosition, usePrev) == 0;
}

// Does not look at the furthest stage reached, so it can return rewards for a stage where
// StageHasAnyPrize() says false.
ActiveEventState::Rewards ActiveEventState::GetRewards(int32_t stagePosition, bool usePrev) const {
  const auto stage = Stage(stagePosition);
  if (stage == nullptr) return std::nullopt;
  return stage->GetRewards(GetCounterForStagePosition(stagePosition, usePrev), playerStartLevel);
}

// Two separate steps back: usePrev picks the older snapshot, while this method takes one off the
// counter. After a counter went from 0 to 1, this with usePrev false asks for 0, the same as
// GetRewards() on the previous snapshot.
ActiveEventState::Rewards ActiveEventState::GetRewardsPrev(int32_t stagePosition, bool usePrev) const {
  const auto stage = Stage(stagePosition);
  if (stage == nullptr) return std::nullopt;
  return stage->GetRewards(GetCounterForStagePosition(stagePosition, usePrev) - 1, playerStartLevel);
}

ActiveEventState::Rewards ActiveEventState::GetVipRewards(int32_t stagePosition, bool usePrev) const {
  const auto stage = Stage(stagePosition);
  if (stage == nullptr) return std::nullopt;
  // A player without the pass gets the rewards for counter 0, so the first prize can be shown as
  // an offer.
  return stage->GetVipRewards(GetCounterForStagePositionVip(stagePosition, usePrev, true), playerStartLevel);
}

ActiveEventState::Rewards ActiveEventState::GetVipRewardsPrev(int32_t stagePosition, bool usePrev) const {
  const auto stage = Stage(stagePosition);
  if (stage == nullptr) return std::nullopt;
  // A counter of 0, which a player without the pass has on each prize stage, turns into -1 here,
  // so the stage must be able to take a negative counter.
  return stage->GetVipRewards(GetCounterForStagePositionVip(stagePosition, usePrev, true) - 1, playerStartLevel);
}
