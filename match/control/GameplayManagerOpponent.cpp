// The opponent's turn machine: the opponent's striker shown thinking, the
// shots from the other device replayed in step with the match clock, the
// bot's shots and dives, and the opponent keeper's received dives played
// against the local ball.

#include <cmath>
#include <initializer_list>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/GoalkeeperAI.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/wall/WallManager.h"
#include "presentation/CameraManager.h"
#include "protocol/match.pb.h"

namespace Rerora {

namespace {

using engine::Vector3;

// A shot this late (seconds past its landing) is not shown at all.
constexpr float kDropLateness = -0.4f;
constexpr float kMaxSpeedUp = 1.25f;
// The opponent's ball has left the goal line by 1.2 ball radii.
constexpr float kNoticeGoalLineDistance = 0.1512f;
// Measured in normalised shot time, not seconds: 1 is the full planned flight, so a miss or goal
// is announced after more than 115 percent of it.
constexpr double kNoticeFlightTime = 1.15;
// Seconds past the end of the flight. The fade starts at 1.48 and takes kFadeTime, so the screen
// is black at about 1.73, just before the next shot is set up at 1.8. Changing one of the three
// values means checking that the fade still ends before the reset.
constexpr float kMiniGameFadeOut = 1.48f;
constexpr float kMiniGameNextShot = 1.8f;
constexpr float kFadeTime = 0.25f;

// Does nothing on null, so callers can pass optional objects without testing them first.
void SetActive(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
  // Switches the whole object that carries the component, not the component alone.
  if (component) component->gameObject()->SetActive(active);
}

// Refuses NaN as well as both infinities.
bool Finite(double v) { return std::isfinite(v); }
bool Finite(const protocol::vector& v) { return Finite(v.x()) && Finite(v.y()) && Finite(v.z()); }

// Peer numbers divide the landing time and place the ball: refuse what cannot be flown.
bool CheckReceivedShot(const protocol::shot_taken& s) {
  const bool finite = Finite(s.timestamp()) && Finite(s.input_lag()) && Finite(s.flyingtime()) &&
                      Finite(s.time_multiplier()) && Finite(s.exitangle()) && Finite(s.strength()) &&
                      Finite(s.start()) && Finite(s.target()) && Finite(s.final_target()) &&
                      Finite(s.lateral_force());
  // This test comes before the multiplier's range test, so the latter has only ordinary numbers to
  // judge.
  if (!finite) {
    engine::Debug::LogError("GameplayManager: received shot with a number that is not finite; shot dropped");
    return false;
  }
  // OnOpponentShot divides the flying time by this multiplier. Zero would give an infinite landing
  // time, and a negative value would put the landing before the kick.
  if (!(s.time_multiplier() > 0)) {
    engine::Debug::LogError("GameplayManager: received shot with time multiplier " +
                            std::to_string(s.time_multiplier()) + "; shot dropped");
    return false;
  }
  return true;
}

// Tests only that the numbers are finite; it sets no range for speed, target or movement.
bool CheckReceivedDive(const protocol::goalkeeper_outcome& o) {
  if (Finite(o.speed()) && Finite(o.timestamp()) && Finite(o.target()) && Finite(o.delta_movement())) return true;
  engine::Debug::LogError("GameplayManager: received dive with a number that is not finite; dive dropped");
  return false;
}

bool IsKeeperMiniGame(const GameplayManagerStateData& data) {
  return data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Goalkeeper;
}

// Blends into the state over 0.1 on layer 0. The handler takes precedence when there is one, the
// bare animator is the fallback, and with neither the call has no effect.
void CrossFadeStriker(Player::PlayerShots& shots, const char* state) {
  if (AnimatorHandler* handler = shots.Handler())
    handler->CrossFade(state, 0.1f, 0);
  else if (engine::Animator* animator = shots.ModelAnimator())
    animator->CrossFade(state, 0.1f, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Received shots.

bool GameplayManager::SetUpReceivedShot(StateData& data, const protocol::shot_taken& shot) {
  // A refused record (logged by the striker) is not flown: the last shot would fly again.
  if (!data.otherPlayerShots || !data.otherPlayerShots->SetupLastShotFromNetwork(data, shot)) return false;
  // Reached only once the striker has accepted the record, so the animation always belongs to the
  // shot that was just stored.
  data.otherPlayerShots->PrepareAnimFromNetwork(data, shot.animation_id());
  return true;
}

// Two ways of lining up with the sender. In Targets the match clock is left alone and the shot is
// delayed, sped up or cut to fit it. In the other modes the shot is kept as sent and the clock
// offset is moved to fit the shot.
void GameplayManager::OnOpponentShot(const protocol::shot_taken& shootTaken) {
  if (!CheckReceivedShot(shootTaken)) return;
  StateData& data = *stateData_;
  const float now = GetMatchTime();

  if (data.gameType == GameType::Targets) {
    const float timestamp = static_cast<float>(shootTaken.timestamp());
    const float lag = static_cast<float>(shootTaken.input_lag());
    const float flying = static_cast<float>(shootTaken.flyingtime());
    const float multiplier = static_cast<float>(shootTaken.time_multiplier());
    // When the ball lands on the shooter's device.
    const float land = (timestamp + lag) + flying / multiplier;
    // Clamped at zero for a shot that has already landed. Such a shot, if not dropped below, gets
    // an infinite ratio and so takes the branch that skips into the flight.
    const float remaining = std::max(0.0f, land - now);
    if (static_cast<double>(flying) < static_cast<double>(remaining)) {
      // Early: wait, then fly it at its own speed.
      data.opponentShotTimeMultiplier = 1;
      data.opponentShotTimeOffset = 0;
      // The wait is the spare time. With a landing at 11.1, now at 9.6 and a flight of 1 s, 1.5 s
      // remain, so the shot starts after 0.5 s and lands on time. The shot is stored before the
      // wait begins; only the state change is delayed.
      if (SetUpReceivedShot(data, shootTaken)) opponentShotDelay = StartRoutine(OpponentShotDelayed(remaining - flying));
      return;
    }
    if (land - now <= kDropLateness) return;
    // Speed needed to land on time. A 1 s flight with 0.9 s remaining gives about 1.11, which is
    // within the limit, so the whole flight is shown slightly faster.
    const float ratio = flying / remaining;
    if (ratio <= kMaxSpeedUp) {
      data.opponentShotTimeMultiplier = ratio;
      data.opponentShotTimeOffset = 0;
    } else {
      // Too late to catch up by speed alone: start part-way into the flight.
      data.opponentShotTimeMultiplier = kMaxSpeedUp;
      // The part of the flight to skip. For a 1 s flight with 0.5 s remaining: 1 - 1.25 * 0.5 =
      // 0.375. The other 0.625 s, flown at 1.25, takes exactly the 0.5 s that are left.
      data.opponentShotTimeOffset = flying - kMaxSpeedUp * remaining;
    }
    if (SetUpReceivedShot(data, shootTaken)) otherPlayerFsm.SetState(OtherState::Shoot);
    return;
  }

  if (otherPlayerFsm.State() != OtherState::WaitShotData) {
    // Kept, not lost: WaitShotData passes it back each frame.
    cachedShootTaken = std::make_unique<protocol::shot_taken>(shootTaken);
    // There is one slot, so a further shot arriving before WaitShotData is entered replaces the
    // one held here.
    return;
  }
  // Frees the stored record. A caller must therefore not pass a reference into the cache itself,
  // since the shot is still read below.
  cachedShootTaken.reset();
  data.opponentShotTimeMultiplier = 1;
  data.opponentShotTimeOffset = 0;
  data.inputLagAtStart = data.inputLag = 0;
  // The match clock now reads the shooter's start plus his lag.
  data.matchTimeOffset = static_cast<float>(shootTaken.timestamp() + shootTaken.input_lag() -
                                            data.matchTime.ElapsedMilliseconds() * 0.001);
  if (!SetUpReceivedShot(data, shootTaken)) return;
  // The clock jumped: a moving wall's colliders go to the new time at once,
  // what the player sees glides there.
  if (data.wallManager && data.wallManager->wall) data.wallManager->wall->SmothOffsetToTime(GetMatchTime(), 4);
  // The shot data, time multiplier and clock offset must all be set by now, because
  // OnOtherPlayerShootEnter starts the striker and ball from them.
  otherPlayerFsm.SetState(OtherState::Shoot);
  Services().ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperPrepare");
}

// Counts down in frame time, so the shot starts on the first frame at which the delay is used up.
// A delay of zero or less starts it without waiting a frame.
engine::Routine GameplayManager::OpponentShotDelayed(float delay) {
  while (delay > 0) {
    delay -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The handle is cleared before the state change, so no wait is still recorded as pending when
  // the shot's enter step runs.
  opponentShotDelay = {};
  otherPlayerFsm.SetState(OtherState::Shoot);
}

// The dive is taken by value because the routine can be suspended for several frames; the copy
// lives with the routine, while a reference could outlast the caller's message.
engine::Routine GameplayManager::OnOpponentPlunge(protocol::goalkeeper_outcome dive) {
  if (!CheckReceivedDive(dive)) co_return;
  const State local = playerFsm.State();
  // A dive only makes sense against a local shot that is under way or has just ended; in any other
  // state it is discarded.
  if (local != State::Shoot && local != State::WaitEndTurnStriker) co_return;
  // It runs on the connection, which outlives the stadium: after a wait this
  // controller may be gone.
  const engine::Ref<GameplayManager> self(this);
  // The local shot has not left the foot yet.
  while (stateData_->inputLag > 0) {
    co_await engine::NextFrame{};
    // Must come straight after the wait, before the loop condition reads stateData_ through this
    // object again.
    if (!self) co_return;
  }
  StateData& data = *stateData_;
  // Set before the tests below, so the opponent's answer is noted even when it brings no dive to
  // play.
  data.otherRecivedShot = true;
  // An animation id of -1 queues nothing.
  if (dive.animation_id() == -1) co_return;
  if (!data.otherGoalkeeper || !data.otherGoalkeeper->GKGraphics ||
      !data.otherGoalkeeper->GKGraphics->activeInHierarchy())
    co_return;
  // Only queued here. The fixed-step handlers ask ShouldDequeuePlunge with the current match time
  // and start the dive when it agrees.
  data.EnqueuePlunge(dive.animation_id(), dive.hitbox_id(),
                     engine::Vector2{static_cast<float>(dive.delta_movement().x()),
                                     static_cast<float>(dive.delta_movement().y())},
                     static_cast<float>(dive.speed()), dive.mirrored(), ::Rerora::Rerora::ToVector3(dive.target()),
                     dive.ball_saved(), static_cast<float>(dive.timestamp()));
}

// ---------------------------------------------------------------------------
// The opponent's striker turn.

void GameplayManager::EnterOpponentStrikerTurn(StateData& data, float time, bool bot) {
  MatchServices& services = Services();
  Player::PlayerShots* shots = data.otherPlayerShots.get();
  if (shots) shots->PrepareNewShot(data);
  const bool penalty = data.gameType == GameType::PenaltyKicks;
  // In these modes the sides take turns, so the local ball and striker are hidden and the
  // opponent's are placed at once. Otherwise the opponent's ball stays hidden for now, and
  // PresentOpponentStriker or the shot itself brings it back.
  if (penalty || (bot && IsKeeperMiniGame(data))) {
    SetActive(data.ballPhysics, false);
    if (data.playerShots) SetActive(data.playerShots->striker.get(), false);
    SetActive(data.otherBallPhysics, true);
    if (shots) {
      SetActive(shots->striker.get(), true);
      shots->PlaceStriker(false, data, true);
    }
    if (!bot && penalty) {
      // A provisional offset while waiting for a remote penalty: with a lag input of 0.1 s and a
      // round-trip total of 0.16 s it is 0.1 - 0.08 = 0.02 s. OnOpponentShot replaces it with the
      // exact value when the shot arrives.
      data.matchTimeOffset = GetGoalkeeperModeLagInput() - 0.5f * services.ConnectionRTTTotalSumSeconds();
      if (data.wallManager && data.wallManager->wall) data.wallManager->wall->ResetOffset();
    }
  } else {
    SetActive(data.otherBallPhysics, false);
  }
  // The goal references are copied from the striker, and the ball's centre is put one radius above
  // the shot position.
  if (Ball::BallPhysics* ball = data.otherBallPhysics.get(); ball && shots) {
    ball->goalPlane = shots->goalPlane;
    ball->goalArea = shots->goalArea;
    ball->SetPosition(shots->startPosition + Vector3::up() * ::Rerora::Rerora::kBallRadius);
    if (data.otherBallBonus) data.otherBallBonus->ResetBonusParticles();
    const float scale = penalty ? 1.2f : 1.1f;
    ball->transform()->SetLocalScale(Vector3{scale, scale, scale});
  }
  // Both values restart for each turn: the flag lets PresentOpponentStriker act once more, and the
  // time is the base for the thinking and ball-showing delays.
  startedThinking = false;
  startThinkTime = time;

  if (!bot) return;
  if (IsKeeperMiniGame(data)) {
    // Red and blue play needs a second ball at index 1; without it the turn goes on with a single
    // ball.
    if (data.miniGameData.redBlueConfig.useRedBlue && data.otherPlayerBalls.size() > 1 && data.otherPlayerBalls[1] &&
        shots) {
      Ball::BallPhysics& second = *data.otherPlayerBalls[1];
      second.UndoShot();
      shots->StartRoutine(shots->ShowRedBlueIndicator());
      second.SetPosition(shots->startPosition + Vector3::up() * ::Rerora::Rerora::kBallRadius);
      for (Ball::BallPhysics* b : {data.otherBallPhysics.get(), &second})
        if (b)
          if (auto* graphics = b->GetComponent<Ball::BallGraphics>()) graphics->ResetMaterial();
      // Overrides the 1.1 scale given to the first ball above.
      if (data.otherBallPhysics) data.otherBallPhysics->transform()->SetLocalScale(Vector3{1.15f, 1.15f, 1.15f});
      SetActive(data.otherBallPhysics, false);
      // The second ball stays hidden during the thinking; OnOtherPlayerShootEnter switches it on
      // when it is fired.
      second.gameObject()->SetActive(false);
      SetActive(data.otherBallPhysics, true);
    }
    // The local keeper cannot act while the bot is thinking. OnOtherPlayerShootEnter enables the
    // inputs again.
    if (data.goalkeeperInputs) data.goalkeeperInputs->DisableInputs();
  }
  // Paired with OnEndThink, which OnOtherPlayerThinkExit calls on leaving the state.
  if (data.otherPlayerAI) data.otherPlayerAI->OnBeginThink(data);
}

// Called every frame but acts once per turn, and only in Targets. It decides how the striker gets
// to the next shot position: placed there directly, walked back, or sent out of view.
void GameplayManager::PresentOpponentStriker(StateData& data, float time, bool bot) {
  if (data.gameType != GameType::Targets || startedThinking) return;
  if (time - startThinkTime <= (bot ? 0.05f : 0.2f)) return;
  // Set before the early returns, so a turn that needs no animation is not examined again each
  // frame.
  startedThinking = true;
  Player::PlayerShots* shots = data.otherPlayerShots.get();
  if (!shots) return;
  if (engine::Animator* animator = shots->ModelAnimator()) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // A striker already idling has no previous shot to return from.
    if (info.IsName("Idle") || info.IsName("Idle_Reversed")) return;
  }
  engine::Camera* cam = data.cameraManager ? data.cameraManager->GetComponent<engine::Camera>() : nullptr;
  bool visible = false;
  if (shots->striker && cam)
    if (auto* renderer = shots->striker->GetComponentInChildren<engine::Renderer>())
      visible = ::Rerora::Rerora::IsVisibleFrom(*renderer, *cam);
  const bool moved = !shots->startPosition.ExactlyEquals(shots->prevStartPosition);
  // A striker the camera cannot see can be placed without the jump being noticed. With a wall in
  // play, a changed position is also taken at once, seen or not.
  if ((!visible && data.useStriker) || (data.useWall && moved)) {
    shots->PlaceStriker(false, data, true);
    SetActive(data.otherBallPhysics, true);
    return;
  }
  const bool reversed = Services().ShotPosPreference() == 1;
  // Same position as before: he only needs to return to his run-up.
  if (!moved) {
    CrossFadeStriker(*shots, reversed ? "Shot_Return_Reversed" : "Shot_Return");
    return;
  }
  if (cam) {
    // Viewport coordinates run from 0 to 1 across the screen, and z is positive in front of the
    // camera. If the new position is in view, the exit animation is not played.
    const Vector3 v = cam->WorldToViewportPoint(shots->startPosition);
    if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) return;
  }
  CrossFadeStriker(*shots, reversed ? "Shot_GoOutRight_Reversed" : "Shot_GoOutRight");
  // Gives the exit animation a second before the move. The shot's enter step cancels the move if
  // it is still pending. For a bot no move is scheduled here.
  if (!bot) MoveOpponentAfter(1.0f);
}

void GameplayManager::OnOtherPlayerThinkEnter(StateData* data, float time) {
  EnterOpponentStrikerTurn(*data, time, true);
}

void GameplayManager::OnOtherPlayerThinkExec(StateData* d, float time) {
  StateData& data = *d;
  MatchServices& services = Services();
  // The bot neither thinks nor shoots while the countdown runs or the match clock is stopped.
  if (services.IngameCountdownRunning() || !data.matchTime.IsRunning()) return;
  if (data.gameType == GameType::Targets && services.ServerConnectionExists() && !services.CanAiShotForExtraTime())
    return;
  PresentOpponentStriker(data, time, true);
  Player::PlayerAI* bot = data.otherPlayerAI.get();
  if (!bot) return;
  const bool penalty = data.gameType == GameType::PenaltyKicks;
  // Short-circuit order matters: OnThink is not called until 0.05 has passed, except in penalties,
  // where it is asked from the first frame.
  const bool asked = (time - startThinkTime > 0.05f || penalty) && bot->OnThink(data);
  // forceShoot gets a shot out even when the bot was not asked or declined; it is cleared below so
  // that it counts for one shot.
  if (!asked && !bot->forceShoot) return;
  bot->forceShoot = false;
  otherPlayerFsm.SetState(OtherState::Shoot);
  if (penalty) services.ChangeAppState(AppState::Ingame_FreeKicks_Goalkeeper, "GoalkeeperPrepare");
}

void GameplayManager::OnOtherPlayerThinkExit(StateData* data, float /*time*/) {
  if (data->otherPlayerAI) data->otherPlayerAI->OnEndThink(*data);
}

void GameplayManager::OnOtherPlayerWaitShotDataEnter(StateData* data, float time) {
  EnterOpponentStrikerTurn(*data, time, false);
}

void GameplayManager::OnOtherPlayerWaitShotDataExec(StateData* data, float time) {
  PresentOpponentStriker(*data, time, false);
  // By this time the ball is shown whatever the striker's animation is doing, so it is there to be
  // kicked.
  if (time - startThinkTime > 0.9f) SetActive(data->otherBallPhysics, true);
  if (cachedShootTaken) {
    // A copy is required: OnOpponentShot resets cachedShootTaken and then keeps reading the shot
    // it was given.
    const protocol::shot_taken shot = *cachedShootTaken;
    OnOpponentShot(shot);
  }
}

// ---------------------------------------------------------------------------
// The opponent's shot in flight.

void GameplayManager::OnOtherPlayerShootEnter(StateData* d, float /*time*/) {
  StateData& data = *d;
  Player::PlayerShots* shots = data.otherPlayerShots.get();
  Ball::BallPhysics* ball = data.otherBallPhysics.get();
  if (!shots || !ball) {
    engine::Debug::LogError("GameplayManager: the opponent's shot needs its striker and ball");
    return;
  }
  const bool penalty = data.gameType == GameType::PenaltyKicks;
  const bool showStriker = penalty || data.useStriker;
  if (showStriker) shots->PlaceStriker(false, data, false);
  if (data.aiEnabled) shots->ComputeHeadDirectionBot(data);
  SetActive(data.otherBallPhysics, true);
  // Time until the foot meets the ball; with no striker shown it is 0 and the ball leaves at once.
  // The balls receive it negated, while the colour change and the keeper receive it as it is, so
  // all of them work from the same contact moment.
  const float kickDelay = showStriker ? shots->PlayShot(data, 0, data.opponentShotTimeOffset) : 0.0f;
  // A move still pending from PresentOpponentStriker would otherwise shift the striker during his
  // shot.
  if (moveOpponent.valid()) {
    StopRoutine(moveOpponent);
    moveOpponent = {};
  }
  const Player::PlayerShots::ShotData shot = shots->lastShot;
  if (data.otherBallBonus) data.otherBallBonus->UpdateParams();
  // The catch-up multiplier belongs to received shots; a bot's shot is flown at 1.
  ball->Shot(shot, data.aiEnabled ? 1.0f : data.opponentShotTimeMultiplier, -kickDelay, true, false, false);

  if (IsKeeperMiniGame(data) && data.aiEnabled && data.miniGameData.redBlueConfig.useRedBlue &&
      data.otherPlayerBalls.size() > 1 && data.otherPlayerBalls[1]) {
    // The other colour flies the mirror image.
    Ball::BallPhysics& second = *data.otherPlayerBalls[1];
    second.gameObject()->SetActive(true);
    Player::PlayerShots::ShotData mirror = shot;
    // Reflects across x = 0: a target at x = 2 goes to x = -2. The lateral force must change sign
    // too, or the second ball would curve the wrong way for its target.
    mirror.target.x = -mirror.target.x;
    mirror.finalTarget.x = -mirror.finalTarget.x;
    mirror.lateralForce = -mirror.lateralForce;
    second.Shot(mirror, 1, -kickDelay, true, false, false);
    // The colours show once the foot meets the balls.
    const bool firstRed = shots->redBlueColor == 1;
    if (auto* graphics = ball->GetComponent<Ball::BallGraphics>()) graphics->SetRedAndBlueBallWithDelay(firstRed, kickDelay);
    if (auto* graphics = second.GetComponent<Ball::BallGraphics>())
      graphics->SetRedAndBlueBallWithDelay(!firstRed, kickDelay);
  }

  // Targets stops here: the camera, the local keeper and his inputs are left as they are.
  if (data.gameType == GameType::Targets) return;
  if (data.gameType == GameType::MiniGame && !IsKeeperMiniGame(data)) {
    if (data.cameraManager) data.cameraManager->SetState(Cameras::CamStates::GoalkeeperBallFollow);
    return;
  }
  MatchServices& services = Services();
  if (data.goalkeeper) data.goalkeeper->OnShot(data, shot, *ball, kickDelay);
  // Re-arms ShowOpponentShotNotice for this shot.
  freeKicksNoticeSent = false;
  const bool timedOut = services.ServerConnectionExists() && services.IsTurnTimeOut();
  // If the turn has timed out on a live server connection, the keeper's inputs stay as they were;
  // mini-games ignore the timeout.
  if (data.goalkeeperInputs && !(timedOut && data.gameType != GameType::MiniGame))
    data.goalkeeperInputs->EnableInputs();
  if (data.cameraManager) data.cameraManager->SetState(Cameras::CamStates::GoalkeeperBallFollow);
}

// Polled each frame of the flight until the outcome is known, then announces it once.
// freeKicksNoticeSent is the latch, and each path that announces a result sets it.
void GameplayManager::ShowOpponentShotNotice(StateData& data) {
  if (freeKicksNoticeSent) return;
  if (data.gameType != GameType::PenaltyKicks && !IsKeeperMiniGame(data)) return;
  MatchServices& services = Services();
  Ball::BallPhysics& ball = *data.otherBallPhysics;
  const Player::PlayerShots::ShotData& shot = data.otherPlayerShots->lastShot;
  if (ball.normalizedShotTime() > 1 || ball.gkCollided || ball.wallCollided) ToggleTouchSpeed(true, false);

  const char* key = nullptr;
  // Order decides the result: the keeper's touch counts first, then the wall, and the goal flag is
  // read only when neither was hit.
  if (ball.gkCollided) {
    services.OnMatchShotSaved(1, shot.strength);
    key = "ingame_saved";
  } else if (ball.wallCollided) {
    key = "ingame_wall";
  } else {
    // Distance on either side of the goal line, with z = 0 standing in when there is no goal
    // centre. At 0.16 from the line and a normalised time of 1.16 the result is announced; at 1.10
    // it waits for a later frame.
    const float fromGoalLine = std::fabs(ball.GetPosition().z - (data.goalCenter ? data.goalCenter->position().z : 0));
    if (!(fromGoalLine > kNoticeGoalLineDistance && static_cast<double>(ball.normalizedShotTime()) > kNoticeFlightTime))
      return;
    if (ball.isGoal) {
      // Counted once, with the notice, not every frame of the flight.
      if (IsKeeperMiniGame(data)) services.UpdateShotCountGfx(-1);
      services.OnKicksGoal(0, shot.strength);
      services.ShowGoalNotice(true);
      if (data.gameType != GameType::MiniGame) services.PlayExultSoundBad();
      services.OnPenaltyShotGoal(false);
      freeKicksNoticeSent = true;
      HandleAfterShotCrowd(data);
      return;
    }
    services.OnKicksMiss(0, shot);
    key = "ingame_out";
  }
  // Shared end for saves, wall hits and misses; the goal branch has returned by now, so the
  // displayed count drops once per shot.
  if (IsKeeperMiniGame(data)) services.UpdateShotCountGfx(-1);
  services.ShowGeneralNotice(key, 1, 1);
  services.OnPenaltyShotMiss(false);
  freeKicksNoticeSent = true;
  HandleAfterShotCrowd(data);
}

void GameplayManager::OnOtherPlayerShootExec(StateData* d, float /*time*/) {
  StateData& data = *d;
  if (!data.otherBallPhysics || !data.otherPlayerShots) return;
  // Runs before the physics test, so a result that becomes known on the ball's last frame can
  // still be announced.
  ShowOpponentShotNotice(data);
  if (data.otherBallPhysics->physicsEnabled) return;
  EndOfOpponentShot(data);
}

void GameplayManager::EndOfOpponentShot(StateData& data) {
  MatchServices& services = Services();
  Ball::BallPhysics& ball = *data.otherBallPhysics;
  switch (data.gameType) {
    case GameType::PenaltyKicks:
      // The ball may stop before the keeper's dive is over; this is tried again each frame until
      // the dive has ended.
      if (!data.plungeEnded) return;
      if (data.isPractice) {
        SwitchToStriker(true);
        SatisfyCheatMode();
      } else {
        otherPlayerFsm.SetState(OtherState::WaitEndTurnStriker);
        playerFsm.SetState(State::WaitEndTurnGoalkeeper);
      }
      return;
    case GameType::Targets: {
      // Without a wall the opponent changes position only after hitting the target; with a wall he
      // changes after every shot.
      if (ball.hasHitTarget || data.useWall) {
        Player::PlayerInputs* inputs = data.playerInputs.get();
        // The local striker moves along only if he owes a move and is idle: ball not flying,
        // inputs enabled, no finger down. This keeps the position from changing under a shot being
        // aimed or flown.
        if (data.useWall && data.ballPhysics && !data.ballPhysics->physicsEnabled && inputs &&
            inputs->inputsEnabled && !inputs->isTouching && data.playerShots && data.playerShots->NeedToMove > 0) {
          data.ballPhysics->UndoShot();
          data.playerShots->MoveToNextPosition(data, true);
          playerFsm.SetState(State::PrepareShot);
        }
        data.otherPlayerShots->MoveToNextPosition(data, true);
      }
      otherPlayerFsm.SetState(data.aiEnabled ? OtherState::Think : OtherState::WaitShotData);
      return;
    }
    case GameType::MiniGame: {
      const float t = ball.shotTime();
      // The fader test keeps the fade from being started again on each following frame.
      if (t > ball.shotDuration() + kMiniGameFadeOut && !services.IsFaderShown()) services.FadeToBlack(kFadeTime);
      if (!(t > ball.shotDuration() + kMiniGameNextShot)) return;
      services.FadeToTransparent(kFadeTime);
      data.otherPlayerShots->MoveToNextPosition(data, false);
      // Dives left from the last shot are dropped and the dive is marked finished, so the next
      // round starts with nothing pending.
      data.ResetPlungeQueue();
      data.plungeEnded = true;
      otherPlayerFsm.SetState(OtherState::Think);
      services.ChangeAppState(AppState::Ingame_Minigame_Goalkeeper, "GoalkeeperWait");
      playerFsm.SetState(State::GoalkeeperPrepare);
      if (IsKeeperMiniGame(data)) services.UpdateShotCount(-1);
      return;
    }
  }
}

void GameplayManager::OnOtherPlayerShootExit(StateData* data, float /*time*/) {
  if (data->gameType == GameType::PenaltyKicks && data->cameraManager)
    data->cameraManager->SetState(Cameras::CamStates::None);
  // Puts the ball back on leaving the state, whichever way the shot ended.
  if (data->otherBallPhysics) data->otherBallPhysics->UndoShot();
}

// ---------------------------------------------------------------------------
// The opponent keeper.

void GameplayManager::OnOtherGoalkeeperThinkEnter(StateData* data, float /*time*/) {
  // No dive is running yet, so anything waiting for the dive to end is not held up.
  data->plungeEnded = true;
  if (data->otherGoalkeeper) SetActive(data->otherGoalkeeper->GKGraphics.get(), true);
  if (data->goalkeeper) SetActive(data->goalkeeper->GKGraphics.get(), false);
}

void GameplayManager::OnOtherGoalkeeperThinkExec(StateData* data, float /*time*/) {
  // The bot's counterpart of WaitGoalkeeperData: here the AI picks the moment, there the queued
  // dive's timing does.
  if (data->otherGoalkeeperAI && data->otherGoalkeeperAI->ShouldPlunge(*data))
    otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
}

void GameplayManager::OnOtherWaitGoalkeeperDataEnter(StateData* data, float /*time*/) {
  if (data->otherGoalkeeper) SetActive(data->otherGoalkeeper->GKGraphics.get(), true);
  if (data->goalkeeper) SetActive(data->goalkeeper->GKGraphics.get(), false);
}

void GameplayManager::OnOtherWaitGoalkeeperDataFixedExec(StateData* data, float /*time*/) {
  // A due dive is held until the local ball is actually flying.
  if (data->ballPhysics && data->ballPhysics->physicsEnabled && data->ShouldDequeuePlunge(GetMatchTime()))
    otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
}

// An automatic dive starts no keeper movement here. Otherwise the bot computes its dive, or the
// next received one is taken from the queue; an empty queue starts nothing.
void GameplayManager::OnOtherGoalkeeperPlungeEnter(StateData* d, float /*time*/) {
  StateData& data = *d;
  data.opponentPlungeIsAuto = data.nextPlungeIsAuto;
  data.plungeEnded = false;
  if (!data.opponentPlungeIsAuto && data.otherGoalkeeper) {
    if (data.aiEnabled) {
      data.otherGoalkeeper->PlungeAi(data);
    } else if (const auto dive = data.DequeuePlunge()) {
      data.otherGoalkeeper->PlungeMP(data, dive->animationId, dive->hitboxId, dive->deltaMovement, dive->speed,
                                     dive->mirrored, dive->ballSaved, dive->target);
    }
  }
  // Cleared after being copied above, so the mark covers one dive and the next entry plays a real
  // one.
  data.nextPlungeIsAuto = false;
}

void GameplayManager::OnOtherGoalkeeperPlungeFixedExec(StateData* d, float /*time*/) {
  StateData& data = *d;
  // A received dive that comes due takes over from an automatic one. Entering the state again
  // finds nextPlungeIsAuto false, so that entry takes the dive from the queue.
  if (data.opponentPlungeIsAuto && data.ShouldDequeuePlunge(GetMatchTime())) {
    otherPlayerFsm.SetState(OtherState::GoalkeeperPlunge);
    return;
  }
  // plungeEnded is what EndOfOpponentShot waits for in penalties; once set, the dive is no longer
  // checked.
  if (!data.plungeEnded && data.otherGoalkeeper && data.ballPhysics &&
      data.otherGoalkeeper->CheckPlunge(*data.ballPhysics))
    data.plungeEnded = true;
}

void GameplayManager::OnOtherGoalkeeperPlungeExit(StateData* data, float /*time*/) {
  if (data->aiEnabled && data->otherGoalkeeperAI) data->otherGoalkeeperAI->EndPlunge(*data);
}

// ---------------------------------------------------------------------------
// Roles.

void GameplayManager::SwitchToStriker(bool newPos) {
  MatchServices& services = Services();
  StateData& data = *stateData_;
  UseReplay = IsReplay = false;
  // Drops the offset that tied the clock to the opponent's shot, so the local turn runs on the
  // unshifted match clock.
  data.matchTimeOffset = 0;
  if (newPos) {
    if (data.playerShots) data.playerShots->MoveToNextPosition(data, false);
    if (data.otherPlayerShots) data.otherPlayerShots->MoveToNextPosition(data, false);
  }
  services.SetFeintToggleOnChangeTurn(true);
  services.ChangeAppState(AppState::Ingame_FreeKicks_Striker, "PrepareShot");
  playerFsm.SetState(State::PrepareShot);
  if (data.aiEnabled) {
    otherPlayerFsm.SetState(OtherState::GoalkeeperThink);
  } else {
    data.plungeEnded = true;
    // The queue is emptied before WaitGoalkeeperData is entered; a dive left from an earlier turn
    // could otherwise be played against the new shot.
    data.ResetPlungeQueue();
    otherPlayerFsm.SetState(OtherState::WaitGoalkeeperData);
  }
  SetActive(net.get(), true);
  if (data.useWall && services.BotEnabled() && data.wallManager) data.wallManager->ShowWallInGoalKeeper();
}

}  // namespace Rerora
