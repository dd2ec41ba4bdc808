// Mini-game progress: stars, time, lives and shots each frame, the fire
// ring's swing, the wind, and the end of a mini-game up to the reward page.

#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/PlayerInputs.h"
#include "core/gameevents/GameEventsSystem.h"
#include "match/events/match_end.h"

namespace Rerora {

namespace {

// Judges a running mini-game each frame and carries it to the reward page. The player's hits
// become stars through checkStars; three stars end play at once, while a spent time, life or shot
// limit ends it with at least one star or pauses the clock on a continue offer. Every ending goes
// through ShowEndMinigame, which keeps a single routine alive, and that routine quits the match
// before recording the result. The fire ring and the wind keep their own state and take no part in
// the judging.
constexpr int32_t kLoseReasonTimeLimit = 0;
constexpr int32_t kLoseReasonLifeLimit = 1;

// A missing ball counts as landed, so it can't hold up an ending.
bool InFlight(const engine::Ref<Ball::BallPhysics>& ball) { return ball && ball->physicsEnabled; }

}  // namespace

// timeRemaining keeps its sign for the callers' <= 0 test; only the shown seconds stop at 0. With
// a limit of 10 and 2.52 s played, 7.48 s remain: 8 is shown and the bar is at 0.748.
void GameplayManager::ShowMiniGameTime() {
  MiniGameData& mini = stateData_->miniGameData;
  mini.timeRemaining = mini.timeLimit - (GetMatchTime() - mini.timeOffset);
  const int32_t seconds = static_cast<int32_t>(std::max(0.0f, std::ceil(mini.timeRemaining)));
  // A limit of 0 leaves the bar empty instead of dividing by it.
  const float fill = mini.timeLimit > 0 ? mini.timeRemaining / mini.timeLimit : 0.0f;
  Services().ShowMiniGameTime(seconds, fill);
}

void GameplayManager::OfferToContinue(int32_t loseReason, bool whistle) {
  MatchServices& services = Services();
  // The caller's condition stays true frame after frame, so this keeps the pause, the sounds and
  // the panel to one time per offer.
  if (services.IsContinuePlayPanelOpen()) return;
  PauseMatchTime();
  if (whistle) {
    services.PlaySound("single_whistle", 0.4f);
    services.PlayCrowdPostHitSound();
  }
  services.ShowContinuePlayPanel(loseReason);
}

void GameplayManager::checkMinigameEnded() {
  StateData& data = *stateData_;
  MiniGameData& mini = data.miniGameData;
  const int32_t result = checkStars(Services().IngamePlayerHits());
  lastMinigameResult = result;
  if (result >= 3) {
    ShowEndMinigame(result);
    return;
  }
  // A swipe in progress also delays the verdict, so a shot already begun is still counted.
  const bool ballIdle = !InFlight(data.ballPhysics) && !data.swipeStarted;
  switch (data.miniGameType) {
    case MiniGameType::TargetShoting:
    case MiniGameType::Crossbar:
      if (mini.useTimeLimit) {
        ShowMiniGameTime();
        if (mini.timeRemaining <= 0 && ballIdle) {
          if (data.playerInputs) data.playerInputs->inputsEnabled = false;
          if (result >= 1)
            ShowEndMinigame(result);
          else
            OfferToContinue(kLoseReasonTimeLimit, true);
        }
      }
      if (mini.useLifesLimit && mini.lifesRemaining == 0 && ballIdle) {
        if (data.playerInputs) data.playerInputs->inputsEnabled = false;
        if (result >= 1)
          ShowEndMinigame(result);
        else
          OfferToContinue(kLoseReasonLifeLimit, false);
      }
      break;
    case MiniGameType::Goalkeeper:
      // The shots come from the opponent here, so its ball must land before the last one is
      // judged.
      if (mini.redBlueConfig.shotCount <= 0 && !InFlight(data.otherBallPhysics)) {
        if (data.goalkeeperInputs) data.goalkeeperInputs->inputsEnabled = false;
        if (result >= 1)
          ShowEndMinigame(result);
        else
          OfferToContinue(kLoseReasonLifeLimit, false);
      }
      break;
    case MiniGameType::BoxTakedown:
      if (!mini.useTimeLimit) break;
      ShowMiniGameTime();
      if (mini.timeRemaining <= 0 && ballIdle) {
        if (data.playerInputs) data.playerInputs->DisableInputs();
        if (result >= 1)
          ShowEndMinigame(result);
        else
          OfferToContinue(kLoseReasonTimeLimit, true);
      }
      break;
    default:
      break;
  }
}

void GameplayManager::MoveFireRing() {
  StateData& data = *stateData_;
  if (!data.miniGameData.useFireRing || !data.miniGameData.fireRingConfig.moving || !data.fireRing) return;
  engine::Transform& ring = *data.fireRing;
  const float direction = static_cast<float>(fireRingDirection);
  // A zero vector means no target is set yet. The ring first steps back half the span, so the
  // swing centres on its placed position: with a span of 1 it runs from -0.5 to +0.5.
  if (fireRingNextPos == engine::Vector3{}) {
    ring.SetPosition(ring.position() - ring.right() * fireRingMaxDisplacement * 0.5f * direction);
    fireRingNextPos = ring.position() + ring.right() * fireRingMaxDisplacement * direction;
  }
  ring.SetPosition(
      engine::Vector3::MoveTowards(ring.position(), fireRingNextPos, engine::Time::deltaTime() * fireRingMaxSpeed));
  // The exact comparison relies on MoveTowards stopping on the target rather than passing it.
  if (ring.position() == fireRingNextPos) {
    fireRingDirection = -fireRingDirection;
    fireRingNextPos = ring.position() + ring.right() * fireRingMaxDisplacement * static_cast<float>(fireRingDirection);
  }
}

void GameplayManager::NewWind() {
  StateData& data = *stateData_;
  const auto criteria = data.miniGameType == MiniGameType::BoxTakedown ? Rerora::WindDirectionCriteria::NoUpwards
                                                                        : Rerora::WindDirectionCriteria::All;
  data.SetUpWind(static_cast<int32_t>(criteria), windAngle, true);
}

// Targets that appear after a miss leave the wind as it was.
void GameplayManager::OnSpawnTargets() {
  StateData& data = *stateData_;
  if (data.miniGameType == MiniGameType::TargetShoting && data.miniGameData.useWind && data.ballPhysics &&
      data.ballPhysics->hasHitTarget)
    NewWind();
}

void GameplayManager::ShowEndMinigame(int32_t playerWin) {
  // Without this stop, two endings could wait for the same landing and both record a result.
  if (showEndMinigameRoutine.valid()) StopRoutine(showEndMinigameRoutine);
  const engine::RoutineHandle run = StartRoutine(ShowEndMinigameRoutine(playerWin));
  // A run that ended inside the start keeps no handle.
  showEndMinigameRoutine = endMinigameRunning_ ? run : engine::RoutineHandle{};
}

engine::Routine GameplayManager::ShowEndMinigameRoutine(int32_t playerWin) {
  MatchServices& services = Services();
  StateData& data = *stateData_;
  endMinigameRunning_ = true;
  minigameEnded = true;
  services.SetPendingMinigameMatch();
  // A match already over records nothing more, though it is still marked as ended and pending.
  if (!gameStarted) {
    showEndMinigameRoutine = {};
    endMinigameRunning_ = false;
    co_return;
  }
  if (playerWin >= 3) {
    // Cleared before the wait, so the match counts as stopped while the last shot plays out.
    gameStarted = false;
    services.SetPromoUpdatesLocked(false);
    services.SetPerformanceEvaluation(false);
    co_await engine::WaitForSeconds{1.2f};
  }
  while (InFlight(data.ballPhysics)) co_await engine::NextFrame{};

  QuitGame(false);
  const bool career = services.IsInCareerMode();
  // Read after the landing, so late hits are included; the stars stay at the playerWin passed in.
  const int32_t hits = services.IngamePlayerHits();
  if (playerWin < 1) {
    services.SetEndGameResult(false, hits, 0);
    if (career) services.SetCareerStageStarsWon(0);
  } else {
    services.SetIngameOpponentHits(0);
    services.SetEndGameResult(true, hits, 0);
    if (career) services.SetCareerStageStarsWon(playerWin);
  }

  if (std::optional<MatchOutcome> outcome = services.OpponentMatchEnded())
    RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::match_end>(outcome->ToGameEventTriggerData());

  services.StartPostMatchReward();
  while (services.PostMatchRewardRunning()) co_await engine::NextFrame{};

  // Uses the mode read before the reward sequence, and drops the pending mark only after the stage
  // result is sent.
  if (career) {
    services.SendCareerSPEnded(playerWin);
    services.RemovePendingMinigameMatch();
  }
  services.GoToRewardPage();
  showEndMinigameRoutine = {};
  endMinigameRunning_ = false;
}

}  // namespace Rerora
