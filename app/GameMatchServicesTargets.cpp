// The match controller's services of the targets and the defensive wall:
// the ball's hit tests, the shot's aim assist and the wall's motion reach the
// managers of the match scene.

#include "app/GameMatchServices.h"

#include <algorithm>

#include "engine/Transform.h"
#include "match/wall/WallManager.h"
#include "minigames/AnimatedTargetBase.h"
#include "minigames/Bullseye.h"
#include "minigames/TargetsManager.h"
#include "net/ServerConnection.h"

namespace freekick::app {

using Rerora::Targets::TargetsManager;

// True comes only from the targets manager, which also receives hit to fill in. Without a manager
// the answer is false and hit keeps what the caller put there, so read it only after true.
bool GameMatchServices::OnTargetTrigger(TargetTrigger kind, int32_t playerId, engine::Collider* other,
                                        engine::Vector3 point, engine::Vector3 velocity,
                                        Rerora::Targets::TargetHit& hit) {
  TargetsManager* targets = TargetsManager::Get();
  if (targets == nullptr) return false;
  // Both bullseye kinds share one manager call and differ only in the class named by typeid; the
  // angle target has a call of its own. A new kind needs its own case, or it ends at the false
  // below.
  switch (kind) {
    case TargetTrigger::Bullseye:
      return targets->OnTargetTrigger(playerId, other, point, velocity, hit, typeid(Rerora::Targets::Bullseye));
    case TargetTrigger::AnimatedBullseye:
      return targets->OnTargetTrigger(playerId, other, point, velocity, hit,
                                      typeid(Rerora::Targets::AnimatedBullseye));
    case TargetTrigger::Angle:
      return targets->OnAngleTargetTrigger(playerId, other, point, velocity, hit);
  }
  return false;
}

// Both ends of the ball's step are passed on, so the test can cover the path between them and not
// just the point reached.
bool GameMatchServices::TargetsSphereCast(int32_t playerId, engine::Vector3 prev, engine::Vector3 curr,
                                          engine::Vector3 velocity, Rerora::Targets::TargetHit& hit) {
  TargetsManager* targets = TargetsManager::Get();
  return targets != nullptr && targets->SphereCast(playerId, prev, curr, velocity, hit);
}

void GameMatchServices::SetTargetsLastHit(int32_t id, const Rerora::Targets::TargetHit& hit) {
  if (TargetsManager* targets = TargetsManager::Get()) {
    // The id and the hit data are written together so that they describe the same hit.
    targets->lastTargetHit = id;
    targets->lastTargetHitData = hit;
  }
}

engine::Vector3 GameMatchServices::TargetsAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) {
  const TargetsManager* targets = TargetsManager::Get();
  // Without a manager the offset is zero, which leaves the shot's target where it was.
  return targets != nullptr ? targets->GetAutoAimOffset(finalTarget, accuracy, endTime) : engine::Vector3{};
}

bool GameMatchServices::FirstActiveTargetPosition(engine::Vector3& position) {
  const TargetsManager* targets = TargetsManager::Get();
  if (targets == nullptr) return false;
  const std::vector<Rerora::Targets::TargetBase*> active = targets->GetActiveTargets();
  // Calling front on an empty vector is undefined, so this test must come first. The position is
  // written only when true is returned, and it is that of the first target in the list, with no
  // search for the nearest.
  if (active.empty()) return false;
  position = active.front()->transform()->position();
  return true;
}

void GameMatchServices::TargetsOnPlayerPositionChanged() {
  if (TargetsManager* targets = TargetsManager::Get()) targets->OnPlayerPositionChanged();
}

void GameMatchServices::ShowWallAtBlock(int32_t blockPosition) {
  Rerora::WallManager* walls = Rerora::WallManager::Get();
  if (walls == nullptr) return;
  Rerora::Wall::WallData record;
  // Clamped before the cast so the position stays within 0 to 2: a block of 5 becomes 2 and -1
  // becomes 0. The record's other fields keep their defaults.
  record.position = static_cast<Rerora::Wall::WallPosition>(std::clamp(blockPosition, 0, 2));
  walls->ShowWall(record);
}

void GameMatchServices::ShowWallForBotMpMatch() {
  if (Rerora::WallManager* walls = Rerora::WallManager::Get()) walls->ShowWallForBotMpMatch();
}

void GameMatchServices::SetupServerWalls() {
  // These walls are set up by the connection, not the wall manager used above, so without a
  // connection nothing happens.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetupWalls();
}

bool GameMatchServices::FutureWallWorldPosition(float time, engine::Vector3& position) {
  const Rerora::WallManager* walls = Rerora::WallManager::Get();
  // The manager is tested first, so without one the answer is false and position is left
  // untouched.
  return walls != nullptr && walls->FutureWallWorldPosition(time, position);
}

}  // namespace freekick::app
