#pragma once
// The targets that stand in the goal mouth in the shooting race and the
// target-shooting mini-game: one pool per template, who places them, the
// lists received from outside, the per-frame motion, hits, breaks and the
// aim assist.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Manager.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "core/qrt/PoolCollection.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "minigames/BrokenTarget.h"
#include "minigames/TargetBase.h"
#include "match/targets/TargetHit.h"
#include "minigames/TargetsSpawnLogic.h"

namespace engine {
class Collider;
}
namespace protocol {
class target;
}

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Targets {

class TargetsManager : public Manager<TargetsManager>, public AssetsGPUPreloader::IListener {
 public:
  static constexpr int32_t kPoolSize = 2;
  // At most this many records of a received list are applied.
  static constexpr int32_t kMaxListRecords = 15;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  // The broken target goes to the graphics processor before its first break.
  void SubscribePreloadObjects() override;

  bool AllTargetsAreInitialized() const { return alltargetsAreInitialized; }

  void OnStartGame(GameplayManagerStateData& data);
  void UpdateClientState(const std::vector<protocol::target>& targets, bool force);
  void UpdateState(const std::vector<protocol::target>& targets);
  TargetBase* showTarget(const FixedTargetData& data);
  TargetBase* showTarget(const PlaceableTargetData& data);
  TargetBase* showTarget(const MovableTargetData& data);
  TargetBase* showTarget(const AnimatedTargetData& data);
  BrokenTarget* showBrokenTarget(TargetType type, engine::Vector3 position, const TargetHit& hit, bool isPlayer);
  void freeTarget(TargetBase* target, const TargetHit& hit, bool isPlayer);
  void FreeTargetById(int32_t id);
  void freeAllTarget(bool spawnAfter);
  void freeRandomTarget(bool spawn);
  void cleanAllTarget();
  void OnQuitGame();
  void DisableSpawnLogic() { spawningLogic = SpawningLogic::Disabled; }
  void OnPlayerPositionChanged();
  void UpdateTargets(GameplayManagerStateData& data);
  // Copies active targets into `targets` until it is full; with an empty span only counts.
  int32_t GetActiveTargets(std::span<TargetBase*> targets) const;
  std::vector<TargetBase*> GetActiveTargets() const;
  int32_t GetActiveTargetsCount() const { return GetActiveTargets(std::span<TargetBase*>{}); }
  void addWallBlock(int32_t wallPosition);
  void removeWallBlock(int32_t wallPosition);
  void freeAllBrokenTargets();
  void FreeBrokenTarget();

  // ---- hits (TargetsManagerHits.cpp) ----
  // `componentType`: typeid(Bullseye) or typeid(AnimatedBullseye).
  bool OnTargetTrigger(int32_t playerId, engine::Collider* other, engine::Vector3 point, engine::Vector3 velocity,
                       TargetHit& hit, const std::type_info& componentType);
  bool OnAngleTargetTrigger(int32_t playerId, engine::Collider* other, engine::Vector3 point,
                            engine::Vector3 velocity, TargetHit& hit);
  bool SphereCast(int32_t playerId, engine::Vector3 prevPos, engine::Vector3 currPos, engine::Vector3 velocity,
                  TargetHit& hit);
  engine::Routine _freeTarget(engine::Ref<TargetBase> target, TargetHit hit, bool isPlayer);
  // How far to pull a shot ending at `finalTarget` (arriving at match time
  // `endTime`) toward the nearest target.
  engine::Vector3 GetAutoAimOffset(engine::Vector3 finalTarget, int32_t accuracy, float endTime) const;
  // How long the break of a target at `p` waits for the other ball.
  float BreakDelay(engine::Vector3 p, bool isPlayer) const;

  // ---- what the spawn logic reads and asks of the match ----
  TargetsSpawnLogic::MatchContext SpawnContext() const;
  void NotifySpawnTargets();
  void MakeStrikersMove();
  // The clock targets spawn and move by: the game clock in the mini-games
  // (their match clock stands still), the match clock otherwise.
  static float TargetClock();
  static float MatchClock();
  // Goal coordinates to the world through the goal centre.
  static engine::Vector3 GoalToWorld(engine::Vector2 goal);

  QRT::Pool::PoolCollection<TargetBase> targetsPool;
  QRT::Pool::PoolCollection<BrokenTarget> brokenTargetsPool;
  SpawningLogic spawningLogic = SpawningLogic::Disabled;
  std::vector<int32_t> destroyedTargets = std::vector<int32_t>(8);
  int32_t destroyedTargetsCount = 0;
  bool isFirstSpawn = true;
  bool hasToSpawn = false;
  bool alltargetsAreInitialized = false;
  bool brokenSetUpPending_ = false;
  engine::Ref<BrokenTarget> brokenTarget;
  TargetsSpawnLogic spawnLogic;
  // Template names by TargetType; scene data.
  std::vector<std::string> allTargets;
  std::vector<std::string> allBrokenTargets;
  std::string TargetLinePref;
  engine::Ref<engine::Transform> goalCenter;
  static constexpr float kDefaultTargetWindowTime = 0.1f;
  float currentTargetWindowTime = kDefaultTargetWindowTime;
  // The hit window a match start gives; none, or a number no window can be,
  // keeps the default rather than the last match's.
  void TakeTargetWindow(std::optional<double> seconds);
  TargetHit lastTargetHitData;
  int32_t lastShotRecivedId = -1;
  int32_t lastTargetHit = -1;
  // Tests set what the spawn logic would read of a match.
  std::function<TargetsSpawnLogic::MatchContext()> contextOverride;

 private:
  engine::Routine InitializationSpawnTargets();
  // The broken half of the set-up; a quit during the set-up's frame wait runs it at once.
  void FinishInitialization();
  // Stops the game's routines; the set-up, if they cut it short, still completes.
  void StopGameRoutines();
  void RegisterTemplates(const std::vector<std::string>& names, bool broken);
  void AddDestroyed(int32_t id);
  bool IsDestroyed(int32_t id) const;
  void MarkAll(bool marked);
  // Shows a received record by its category; a new target is not marked.
  void ShowRecord(const protocol::target& record, TargetType type, engine::Vector2 start, engine::Vector2 end);
  // The active target of `type`'s template with `id`; null when none.
  TargetBase* FindActive(TargetType type, int32_t id) const;
  uint32_t TemplateId(TargetType type) const;
  uint32_t BrokenTemplateId(TargetType type) const;
  template <class Data>
  TargetBase* Take(const Data& data);
  GameplayManagerStateData* Match() const;

  std::vector<uint32_t> targetIds_;
  std::vector<uint32_t> brokenIds_;
  // The instantiated templates the pools clone.
  std::vector<engine::Ref<engine::GameObject>> originals_;
};

}  // namespace Rerora::Targets
