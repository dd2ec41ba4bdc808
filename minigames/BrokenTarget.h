#pragma once
// The pooled broken copy of a target: its pieces fly off along the ball's
// path and particles mark a perfect (inner) or good (outer) hit.

#include <memory>
#include <vector>

#include "core/qrt/IPoolCollectionObject.h"
#include "core/qrt/IPoolObject.h"
#include "core/qrt/IntrusiveListNode.h"
#include "core/qrt/Pool.h"
#include "engine/Ref.h"
#include "match/targets/TargetHit.h"
#include "minigames/TargetsUtils.h"

namespace engine {
class Material;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Rerora::Targets {

class BrokenTarget : public QRT::Core::IntrusiveListNode<BrokenTarget>,
                     public QRT::Pool::IPoolObject<BrokenTarget>,
                     public QRT::Pool::IPoolCollectionObject<BrokenTarget> {
 public:
  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

  void PreloadParticles();
  void Animate(const TargetHit& hit, bool isPlayer);
  void Free();

  QRT::Pool::Pool<BrokenTarget>& GetPool() override { return pool_; }
  void SetPool(const QRT::Pool::Pool<BrokenTarget>& pool) override { pool_ = pool; }
  bool IsUsed() const override { return isUsed_; }
  void SetIsUsed(bool used) override { isUsed_ = used; }
  uint32_t InstanceID() const override { return instanceID_; }
  void SetInstanceID(uint32_t id) override { instanceID_ = id; }
  QRT::Pool::PoolCollection<BrokenTarget>* GetPoolCollection() const override { return poolCollection_; }
  void SetPoolCollection(QRT::Pool::PoolCollection<BrokenTarget>* c) override { poolCollection_ = c; }
  uint32_t OriginalID() const override { return originalId_; }
  void SetOriginalID(uint32_t id) override { originalId_ = id; }
  void OnInstantiation() override;
  void OnRequested() override {}
  void OnFreed() override {}

  std::vector<engine::Ref<engine::Transform>> containers;
  engine::Ref<engine::ParticleSystem> particleGood, particlePerfect;
  std::vector<std::shared_ptr<engine::Material>> stationaryMats, movingMats;
  std::vector<BrokenTargetData> brokenTargetDatas;
  // Which particles the last break played: the perfect ones for an inner hit.
  bool lastPlayedPerfect = false;

 private:
  QRT::Pool::Pool<BrokenTarget> pool_;
  QRT::Pool::PoolCollection<BrokenTarget>* poolCollection_ = nullptr;
  bool isUsed_ = false;
  uint32_t instanceID_ = 0;
  uint32_t originalId_ = 0;
};

}  // namespace Rerora::Targets
