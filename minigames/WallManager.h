#pragma once
// The defensive wall of a match: what the match controller calls.

#include <cstdint>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "minigames/Wall.h"

namespace Rerora {

class GameplayManagerStateData;

class WallManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> goalCenter;
  engine::Ref<engine::Transform> wallTransform;
  Wall wall;
  bool showWall = false;

  void OnStartGame(GameplayManagerStateData& stateData);
  void UpdateWalls(GameplayManagerStateData& stateData);
  void Setup(GameplayManagerStateData& stateData);
  void ResetWallCountInGK(int32_t seed);
  void ShowWall();
  void HideWall();
  void ShowWallInGoalKeeper();

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora
