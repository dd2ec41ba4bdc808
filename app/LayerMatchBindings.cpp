/*
 * Lets the match reach chat, ball data, targets, challenges and the lucky shot. Two facts go
 * through hooks that BindLayerMatch sets; the rest are GameMatchServices methods that forward to a
 * manager if there is one. Start, update and quit use the targets manager held in the state data,
 * while wall blocks go to the static one. A missing manager makes an action do nothing and a query
 * return a fallback, which for the camera is true.
 */
#include "app/LayerMatchBindings.h"

#include "app/GameMatchServices.h"
#include "customization/BallsManager.h"
#include "engine/GameObject.h"
#include "match/chat/ChatManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/MatchOutcome.h"
#include "minigames/LuckyShotManager.h"
#include "minigames/TargetsManager.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/challenges/CrossbarChallengeManager.h"
#include "social/OtherUserDataStorage.h"

namespace freekick::app {

void BindLayerMatch(UnwiredList& /*waiting*/) {
  ChatManager::Hooks::opponentIsBot = [] { return OtherUserDataStorage::Instance().IsBot(); };
  MatchOutcome::ballRarity = [](int32_t ballId) -> std::optional<int32_t> {
    BallsManager* balls = BallsManager::Get();
    // No value is returned when the manager, the ball or its data row is missing, so an unknown
    // ball differs from one whose category is 0.
    if (balls == nullptr || balls->GetBall(ballId) == nullptr) return std::nullopt;
    const BallJsonData* row = balls->GetBallJsonData(ballId);
    if (row == nullptr) return std::nullopt;
    return static_cast<int32_t>(row->category);
  };
}

// ---- the targets of the match scene: the state data's own manager ----

engine::Ref<Rerora::Targets::TargetsManager> GameMatchServices::FindTargetsManager(engine::GameObject& controller,
                                                                                  engine::Transform* goalCenter) {
  auto* targets = controller.GetComponent<Rerora::Targets::TargetsManager>();
  // The goal centre is stored on the component before it is handed back; if the controller has no
  // such component, goalCenter is not kept.
  if (targets != nullptr) targets->goalCenter = goalCenter;
  return targets;
}

void GameMatchServices::TargetsOnStartGame(Rerora::GameplayManagerStateData& data) {
  if (data.targetsManager) data.targetsManager->OnStartGame(data);
}

void GameMatchServices::UpdateTargets(Rerora::GameplayManagerStateData& data) {
  if (data.targetsManager) data.targetsManager->UpdateTargets(data);
}

void GameMatchServices::TargetsOnQuitGame(Rerora::GameplayManagerStateData& data, bool cleanAll) {
  if (!data.targetsManager) return;
  // Clearing is optional and comes first; OnQuitGame follows with either value of cleanAll.
  if (cleanAll) data.targetsManager->cleanAllTarget();
  data.targetsManager->OnQuitGame();
}

// The wall answers to the scene's one targets' manager, as it always has.
void GameMatchServices::AddTargetsWallBlock(int32_t wallPosition) {
  if (Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get())
    targets->addWallBlock(wallPosition);
}

void GameMatchServices::RemoveTargetsWallBlock(int32_t wallPosition) {
  if (Rerora::Targets::TargetsManager* targets = Rerora::Targets::TargetsManager::Get())
    targets->removeWallBlock(wallPosition);
}

// ---- the challenges ----

bool GameMatchServices::CrossbarActiveCenter(engine::Vector3& position) {
  const Rerora::CrossbarChallengeManager* crossbar = Rerora::CrossbarChallengeManager::Instance();
  // On false the position is left as the caller passed it, so it is meaningful only after a true
  // result.
  if (crossbar == nullptr) return false;
  position = crossbar->GetActiveCenterWorldPosition();
  return true;
}

// A shot is reported only while the challenge is ongoing; the null test stands first because
// ChallengeOngoing is called on the pointer.
void GameMatchServices::CrossbarOnShotStart() {
  if (Rerora::CrossbarChallengeManager* crossbar = Rerora::CrossbarChallengeManager::Get();
      crossbar != nullptr && crossbar->ChallengeOngoing())
    crossbar->OnShotStart();
}

void GameMatchServices::BoxTakedownOnShotStart() {
  if (Rerora::BoxTakedownChallengeManager* boxes = Rerora::BoxTakedownChallengeManager::Get();
      boxes != nullptr && boxes->ChallengeOngoing())
    boxes->OnShotStart();
}

// ---- the lucky shot ----

void GameMatchServices::LuckyShotOnShotStart(engine::Vector3 start) {
  if (LuckyShotManager* lucky = LuckyShotManager::Instance()) lucky->OnShotStart(start);
}

std::optional<engine::Vector3> GameMatchServices::LuckyShotBentPosition(
    bool stopEffectEnable, engine::Vector3 gravity, float timestep, engine::Vector3& constAccel,
    engine::Vector3& velocity, float flyingTime, float shotTime, float shotDuration,
    const Rerora::Player::PlayerShots::ShotData& lastShot) {
  LuckyShotManager* lucky = LuckyShotManager::Get();
  // While HitGround or HitPole is set there is no bent position, and the same holds without a
  // manager. This early return also leaves constAccel and velocity untouched, both of which are
  // otherwise passed on by reference.
  if (lucky == nullptr || lucky->HitGround || lucky->HitPole) return std::nullopt;
  return lucky->GetNewPosition(stopEffectEnable, gravity, timestep, constAccel, velocity, flyingTime, shotTime,
                               shotDuration, lastShot);
}

void GameMatchServices::LuckyShotOnBallMoved(Rerora::Ball::BallPhysics& ball, float frameTime) {
  if (LuckyShotManager* lucky = LuckyShotManager::Get()) lucky->OnBallMoved(ball, frameTime);
}

bool GameMatchServices::LuckyShotShotOnGoing() {
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  return lucky != nullptr && lucky->ShotOnGoing;
}

bool GameMatchServices::LuckyShotCameraRotation(engine::Transform* camera) {
  LuckyShotManager* lucky = LuckyShotManager::Instance();
  // Without a manager the answer is true, the reverse of LuckyShotShotOnGoing; otherwise
  // GetCameraRotation decides.
  return lucky == nullptr || lucky->GetCameraRotation(camera);
}

}  // namespace freekick::app
