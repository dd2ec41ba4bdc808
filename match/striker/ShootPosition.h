#pragma once
// A shoot spot of the stadium, linked into its group's ring.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Rerora::Stage {

class ShootPosition : public engine::MonoBehaviour {
 public:
  int32_t index = -1;
  bool canMovePenaltyPoint = false;
  engine::Ref<ShootPosition> prev;
  engine::Ref<ShootPosition> next;
  // Bit playerId set while that player's striker stands here.
  int32_t flags = 0;

  void ResetFlags() { flags = 0; }

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora::Stage
