// The match controller's calls into the career's crossbar and box take-down
// challenges and the lucky shot, which live on the match scene's objects.

#include "app/GameMatchServices.h"
#include "engine/Debug.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/UILuckyShotIngame.h"
#include "minigames/challenges/CrossbarChallengeManager.h"

namespace freekick::app {

namespace {

// Looked up on each call and not cached, because the challenge managers belong to the match scene
// and may be absent. Callers must test the result for null.
Rerora::CrossbarChallengeManager* Crossbar() { return Rerora::CrossbarChallengeManager::Get(); }
Rerora::BoxTakedownChallengeManager* Boxes() { return Rerora::BoxTakedownChallengeManager::Get(); }
// The lucky shot while its challenge runs.
LuckyShotManager* Lucky() {
  // Folding the running test into the lookup lets callers check for null alone. As soon as
  // ChallengeOnGoing drops, reads through this helper give neutral values and writes are
  // discarded, even though the manager still exists.
  LuckyShotManager* lucky = LuckyShotManager::Get();
  return lucky != nullptr && lucky->ChallengeOnGoing ? lucky : nullptr;
}

}  // namespace

void GameMatchServices::ConfigureCrossbarChallenge(float activePortion, float variance, float reductionStep,
                                                   float minValue, float speed, float speedIncrementStep,
                                                   float maxSpeed, float maxMovement) {
  Rerora::CrossbarChallengeManager* crossbar = Crossbar();
  // A missing manager is logged here because a challenge was asked for that the scene cannot run.
  // The calls made during play skip it silently instead.
  if (crossbar == nullptr) {
    engine::Debug::LogError("[Crossbar] the match scene has no crossbar challenge");
    return;
  }
  // The parameters are eight floats in a row, so two swapped arguments would still compile. Check
  // a caller's order against these assignments.
  Rerora::CrossbarChallengeConfig config;
  config.crossbarActivePortion = activePortion;
  config.crossbarActivePortionVariance = variance;
  config.crossbarActivePortionReductionStep = reductionStep;
  config.crossbarActivePortionMinValue = minValue;
  config.activePortionSpeed = speed;
  config.activePortionSpeedIncrementStep = speedIncrementStep;
  config.activePortionMaxSpeed = maxSpeed;
  config.activePortionMaxMovement = maxMovement;
  crossbar->Configure(config);
}

void GameMatchServices::StartCrossbarChallenge() {
  if (Rerora::CrossbarChallengeManager* crossbar = Crossbar()) crossbar->StartChallenge();
}

void GameMatchServices::ConfigureBoxTakedownChallenge(const Rerora::MiniGameData& data) {
  Rerora::BoxTakedownChallengeManager* boxes = Boxes();
  if (boxes == nullptr) {
    engine::Debug::LogError("[BoxTakedown] the match scene has no box take-down challenge");
    return;
  }
  boxes->Configure(data);
}

void GameMatchServices::StartBoxTakedownChallenge() {
  if (Rerora::BoxTakedownChallengeManager* boxes = Boxes()) boxes->StartChallenge();
}

// Each challenge is tested on its own and ended only if it reports that it is running, so the
// caller need not know which one was played. The lucky shot is not ended here.
void GameMatchServices::EndRunningChallenges() {
  if (Rerora::CrossbarChallengeManager* crossbar = Crossbar(); crossbar != nullptr && crossbar->ChallengeOngoing())
    crossbar->EndChallenge();
  if (Rerora::BoxTakedownChallengeManager* boxes = Boxes(); boxes != nullptr && boxes->ChallengeOngoing())
    boxes->EndChallenge();
}

engine::Vector3 GameMatchServices::CrossbarAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) {
  const Rerora::CrossbarChallengeManager* crossbar = Crossbar();
  // Without a crossbar manager the offset is zero, which leaves the aim as it was.
  return crossbar != nullptr ? crossbar->GetAutoAimOffset(finalTarget, accuracy, endTime) : engine::Vector3{};
}

// Both times are passed by reference for the manager to adjust. Without a crossbar they stay
// untouched, so the caller must give them valid values beforehand.
void GameMatchServices::InfluenceMinAndMaxFlyingTimeForThisChallenge(float& flyingTimeMin, float& flyingTimeMax) {
  if (const Rerora::CrossbarChallengeManager* crossbar = Crossbar())
    crossbar->InfluenceMinAndMaxFlyingTimeForThisChallenge(flyingTimeMin, flyingTimeMax);
}

bool GameMatchServices::CrossbarEvaluateHit(engine::Vector3 ballPosition, engine::Vector3 point, engine::Vector3 normal,
                                            engine::Vector3 velocity, engine::Collider* collider) {
  Rerora::CrossbarChallengeManager* crossbar = Crossbar();
  // False covers both a hit the manager turns down and a scene with no crossbar challenge.
  return crossbar != nullptr && crossbar->EvaluateHit(ballPosition, point, normal, velocity, collider);
}

// The crossbar's shot events reach the manager whenever it exists, whether or not its challenge is
// running. The box take-down events below are held back unless ChallengeOngoing is true.
void GameMatchServices::CrossbarFlyingTimeEnded() {
  if (Rerora::CrossbarChallengeManager* crossbar = Crossbar()) crossbar->OnFlyingTimeEnded();
}

void GameMatchServices::CrossbarShotEnd() {
  if (Rerora::CrossbarChallengeManager* crossbar = Crossbar()) crossbar->OnShotEnd();
}

void GameMatchServices::CrossbarOnStep() {
  if (Rerora::CrossbarChallengeManager* crossbar = Crossbar()) crossbar->OnStep();
}

void GameMatchServices::BoxTakedownShotMiss() {
  if (Rerora::BoxTakedownChallengeManager* boxes = Boxes(); boxes != nullptr && boxes->ChallengeOngoing())
    boxes->OnShotMiss();
}

void GameMatchServices::BoxTakedownCheckSpawnCondition() {
  if (Rerora::BoxTakedownChallengeManager* boxes = Boxes(); boxes != nullptr && boxes->ChallengeOngoing())
    boxes->CheckSpawnCondition();
}

// The two records are written only when the result is true. On false they keep what the caller had
// in them, so the result must be checked before they are used.
bool GameMatchServices::LuckyShotRecords(Rerora::Player::PlayerShots::ShotData& withOffset,
                                         Rerora::Player::PlayerShots::ShotData& withoutOffset) {
  const LuckyShotManager* lucky = Lucky();
  if (lucky == nullptr) return false;
  withOffset = lucky->ShotWithOffset;
  // The names differ across this boundary: the manager's ShotWithForce goes out as the record
  // without offset. SetLuckyShotRecords fills the same field from its withForce argument, so the
  // two methods must keep the same pairing.
  withoutOffset = lucky->ShotWithForce;
  return true;
}

void GameMatchServices::SetLuckyShotVelocities(engine::Vector3 withOffset, engine::Vector3 withoutOffset) {
  if (LuckyShotManager* lucky = Lucky()) {
    lucky->SetInitialVelocityWithOffset(withOffset);
    lucky->SetInitialVelocityWithoutOffset(withoutOffset);
  }
}

void GameMatchServices::SetLuckyShotRecords(const Rerora::Player::PlayerShots::ShotData& withOffset,
                                            const Rerora::Player::PlayerShots::ShotData& withForce, bool isFastShot) {
  // Outside a running challenge all three values are dropped, and a later LuckyShotRecords returns
  // false instead of handing out old shots.
  if (LuckyShotManager* lucky = Lucky()) {
    lucky->ShotWithOffset = withOffset;
    lucky->ShotWithForce = withForce;
    lucky->isFastShot = isFastShot;
  }
}

// Outside the challenge the direction is a zero vector and the acceleration below is 0, so a
// caller that multiplies them gets no wind without a special case.
engine::Vector3 GameMatchServices::LuckyShotWindDir() {
  const LuckyShotManager* lucky = Lucky();
  return lucky != nullptr ? lucky->WindDir : engine::Vector3{};
}

float GameMatchServices::LuckyShotWindAcceleration() {
  const LuckyShotManager* lucky = Lucky();
  return lucky != nullptr ? lucky->WindAcceleration : 0.0f;
}

void GameMatchServices::LuckyShotClearShotOnGoing() {
  if (LuckyShotManager* lucky = Lucky()) lucky->ShotOnGoing = false;
}

void GameMatchServices::LuckyShotSetHitPole() {
  // The flag is only raised here, as HitGround is below. Neither call lowers it, so repeated
  // contacts during a shot leave it true.
  if (LuckyShotManager* lucky = Lucky()) lucky->HitPole = true;
}

void GameMatchServices::LuckyShotSetHitGround() {
  if (LuckyShotManager* lucky = Lucky()) lucky->HitGround = true;
}

bool GameMatchServices::LuckyShotAlreadyCollided() {
  const LuckyShotManager* lucky = Lucky();
  return lucky != nullptr && lucky->alreadyCollided;
}

// The manager hears of the shot's end only while its challenge flag is still set, so this call
// must come before the challenge is closed.
void GameMatchServices::LuckyShotEnded() {
  if (LuckyShotManager* lucky = Lucky()) lucky->OnShotEnded();
}

// The gauge shows only while the lucky shot runs.
void GameMatchServices::ShowLuckyShotTouchSpeed(const Rerora::Player::PlayerShots& shots) {
  const LuckyShotManager* lucky = Lucky();
  if (lucky == nullptr || !lucky->ChallengeOnGoing) return;
  // The page gets a pointer to the caller's object, not a copy, so that object must live as long
  // as the page uses it.
  if (UILuckyShotIngame* page = UILuckyShotIngame::Instance()) page->SetTouchSpeed(&shots, true);
}

// The reset passes a null pointer and false to the page. It has the same guard as the showing
// call, so it has to come while the challenge still runs; afterwards it does nothing and the page
// keeps its last state.
void GameMatchServices::ResetLuckyShotTouchSpeed() {
  const LuckyShotManager* lucky = Lucky();
  if (lucky == nullptr || !lucky->ChallengeOnGoing) return;
  if (UILuckyShotIngame* page = UILuckyShotIngame::Instance()) page->SetTouchSpeed(nullptr, false);
}

}  // namespace freekick::app
