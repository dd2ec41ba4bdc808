/*
 * Borrows an advert from FrameplayManager for one stadium surface and swaps it with a placeholder
 * panel. Init takes the advert and hangs it under this object; RemoveAd hands it back before the
 * stage unloads or the object is destroyed. Surfaces with forceSynchedAd also follow the striker's
 * shots and are visible only at shot position 0. UpdateMaterial and EnableAdsOnShotReady both set
 * the panel's enabled flag, so the order in which they are called decides what is seen.
 */
#include "ads/stadium/FrameplayAdSpaceHandler.h"

#include "ads/stadium/FrameplayManager.h"
#include "controller/GameManager.h"
#include "core/Scheduler.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/control/GameplayManager.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "presentation/stage/StageGraphicManager.h"

ENGINE_REGISTER_TYPE(FrameplaySDK::FrameplayAdSpaceHandler, engine::MonoBehaviour);

namespace FrameplaySDK {

namespace {

// Returns null outside a match or before the match has state data, so callers must check it.
Rerora::Player::PlayerShots* StrikerShots() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr || !match->HasStateData()) return nullptr;
  return match->GetStateData().playerShots.get();
}

}  // namespace

// Gives -1 when there is no shot or start position; as only 0 shows a synchronised advert, -1
// hides it.
int32_t FrameplayAdSpaceHandler::CurrentShotPosition() {
  const Rerora::Player::PlayerShots* shots = StrikerShots();
  const Rerora::Stage::ShootPosition* position = shots != nullptr ? shots->ShotStartPosition() : nullptr;
  return position != nullptr ? position->index : -1;
}

void FrameplayAdSpaceHandler::LogDestroyed() const {
  engine::Debug::LogError("The advert surface " + gameObject()->name() + " has been destroyed");
}

// Wraps id into the list, negative values included: with 3 materials, 7 gives 1 and -1 gives 2. An
// empty list gives 0, so callers must check for emptiness before indexing.
int32_t FrameplayAdSpaceHandler::materialId() const {
  const auto count = static_cast<int32_t>(oldAdMaterials.size());
  return count > 0 ? ((id % count) + count) % count : 0;
}

// The material is chosen on first use and then kept. Without placeholders, or with an empty list,
// it is the advert material.
const std::shared_ptr<engine::Material>& FrameplayAdSpaceHandler::OldAdMaterial() {
  if (!oldAdMaterialChosen_) {
    oldAdMaterialChosen_ = true;
    oldAdMaterial_ = loadPlaceholderAd && !oldAdMaterials.empty() ? oldAdMaterials[static_cast<size_t>(materialId())]
                                                                  : frameplayAdMaterial;
  }
  return oldAdMaterial_;
}

engine::Renderer* FrameplayAdSpaceHandler::renderer() {
  // Looked up once for each borrowed advert; Init and RemoveAd clear it because the next advert
  // has another renderer.
  if (!renderer_ && ad_) renderer_ = ad_->gameObject()->GetComponent<engine::Renderer>();
  return renderer_.get();
}

void FrameplayAdSpaceHandler::Awake() {
  isAlive_ = true;
  gameObject()->SetName(gameObject()->name() + "(" + std::to_string(materialId()) + ")");
}

void FrameplayAdSpaceHandler::Start() {
  if (StageGraphicManager* stage = StageGraphicManager::Instance()) {
    stage->onStageLoaded.Unsubscribe(loadedToken_);
    stage->onStagePreUnload.Unsubscribe(preUnloadToken_);
    loadedToken_ = stage->onStageLoaded.Subscribe([this] {
      // A board of the stage the new one replaces goes with its scene, and would take its advert along.
      const StageGraphicManager* stages = StageGraphicManager::Instance();
      if (stages != nullptr && stages->StageScene().isLoaded() && gameObject()->scene() != stages->StageScene()) return;
      Init();
    });
    // The advert goes back before the stage unloads, since it hangs under this object and would be
    // lost with it.
    preUnloadToken_ = stage->onStagePreUnload.Subscribe([this] { RemoveAd(); });
  }
  Init();
}

void FrameplayAdSpaceHandler::OnEnable() {
  UpdateMaterial(isAdLoaded_);
  // Practice and the tutorial show the stadium without a stage load.
  engine::Ref<FrameplayAdSpaceHandler> self(this);
  // The gameplay type is read when the task runs, not when the object is enabled. The Ref lets the
  // task notice that the surface has been destroyed in between.
  Scheduler::Add(
      [self] {
        FrameplayAdSpaceHandler* surface = self.get();
        const GameManager* game = GameManager::Instance();
        if (surface == nullptr || game == nullptr) return;
        const Rerora::GameplayTypes type = game->CurrentGameplay();
        if (type == Rerora::GameplayTypes::Practice || type == Rerora::GameplayTypes::Tutorial) surface->Init();
      },
      0.0f, Scheduler::DefaultGroup, {});
}

void FrameplayAdSpaceHandler::Init() {
  if (!isAlive_) {
    LogDestroyed();
    return;
  }
  // Start, a stage load and OnEnable can all lead here, so a surface that already holds an advert
  // must not borrow another.
  if (ad_) return;
  FrameplayManager* manager = FrameplayManager::Get();
  if (manager == nullptr) return;
  const auto [lent, loaded] = manager->GetSpaceAd(id, forceSynchedAd);
  ad_ = lent;
  renderer_ = {};
  isAdLoaded_ = loaded;
  UpdateMaterial(isAdLoaded_);
  // Comes after UpdateMaterial, which may just have enabled the panel, so a synchronised surface
  // stays hidden until its shot position is known.
  if (forceSynchedAd) EnableAdsOnShotReady(false);
  if (!ad_) return;
  // The borrowed advert may carry the placement of an earlier surface, so its local transform is
  // reset after it is attached here.
  ad_->SetParent(transform(), false);
  ad_->SetLocalPositionAndRotation(engine::Vector3(0, 0, 0), engine::Quaternion::identity());
  ad_->SetLocalScale(engine::Vector3(1, 1, 1));
  if (!forceSynchedAd) return;
  const Rerora::Player::PlayerShots* shots = StrikerShots();
  if (shots == nullptr || shots->ShotStartPosition() == nullptr) {
    EnableAdsOnShotReady(false);
    return;
  }
  const int32_t p = CurrentShotPosition();
  OnStrikerShotReady(p);
  SubscribeStriker();
  engine::Ref<FrameplayAdSpaceHandler> self(this);
  // The position may still change without an event reaching this surface, so it is also polled for
  // a limited number of tasks.
  Scheduler::Add(
      [self, p] {
        if (FrameplayAdSpaceHandler* surface = self.get()) surface->CheckFirstShot(p, kFirstShotPolls);
      },
      0.0f, Scheduler::DefaultGroup, {});
}

void FrameplayAdSpaceHandler::SubscribeStriker() {
  Rerora::Player::PlayerShots::onStrikerShotReady.Unsubscribe(strikerToken_);
  strikerToken_ = Rerora::Player::PlayerShots::onStrikerShotReady.Subscribe([this](int32_t pos) { OnStrikerShotReady(pos); });
}

// Looks again in a new task while the position equals pos, and applies the first different one. A
// counter of 2 allows two looks, and the call with 0 ends the chain.
void FrameplayAdSpaceHandler::CheckFirstShot(int32_t pos, int32_t counter) {
  if (!isAlive_ || counter == 0) return;
  const int32_t current = CurrentShotPosition();
  if (current == pos) {
    engine::Ref<FrameplayAdSpaceHandler> self(this);
    Scheduler::Add(
        [self, pos, counter] {
          if (FrameplayAdSpaceHandler* surface = self.get()) surface->CheckFirstShot(pos, counter - 1);
        },
        0.0f, Scheduler::DefaultGroup, {});
    return;
  }
  OnStrikerShotReady(current);
  UpdateMaterial(isAdLoaded_);
}

void FrameplayAdSpaceHandler::OnStrikerShotReady(int32_t pos) {
  if (!isAlive_) {
    LogDestroyed();
    return;
  }
  EnableAdsOnShotReady(pos == 0);
}

// Switches the panel, the mesh of the first child and the optional collider together. Each may be
// absent and is then skipped.
void FrameplayAdSpaceHandler::EnableAdsOnShotReady(bool enable) {
  if (engine::MeshRenderer* panel = panelMesh.get()) panel->SetEnabled(enable);
  if (transform()->childCount() > 0) {
    if (auto* child = transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()) child->SetEnabled(enable);
  }
  if (engine::Collider* extra = additionalColliderToTrigger.get()) extra->SetEnabled(enable);
}

void FrameplayAdSpaceHandler::UpdateMaterial(bool loaded) {
  engine::MeshRenderer* panel = panelMesh.get();
  if (panel == nullptr) return;
  const bool shown = ad_ && loaded;
  panel->SetSharedMaterial(shown ? frameplayAdMaterial : OldAdMaterial());
  panel->SetEnabled(!loaded);
  if (!shown) return;
  FrameplayManager* manager = FrameplayManager::Get();
  engine::Renderer* advert = renderer();
  const std::shared_ptr<engine::Material> material = advert != nullptr ? advert->sharedMaterial() : nullptr;
  // Spreads surfaces over neighbouring render queues: with 4 unique adverts, id 6 draws at the
  // base queue plus 2.
  if (manager != nullptr && material) material->SetRenderQueue(kBaseRenderQueue + id % manager->UniqueAdsCount());
}

void FrameplayAdSpaceHandler::OnAdLoaded() {
  isAdLoaded_ = true;
  const Rerora::Player::PlayerShots* shots = StrikerShots();
  if (ad_ && forceSynchedAd && shots != nullptr && shots->ShotStartPosition() != nullptr)
    OnStrikerShotReady(CurrentShotPosition());
  // Runs last, so a loaded advert keeps the panel hidden even if the shot position has just
  // enabled it.
  UpdateMaterial(isAdLoaded_);
}

void FrameplayAdSpaceHandler::RemoveAd() {
  if (!isAlive_ && !ad_) {
    LogDestroyed();
    return;
  }
  FrameplayManager* manager = FrameplayManager::Get();
  if (ad_ && manager != nullptr) {
    // Hides the surface while the advert may still be its first child, before the manager takes it
    // back.
    if (forceSynchedAd) EnableAdsOnShotReady(false);
    manager->FreeSpaceAd(ad_.get());
    ad_ = {};
    renderer_ = {};
  }
  isAdLoaded_ = false;
}

// Unsubscribes first, because the handlers capture this, then returns a borrowed advert while the
// object still exists. isAlive_ is cleared last, so late calls to Init or OnStrikerShotReady stop
// early.
void FrameplayAdSpaceHandler::OnDestroy() {
  Rerora::Player::PlayerShots::onStrikerShotReady.Unsubscribe(strikerToken_);
  if (StageGraphicManager* stage = StageGraphicManager::Instance()) {
    stage->onStagePreUnload.Unsubscribe(preUnloadToken_);
    stage->onStageLoaded.Unsubscribe(loadedToken_);
  }
  if (ad_) {
    engine::Debug::Log("Removing Ad " + gameObject()->name() + " before the object get destroyed");
    RemoveAd();
  }
  isAlive_ = false;
}

// Starts at the parent and climbs two more levels, so id becomes the great-grandparent's index
// among its siblings. A shallower hierarchy leaves id as it was.
void FrameplayAdSpaceHandler::CalculateId() {
  const engine::Transform* third = transform()->parent();
  for (int32_t i = 0; i < 2 && third != nullptr; ++i) third = third->parent();
  if (third != nullptr) id = third->GetSiblingIndex();
  UpdateMaterial(false);
}

void FrameplayAdSpaceHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("id", id);
  v.Field("frameplayAdMaterial", frameplayAdMaterial);
  v.Field("oldAdMaterials", oldAdMaterials);
  v.Field("forceSynchedAd", forceSynchedAd);
  v.Field("additionalColliderToTrigger", additionalColliderToTrigger);
  v.Field("loadPlaceholderAd", loadPlaceholderAd);
  v.Field("panelMesh", panelMesh);
}

}  // namespace FrameplaySDK
