#pragma once
// The pooled component every target carries, and the set-up records of its
// kinds.

#include <cstdint>
#include <string>

#include "config/records/TargetTypes.h"
#include "core/qrt/IPoolCollectionObject.h"
#include "core/qrt/IPoolObject.h"
#include "core/qrt/Pool.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/targets/MatchTarget.h"

namespace engine {
class Renderer;
}

namespace Rerora {
class GameplayManagerStateData;
}

namespace Rerora::Targets {

// Set-up records the manager hands to the kinds.
struct FixedTargetData {
  int32_t id = 0;
  float spawnTime = 0;
  TargetType targetType = TargetType::Bullseye;
};
struct PlaceableTargetData {
  int32_t id = 0;
  float spawnTime = 0;
  TargetType targetType = TargetType::Bullseye;
  engine::Vector2 goalPosition{};
};
struct MovableTargetData {
  int32_t id = 0;
  float spawnTime = 0;
  TargetType targetType = TargetType::Bullseye;
  engine::Vector2 goalStartPosition{}, goalEndPosition{};
  // World units per second along the rail.
  float speed = 0;
  float moveXDistance = 0, moveYDistance = 0;
};
struct AnimatedTargetData {
  int32_t id = 0;
  float spawnTime = 0;
  TargetType targetType = TargetType::AnimatedBullseye;
  int32_t lifes = 1;
  float speed = 1;
  float startOffset = 0;
  std::string animName;
};

class TargetBase : public ITarget,
                   public QRT::Pool::IPoolObject<TargetBase>,
                   public QRT::Pool::IPoolCollectionObject<TargetBase> {
 public:
  static const TargetTypeData& GetTypeData(TargetType type);

  // ---- pool bookkeeping ----
  QRT::Pool::Pool<TargetBase>& GetPool() override { return pool_; }
  void SetPool(const QRT::Pool::Pool<TargetBase>& pool) override { pool_ = pool; }
  bool IsUsed() const override { return isUsed_; }
  void SetIsUsed(bool used) override { isUsed_ = used; }
  uint32_t InstanceID() const override { return instanceID_; }
  void SetInstanceID(uint32_t id) override { instanceID_ = id; }
  QRT::Pool::PoolCollection<TargetBase>* GetPoolCollection() const override { return poolCollection_; }
  void SetPoolCollection(QRT::Pool::PoolCollection<TargetBase>* c) override { poolCollection_ = c; }
  uint32_t OriginalID() const override { return originalId_; }
  void SetOriginalID(uint32_t id) override { originalId_ = id; }
  void OnInstantiation() override;
  void OnRequested() override;
  void OnFreed() override {}

  // ---- the target's behaviour ----
  void SetTargetType(TargetType type) {
    targetType = type;
    targetTypeData = GetTypeData(type);
  }
  // Renderer on, nobody has taken it.
  virtual void Reset(GameplayManagerStateData* data);
  virtual bool OnHit() { return false; }
  virtual void OnUpdate(GameplayManagerStateData& data);
  // A swept test of the ball's step; no kind has one yet.
  virtual bool SphereCast(engine::Vector3 /*prevPos*/, engine::Vector3 /*currPos*/, engine::Vector3 /*velocity*/) {
    return false;
  }
  // Back to the pool; the id is dropped so lookups by it no longer find it.
  virtual void Free();
  // Where the players see it now, and where it will be at match time `time`.
  virtual engine::Vector3 CurrentWorldPosition() const;
  virtual engine::Vector3 GetFutureWorldPosition(float /*time*/) const { return CurrentWorldPosition(); }
  // World units per second; 0 for a target that stands still.
  virtual float Speed() const { return 0; }

  bool IsTakenBy(int32_t playerId) const { return (tookBy & PlayerBit(playerId)) != 0; }
  void TookBy(int32_t playerId, bool& shouldDestroy) {
    shouldDestroy = tookBy == 0;
    tookBy |= PlayerBit(playerId);
  }
  static int32_t PlayerBit(int32_t playerId) {
    const int32_t bit = ((playerId % 32) + 32) % 32;
    return static_cast<int32_t>(1u << bit);
  }

  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Renderer> renderer;
  int32_t tookBy = 0;
  int32_t uniqueId = -1;
  float spawnTime = 0;
  bool hasBeenHitted = false;
  bool lookAtPlayer = false;
  bool markedForDeletion = false;
  int32_t cellColumn = 0, cellRow = 0;
  int32_t moveDistance = 0, moveYDistance = 0;

 protected:
  void SetIdentity(int32_t id, float spawn, TargetType type) {
    uniqueId = id;
    spawnTime = spawn;
    SetTargetType(type);
    hasBeenHitted = false;
    // The seeded spawn sets its cell after the set-up; a listed target has none.
    cellColumn = cellRow = 0;
    moveDistance = moveYDistance = 0;
  }
  void StartFadeIn();

 private:
  QRT::Pool::Pool<TargetBase> pool_;
  QRT::Pool::PoolCollection<TargetBase>* poolCollection_ = nullptr;
  bool isUsed_ = false;
  uint32_t instanceID_ = 0;
  uint32_t originalId_ = 0;
  bool rendererLooked_ = false;
};

}  // namespace Rerora::Targets
