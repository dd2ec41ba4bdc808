#pragma once
// One advert surface of the stadium: it borrows the advert object of its id
// from the in-stadium ad manager when the stage is loaded, hangs it under
// itself, shows a placeholder material until the advert has loaded, and gives
// it back before the stage unloads. A synchronised surface is visible only
// while the striker shoots from the first shot position.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Collider;
class Material;
class Mesh;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace engine

namespace FrameplaySDK {

class FrameplayAdSpaceHandler : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kFirstShotPolls = 100;
  static constexpr int32_t kBaseRenderQueue = 3001;

  // ---- scene data ----
  int32_t id = 0;
  std::shared_ptr<engine::Mesh> placeholderMesh;
  std::shared_ptr<engine::Material> frameplayAdMaterial;
  std::vector<std::shared_ptr<engine::Material>> oldAdMaterials;
  bool forceSynchedAd = false;
  engine::Ref<engine::Collider> additionalColliderToTrigger;
  bool loadPlaceholderAd = true;
  engine::Ref<engine::MeshRenderer> panelMesh;

  void Init();
  void RemoveAd();
  void UpdateMaterial(bool loaded);
  void EnableAdsOnShotReady(bool enable);
  void OnStrikerShotReady(int32_t pos);
  void CheckFirstShot(int32_t pos, int32_t counter);
  void OnAdLoaded();
  // An editing aid: the id from the sibling index of the third ancestor.
  void CalculateId();

  const std::shared_ptr<engine::Material>& OldAdMaterial();
  int32_t materialId() const;
  engine::Renderer* renderer();
  engine::Transform* ad() const { return ad_.get(); }
  bool isAdLoaded() const { return isAdLoaded_; }
  bool isAlive() const { return isAlive_; }

  // The index of the match controller's current shot start position; -1 without a match.
  static int32_t CurrentShotPosition();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void LogDestroyed() const;
  void SubscribeStriker();

  bool isAlive_ = false;
  engine::Ref<engine::Transform> ad_;
  engine::Ref<engine::Renderer> renderer_;
  bool isAdLoaded_ = false;
  std::shared_ptr<engine::Material> oldAdMaterial_;
  bool oldAdMaterialChosen_ = false;
  engine::EventToken loadedToken_ = 0, preUnloadToken_ = 0, strikerToken_ = 0;
};

}  // namespace FrameplaySDK
