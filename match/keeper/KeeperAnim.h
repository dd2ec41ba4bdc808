#pragma once
// The frame model of one dive: for animation frames, the hit boxes on the
// keeper's bone colliders. Matched to its GoalkeeperAnimation by clip name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/keeper/GoalkeeperAnimation.h"

namespace Rerora::Goalkeeper {

class HitBox {
 public:
  // Size of the hit box; sets its reach.
  float scale = 0.1f;
  // Position in the keeper's own frame at this frame.
  engine::Vector3 offset{};
  engine::Vector2 boneOffset{};
  // The bone collider the hit box belongs to.
  int32_t colliderHash = 0;
};

class Frame {
 public:
  // Animation frame, 60 per second.
  int32_t index = 0;
  bool isMain = false;
  // Absent on a frame created on demand and never filled.
  std::optional<std::vector<HitBox>> hitBoxes;
};

class KeeperAnim {
 public:
  std::string clipName;
  bool canBeMirrored = false;
  engine::Vector2 maxPositiveMovement{};
  // Negative values.
  engine::Vector2 minNegativeMovment{};
  float minSpeed = 1;
  float maxSpeed = 1;
  engine::Vector3 extraForce{};
  UseBounceForce useBounceForce;
  bool displaceToCenter = false;
  std::vector<Frame> frames;

  int32_t nameHash = 0;
  int32_t nameHashMirrored = 0;
  float duration = -1;

  // The first frame with this index with at least one hit box, or null.
  const Frame* FindFrame(int32_t index) const;
};

}  // namespace Rerora::Goalkeeper
