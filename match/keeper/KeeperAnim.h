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

namespace engine {
class Animator;
}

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

  bool HasHitBox(int32_t colliderHash) const;
  const HitBox* GetHitBox(int32_t colliderHash) const;
  void AddHitBox(const HitBox& hitBox);
  void DeleteHitBox(int32_t colliderHash);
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

  void Initialize(const engine::Animator& animator);
  // Drops frames without hit boxes, then the first frame with this index;
  // `autoCreate` appends an empty one when there is none.
  Frame* GetFrame(int32_t index, bool autoCreate);
  void ClearGargabe();

  // Keeper-local body movement that puts the frame's best hit box on
  // `collisionPoint` (world), as the animator's transform sees it.
  engine::Vector3 GetBestHitBoxDisplace(const Frame& frame, const engine::Animator& animator,
                                        engine::Vector3 collisionPoint) const;
  // Movement that puts one hit box on `pos` (keeper-local); boxes far to the
  // side or high up stop a reach short, so the ball meets their edge. Draws
  // from the engine's shared generator on every call.
  engine::Vector3 ComputeNeededDisplace(engine::Vector3 pos, const HitBox& hitbox, bool isReverse) const;
  static bool isBetterForNotPenetrating(const HitBox& newHitBox, const HitBox& bestHitBox,
                                        engine::Vector3 collisionPoint, engine::Vector3 newDisplacement,
                                        engine::Vector3 bestDisplacement);
  static bool isBetterForHighJumps(const HitBox& newHitBox, const HitBox& bestHitBox, engine::Vector3 collisionPoint,
                                   engine::Vector3 newDisplacement, engine::Vector3 bestDisplacement);

  // The movement stays within the dive's limits, one collider size in.
  bool IsInBounds(engine::Vector3 displace, float colliderScale) const;
};

}  // namespace Rerora::Goalkeeper
