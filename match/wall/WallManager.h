#pragma once
// The defensive wall of a match: when it stands, at which of three lateral
// positions, which of its five players stand, and whether it moves. Its draws
// come from a generator seeded with the match seed, so both devices that make
// the same calls in the same order place the same wall.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "match/control/MatchRandom.h"
#include "match/wall/Wall.h"
#include "config/records/WallPattern.h"

namespace Rerora {

class GameplayManagerStateData;

class WallManager : public Manager<WallManager> {
 public:
  using WallPosition = Wall::WallPosition;
  static constexpr int32_t kPlayers = 5;

  void Awake() override;
  // Takes the set-ups of the configuration.
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  void ResetWallConfigTargetRace() { WallConfig.clear(); }
  void ResetWallConfigFreeKicks() { WallConfigFreeKick.clear(); }
  // Entries without five numbers are skipped (logged): the draw reads five.
  void SetWallConfigTargetRace(const std::vector<int32_t>& currConfig) { Append(WallConfig, currConfig, "targetRace"); }
  void SetWallConfigFreeKicks(const std::vector<int32_t>& currConfig) {
    Append(WallConfigFreeKick, currConfig, "freeKicks");
  }

  void Setup(GameplayManagerStateData& data);
  void OnStartGame(GameplayManagerStateData& data);
  void ShowWall();
  void ShowWall(const Wall::WallData& record);
  void ShowServerWall(const Wall::WallData& record);
  void ShowWall(engine::Transform* spot, WallPosition position, const std::optional<std::vector<int32_t>>& configuration);
  void ShowWallForBotMpMatch();
  void ShowWallInGoalKeeper();
  void ResetWallCountInGK(int32_t randomSeed);
  void ShowWallForTraining();
  void HideWall();
  void UpdateWalls(GameplayManagerStateData& data);
  // Where the wall will be at `time`; false without a wall component.
  bool FutureWallWorldPosition(float time, engine::Vector3& position) const;

  std::vector<std::vector<int32_t>> WallConfig, WallConfigFreeKick;
  std::vector<std::vector<int32_t>> WallConfigMinigame1, WallConfigMinigame2, WallConfigMinigame3,
      WallConfigMinigame4;
  engine::Ref<engine::Transform> wallTransform;
  engine::Ref<Wall> wall;
  bool showWall = false;
  WallPosition lastWallPosition = WallPosition::Left;
  engine::Ref<engine::Transform> goalCenter;
  bool showWallFirstTime = true;
  int32_t wallTurn = 0;
  std::unique_ptr<MatchRandom> rng;
  WallPattern pattern;
  // The players of the last placement, in child order (1 stands).
  std::vector<int32_t> standing;

 private:
  static void Append(std::vector<std::vector<int32_t>>& list, const std::vector<int32_t>& entry, const char* name);
  GameplayManagerStateData* Match() const;
  Wall::WallData TierRecord(WallPosition position) const;
  // Draws one configuration of `list`; all five stand when it is empty.
  std::vector<int32_t> Draw(const std::vector<std::vector<int32_t>>& list, const char* name);
  void PlaceForListFour(engine::Transform& spot, GameplayManagerStateData& data);
  int32_t seededFor_ = 0;
};

}  // namespace Rerora
