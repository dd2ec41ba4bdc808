#pragma once
// The defensive wall of a match: what the match controller calls.

#include <cstdint>
#include <vector>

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

  // The wall set-ups of the shooting race and of free kicks, from the configuration.
  void ResetWallConfigTargetRace() { wallConfigTargetRace.clear(); }
  void ResetWallConfigFreeKicks() { wallConfigFreeKicks.clear(); }
  void SetWallConfigTargetRace(const std::vector<int32_t>& currConfig) { wallConfigTargetRace.push_back(currConfig); }
  void SetWallConfigFreeKicks(const std::vector<int32_t>& currConfig) { wallConfigFreeKicks.push_back(currConfig); }
  std::vector<std::vector<int32_t>> wallConfigTargetRace;
  std::vector<std::vector<int32_t>> wallConfigFreeKicks;

  // Takes the set-ups of the configuration.
  void Start() override;

  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Rerora
