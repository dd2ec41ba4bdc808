#pragma once
// The frame model of one dive: for animation frames, the hit boxes on the
// keeper's bone colliders. Matched to its GoalkeeperAnimation by clip name.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/keeper/GoalkeeperAnimation.h"

namespace engine {
class Animator;
}

namespace Rerora::Goalkeeper {

class GoalkeeperBehaviour;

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

  // The hit box of all frames that best meets a ball at `collisionPoint`
  // (world) in `collisionTime` seconds: a main pose, a playback speed in the
  // dive's range and a movement well inside its limits score best.
  struct BestCollider {
    // Left empty: the search keeps the movement, the frame and the score.
    const HitBox* bestHit = nullptr;
    // World-space movement of the keeper; zero without hit boxes.
    engine::Vector3 bestDisplace{};
    int32_t bestFrame = 0;
    bool isReverse = false;
    int32_t score = 0;
    // The point in the keeper's frame, raised by the ball's radius.
    engine::Vector3 localPos{};
  };
  BestCollider ComputeBestCollider(engine::Vector3 collisionPoint, float collisionTime,
                                   const engine::Animator& animator) const;

  // Plays the dive on `animator` so that `frame` comes `impactTime` seconds
  // from now, sliding the keeper by `displace` (world) meanwhile; it runs on
  // `behaviour` beside whatever else runs there.
  void Play(GoalkeeperBehaviour& behaviour, engine::Animator& animator, engine::Vector3 displace, int32_t frame,
            float impactTime, bool isReverse, bool willBlock) const;

  // What the routine needs of the dive, copied so that it owns them.
  struct PlayData {
    std::string stateName;
    int32_t stateHash = 0;
    engine::Vector3 displace{};
    int32_t frame = 0;
    float impactTime = 0;
    bool willBlock = false;
    float wait = 0;
  };
  static engine::Routine PlayInternal(engine::Ref<engine::Animator> animator, PlayData play);
};

}  // namespace Rerora::Goalkeeper
