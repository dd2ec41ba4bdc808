/*
 * Records and restores the layout of a broken target's pieces, throws those pieces when it breaks,
 * and fades targets in. ResetContainer puts back the poses InitContainer recorded, undoing the
 * movement DisableContainer gave the pieces. Both routines hold engine refs and test them again
 * after waiting, because the objects can be destroyed in between.
 */
#include "minigames/TargetsUtils.h"

#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "minigames/BrokenTarget.h"

namespace Rerora::Targets {

namespace {
// One block serves every fade-in.
engine::MaterialPropertyBlock& PropBlack() {
  static engine::MaterialPropertyBlock block;
  return block;
}
}  // namespace

void TargetsUtils::InitContainer(engine::Transform& container, int32_t index, BrokenTargetData& record) {
  // Starting from an empty record lets it be filled again without doubling its lists. Entry i of
  // both pose lists belongs to child i.
  record = BrokenTargetData{};
  for (engine::Renderer* r : container.gameObject()->GetComponentsInChildren<engine::Renderer>(true))
    record.renderers.emplace_back(r);
  for (int32_t i = 0; i < container.childCount(); ++i) {
    const engine::Transform* child = container.GetChild(i);
    record.localPositions.push_back(child->localPosition());
    record.localRotations.push_back(child->localRotation());
  }
  record.matIndex = index;
}

void TargetsUtils::ResetContainer(engine::Transform& parent, engine::Transform& container,
                                  const std::vector<std::shared_ptr<engine::Material>>& sources,
                                  const BrokenTargetData& record) {
  container.SetParent(&parent, false);
  container.SetLocalPositionAndRotation(engine::Vector3{}, engine::Quaternion::identity());
  // The smaller count keeps the index inside both lists: with 5 children and 4 recorded poses,
  // children 0 to 3 are put back and the last keeps its pose.
  const int32_t n = std::min(container.childCount(), static_cast<int32_t>(record.localPositions.size()));
  for (int32_t i = 0; i < n; ++i)
    container.GetChild(i)->SetLocalPositionAndRotation(record.localPositions[static_cast<size_t>(i)],
                                                       record.localRotations[static_cast<size_t>(i)]);
  // The default index of -1, or one past the list, leaves the materials as they are.
  if (record.matIndex >= 0 && record.matIndex < static_cast<int32_t>(sources.size())) {
    for (const auto& r : record.renderers)
      if (r) r->SetSharedMaterial(sources[static_cast<size_t>(record.matIndex)]);
  }
  container.gameObject()->SetActive(true);
}

// For velocity (0, 6, 8), magnitude 10, and direction (1, 0, 0), the player's piece gets (100,
// 210, 140) and the opponent's (50, 210, 14). The y part is the same for both.
engine::Vector3 TargetsUtils::PieceForce(engine::Vector3 dir, const TargetHit& hit, bool isPlayer) {
  const float k = isPlayer ? 1.0f : 0.1f;
  const float k2 = isPlayer ? 1.0f : 0.5f;
  const float m = hit.velocity.magnitude();
  return engine::Vector3{hit.velocity.x * 35 * k + dir.x * m * 10 * k2, dir.y * m * 10 + hit.velocity.y * 35,
                         hit.velocity.z * 35 * k * 0.5f};
}

engine::Routine TargetsUtils::DisableContainer(engine::Ref<engine::Transform> parent,
                                               engine::Ref<engine::Transform> container, TargetHit hit,
                                               bool isPlayer) {
  if (!parent || !container) co_return;
  std::vector<engine::Vector3> forces;
  for (int32_t i = 0; i < container->childCount(); ++i) {
    const engine::Vector3 dir = (container->GetChild(i)->position() - container->position()).normalized();
    forces.push_back(PieceForce(dir, hit, isPlayer));
  }
  float life = kPiecesLife;
  while (life >= 0) {
    for (int32_t step = 0; step < 8; ++step) {
      if (!container) co_return;
      const float dt = engine::Time::deltaTime();
      for (int32_t i = 0; i < container->childCount() && i < static_cast<int32_t>(forces.size()); ++i) {
        engine::Transform* piece = container->GetChild(i);
        // A force of 200 at a step of 0.02 s moves a piece 200 * 0.025 * 0.02 = 0.1 units.
        piece->SetPosition(piece->position() + forces[static_cast<size_t>(i)] * (0.025f * dt));
        forces[static_cast<size_t>(i)] += engine::Physics::gravity();
      }
      co_await engine::FixedUpdateWait{};
    }
    co_await engine::NextFrame{};
    life -= TimeManager::deltaTime();
  }
  if (!parent) co_return;
  if (BrokenTarget* broken = parent->GetComponent<BrokenTarget>()) broken->Free();
}

// Halfway, at 0.075 s, the ease-out gives 0.9 * 0.75 = 0.675.
float TargetsUtils::FadeAlphaAt(float elapsed) {
  return QRT::Math::QRTEasing::EaseOutQuad(elapsed, 0, kFadeAlpha, kFadeDuration);
}

engine::Routine TargetsUtils::FadeInTarget(engine::Ref<engine::Renderer> renderer) {
  float t = kFadeDuration;
  while (renderer) {
    if (t < 0) {
      // An empty block drops the alpha override, so the material's own value shows again.
      renderer->SetPropertyBlock(engine::MaterialPropertyBlock{});
      co_return;
    }
    engine::MaterialPropertyBlock& block = PropBlack();
    // The block is read, changed and handed back with no wait in between, so concurrent fades can
    // share it.
    renderer->GetPropertyBlock(block);
    block.SetFloat("_Alpha", FadeAlphaAt(kFadeDuration - t));
    renderer->SetPropertyBlock(block);
    t -= TimeManager::deltaTime();
    co_await engine::NextFrame{};
  }
}

}  // namespace Rerora::Targets
