#pragma once
// Where targets appear in the goal mouth, of which type, whether they move,
// and when the next wave comes. Every decision draws from one generator
// seeded with the match seed, so the same seed and the same calls give the
// same targets on both devices.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "match/control/MatchRandom.h"
#include "config/records/MiniGameData.h"
#include "minigames/TargetBase.h"

namespace Rerora::Targets {

class TargetsManager;

enum class SpawningLogic : int32_t { Disabled = -1, ServerSide = 0, ClientSideMaster = 1, ClientSideSlave = 2 };

class TargetsSpawnLogic {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 3;
  static constexpr int32_t kRandomBucketSize = 20;
  static constexpr int32_t kHorizontalMovementPerc = 50;
  static constexpr float kSpeedSlow = 0.5f;
  static constexpr std::array<float, 4> kMovingTargetsChance{10, 10, 65, 15};
  static constexpr std::array<float, 4> kMovingTargetsChanceWall{15, 35, 35, 15};

  // What the spawn logic reads of the match it runs in.
  struct MatchContext {
    bool useWall = false;
    bool useMovingTargets = false;
    // Practice or against the computer: nothing to relay.
    bool localOnly = true;
    bool waveModeEnabled = false;
    // A target-shooting mini-game whose settings use waves.
    bool targetShootingWaves = false;
    WaveConfig waveConfig;
    int32_t tierId = 0;
    // The local ball flies until this game-clock time.
    float ballEndShotTime = 0;
    float gameTime = 0;
    int32_t needToMove = 0;
  };

  struct SpawnableTargetData {
    bool enabled = false;
    int32_t column = 0, row = 0;
    int32_t moveXDistance = 0, moveYdistance = 0;
    float outSpeed = 0;
    std::string animName;
    float animSpeed = 1;
    int32_t lifesCount = 0;
    TargetType targetType = TargetType::Bullseye;
    TargetClass targetClass = TargetClass::Movable;
    TargetTypeData typedata;
  };

  void Initialize(TargetsManager& manager, int32_t seed, SpawningLogic kind);
  // Waits for the ball and the striker, then tops the field up.
  engine::Routine SpawnRoutine(TargetsManager* manager, bool firstSpawn, bool force);
  void StartSpawn(TargetsManager& manager, bool firstSpawn, bool force);
  bool spawnNewTargets(TargetsManager& manager, bool firstSpawn);
  bool spawnTargetWave(TargetsManager& manager, int32_t aliveTargets, int32_t aliveTargetsCount);
  bool getNextSpawnableTargetData(int32_t index);
  int32_t fillFreePositions(TargetType type);
  void onTargetSpawnedFillMatrix(int32_t column, int32_t row, const TargetTypeData& data);
  bool checkFreeMatrixSpace() const;
  int32_t DefineMovingTargetsAmount(bool useWall);
  void calculatemovabletargets(bool useWall);
  void addHorizontalMovement(SpawnableTargetData& data);
  void addVerticalMovement(SpawnableTargetData& data);
  void spawnTarget(TargetsManager& manager, const SpawnableTargetData& data);
  void OnTargetDrestroyed(TargetsManager& manager, TargetBase* target, bool spawnAfter);
  // The wall's lateral position (Left 0, Center 1, Right 2) blocks columns.
  void addBarrierBlock(int32_t position);
  void removeBarrierBlock(int32_t position);
  static engine::Vector2 getCellAnchorPosition(int32_t column, int32_t row, TargetType type);
  // The field is empty: no cell is taken and no target moves.
  void OnQuitGame() {
    cells.fill(0);
    movableCount = 0;
  }
  void FillRow(int32_t row);

  int32_t Cell(int32_t column, int32_t row) const { return cells[static_cast<size_t>(column + kColumns * row)]; }

  std::unique_ptr<MatchRandom> rng;
  std::array<int32_t, kRandomBucketSize> randomTargets{};
  int32_t randomTargetsOffset = 0;
  std::array<int32_t, kColumns * kRows> cells{};
  bool useAnimatedTargets = false;
  std::vector<std::string> animatedTargetsPattern;
  std::vector<float> animatedTargetsSpeeds;
  int32_t patternAnimIndex = 0;
  int32_t animatedTargetLifes = 0;
  bool hasBerrierBlock = false;
  int32_t nextUniqueId = 0;
  int32_t aliveTargetsCount = 0;
  int32_t respawnAt = 0;
  int32_t movableCount = 0;
  bool isFirstSpawn = true;
  std::array<int32_t, 2> lastDestroyedTargetColumns{5, 3};
  std::array<int32_t, 2> lastDestroyedTargetRows{3, 3};
  std::vector<SpawnableTargetData> spawnableTargetDatas;
  SpawningLogic spawnType = SpawningLogic::Disabled;
  std::vector<std::pair<int32_t, int32_t>> freePositions;

 private:
  int32_t& CellRef(int32_t column, int32_t row) { return cells[static_cast<size_t>(column + kColumns * row)]; }
  void ShuffleBucketOnce();
  // Adds `delta` over a rectangle of cells, clipped to the grid, never below 0.
  void AddRect(int32_t column0, int32_t row0, int32_t width, int32_t height, int32_t delta);
};

}  // namespace Rerora::Targets
