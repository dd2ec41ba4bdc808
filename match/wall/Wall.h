#pragma once
// The wall object itself: placement from a wall record, the back-and-forth of
// a moving wall as a pure function of time, and the glide the players' meshes
// make when the match clock jumps.

#include <cstdint>
#include <optional>
#include <vector>

#include "config/records/ShotPlacement.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Rerora {

class GameplayManagerStateData;

class Wall : public engine::MonoBehaviour {
 public:
  using WallPosition = Walls::WallPosition;

  struct WallData {
    // One entry per player, first player first; 1 stands. May be absent.
    std::optional<std::vector<int32_t>> configuration;
    WallPosition position = WallPosition::Left;
    float spawnTime = 0;
    engine::Vector2 goalStartPosition{}, goalEndPosition{};
    float speed = 0;
    // Full travel: half of it to each side of the anchor.
    float displacement = 0;
    bool isMoving = false;
    bool allowDelimiters = false;
  };

  void Setup(const WallData& record);
  void OnUpdate(GameplayManagerStateData& data);
  void Move(float time);
  engine::Vector3 GetFutureWallWorldPosition(float time) const;
  void SmothOffsetToTime(float currentTime, float normalizeTime);
  void ResetOffset();
  void SetupLimiters(bool enabled);
  void InstantiateLimiters();
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;

  float spawnTime = 0;
  float speed = 0;
  bool isMoving = false;
  WallData movableWallData;
  engine::Vector3 anchorPos{};
  float moveDisplace = 0;
  engine::Vector3 ghDisplace{}, ghInitDisplace{};
  float offsetStartTime = 0, offsetDuration = 0;
  bool useOffset = false;
  std::string limiterTemplate;
  std::vector<engine::Ref<engine::GameObject>> limiters;
};

}  // namespace Rerora
