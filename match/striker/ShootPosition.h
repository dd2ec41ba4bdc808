#pragma once
// A shoot spot of the stadium, linked into its group's ring. Records which
// strikers stand on it and carries the penalty-point marker and the grass
// patch along with the local striker.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Stage {

class ShootPosition : public engine::MonoBehaviour {
 public:
  int32_t index = -1;
  bool canMovePenaltyPoint = false;
  engine::Ref<engine::GameObject> grass;
  engine::Ref<ShootPosition> prev;
  engine::Ref<ShootPosition> next;
  // Bit playerId set while that player's striker stands here.
  int32_t flags = 0;
  engine::Ref<engine::GameObject> penaltyPoint;

  // Writes the striker's offsets from the spot: the opponent stands a little
  // to the side in the shooting race so the two strikers do not overlap.
  void PlacePlayer(GameplayManagerStateData& data, int32_t id, float& offsetAngle, float& offsetDistance);
  void RemovePlayer(int32_t id);
  bool HasPlayer(int32_t id) const;
  void ResetFlags() { flags = 0; }

  // The spot turned by offsetAngle degrees about up around the goal centre and
  // moved offsetDistance along the spot's forward axis. For the local striker
  // the penalty point and the grass follow.
  engine::Vector3 GetPosition(const engine::Transform& goalCenter, float offsetAngle, int32_t playerId,
                              float offsetDistance);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void FindPenaltyPoint();

  // The local striker's player id as of the last placement.
  int32_t localPlayerId_ = 0;
};

}  // namespace Rerora::Stage
