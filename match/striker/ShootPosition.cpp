/*
 * Places strikers around a shoot spot and works out where each one stands. PlacePlayer picks the
 * offsets, marks the striker's bit in flags and stores the local player's id; GetPosition then
 * turns those offsets into a world position and uses the stored id to decide whether the markers
 * move. Placement therefore has to come before the position query whenever the local id may have
 * changed.
 */
#include "match/striker/ShootPosition.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/striker/PlayerShots.h"

ENGINE_REGISTER_TYPE(Rerora::Stage::ShootPosition, engine::Component);

namespace Rerora::Stage {

using engine::Vector3;
using Distance = Player::PlayerShots::Distance;

void ShootPosition::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("index", index);
  v.Field("canMovePenaltyPoint", canMovePenaltyPoint);
  v.Field("grass", grass);
  v.Field("prev", prev);
  v.Field("next", next);
}

void ShootPosition::Awake() {
  flags = 0;
  FindPenaltyPoint();
  if (grass) grass->SetActive(false);
}

void ShootPosition::FindPenaltyPoint() { penaltyPoint = engine::GameObject::FindWithTag("PenaltyPoint"); }

void ShootPosition::PlacePlayer(GameplayManagerStateData& data, int32_t id, float& offsetAngle,
                                float& offsetDistance) {
  if (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::Crossbar)
    GameplayManager::Services().CrossbarOnStep();
  // Without local shots the id from the previous placement stays in force, initially 0.
  if (data.playerShots) localPlayerId_ = data.playerShots->playerId;
  offsetAngle = 0;
  offsetDistance = 0;
  if (id != localPlayerId_) {
    const Player::PlayerShots* striker = data.otherPlayerShots.get();
    const Distance d = striker ? striker->currDistance : Distance::Near;
    // Degrees about the goal centre. The sideways shift grows with the distance to the goal, so
    // farther spots use smaller angles; Mid with a wall gives 2.24 - 0.5 = 1.74. A missing
    // opponent counts as Near.
    float angle = 2.8f;
    if (d == Distance::Mid) angle = 2.24f;
    if (d == Distance::Far) angle = 1.88f;
    if (data.useWall) angle -= 0.5f;
    const bool race = data.gameType == GameType::Targets ||
                      (data.gameType == GameType::MiniGame && data.miniGameType == MiniGameType::TargetShoting);
    if (race) {
      // The opponent stands on the kicking side's far side.
      offsetAngle = GameplayManager::Services().ShotPosPreference() == 1 ? angle : -angle;
      offsetDistance = -0.2f;
    }
  }
  // Ids 0 to 30 fit below the sign bit of the 32-bit mask. Any other id still gets its offsets but
  // leaves no mark, so HasPlayer reports false for it.
  if (id >= 0 && id < 31) flags |= 1 << id;
}

void ShootPosition::RemovePlayer(int32_t id) {
  if (id >= 0 && id < 31) flags &= ~(1 << id);
}

bool ShootPosition::HasPlayer(int32_t id) const { return id >= 0 && id < 31 && (flags & (1 << id)) != 0; }

Vector3 ShootPosition::GetPosition(const engine::Transform& goalCenter, float offsetAngle, int32_t playerId,
                                   float offsetDistance) {
  const Vector3 g = goalCenter.position();
  const Vector3 rel = transform()->position() - g;
  const float r = offsetAngle * engine::Mathf::Deg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  // A positive angle turns +z towards +x and keeps the height: at 90 degrees (2, 0, 20) becomes
  // (20, 0, -2).
  const Vector3 turned{rel.x * c + rel.z * s, rel.y, -rel.x * s + rel.z * c};
  const Vector3 result = g + turned + transform()->forward() * offsetDistance;
  if (playerId == localPlayerId_) {
    // Retries the lookup in case Awake found no marker; the next check covers a second failure.
    if (!penaltyPoint) FindPenaltyPoint();
    if (canMovePenaltyPoint && penaltyPoint) {
      engine::Transform* t = penaltyPoint->transform();
      t->SetPosition(Vector3{result.x, t->position().y, result.z});
    }
    if (grass) {
      engine::Transform* t = grass->transform();
      t->SetPosition(Vector3{result.x, t->position().y, result.z});
    }
  }
  return result;
}

}  // namespace Rerora::Stage
