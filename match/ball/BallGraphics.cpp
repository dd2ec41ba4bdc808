/*
 * Swaps the ball's shared material among its own, blue and red entries of ballMats, and creates,
 * tints, switches and fades the trail object hung under the ball. Trail work looks first for a
 * BallCustomizationItemTrail inside trailItem and hands the job to it; without one, the plain
 * TrailRenderer's colours or emission are changed directly. SetupTrail records the plain trail's
 * colours in trailDefaultColors, which ResetMaterial and OnBallShot later put back.
 */
#include "match/ball/BallGraphics.h"

#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/effects/BallCustomizationItemTrail.h"

ENGINE_REGISTER_TYPE(Rerora::Ball::BallGraphics, engine::Component);

namespace Rerora::Ball {

void BallGraphics::init() {
  // ballMats is a visited field, so it can arrive empty. One slot keeps the later accesses to
  // index 0 valid.
  if (ballMats.empty()) ballMats.resize(1);
  // The ball works on its own copy, so the textures written in updateBallGraphics do not land on a
  // material other objects use.
  if (ballMats[0]) ballMats[0] = engine::Material::CopyOf(*ballMats[0]);
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(ballMats[0]);
  inited = true;
}

void BallGraphics::updateBallGraphics(const BallLookItem& item) {
  if (!inited) init();
  ballMats[0] = item.material ? engine::Material::CopyOf(*item.material) : nullptr;
  // The renderer gets the new pointer before the textures are written; both refer to the same
  // material, so the textures still show. An item without a material leaves slot 0 null.
  setMaterial(0);
  if (ballMats[0]) {
    ballMats[0]->SetTexture("_MainTex", item.mainTexture);
    ballMats[0]->SetTexture("_BumpMap", item.normal);
  }
  if (ControlUiRotation) transform()->SetLocalEulerAngles(item.UiCustomRotation);
}

void BallGraphics::setMaterial(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(ballMats.size())) return;
  if (auto* renderer = GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(ballMats[static_cast<size_t>(index)]);
}

void BallGraphics::ResetMaterial() {
  setMaterial(0);
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->ResetDefaulColor();
    return;
  }
  TintTrail(trailDefaultColors[0], trailDefaultColors[1]);
}

void BallGraphics::SetRedAndBlueBall(bool red) {
  // With fewer than three entries in ballMats, setMaterial ignores the missing index: the material
  // stays as it was while the trail is still tinted.
  setMaterial(red ? 2 : 1);
  const engine::Color tint = red ? kRedTrail : kBlueTrail;
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->SetTrailCustomColor(tint);
    return;
  }
  TintTrail(tint, tint);
}

void BallGraphics::SetRedAndBlueBallWithDelay(bool red, float delay) { StartRoutine(RedAndBlueAfter(red, delay)); }

engine::Routine BallGraphics::RedAndBlueAfter(bool red, float delay) {
  co_await engine::WaitForSeconds{delay};
  SetRedAndBlueBall(red);
}

engine::TrailRenderer* BallGraphics::Trail() const {
  return trailItem ? trailItem->GetComponentInChildren<engine::TrailRenderer>(true) : nullptr;
}

BallCustomizationItemTrail* BallGraphics::CosmeticTrail() const {
  return trailItem ? trailItem->GetComponentInChildren<BallCustomizationItemTrail>(true) : nullptr;
}

void BallGraphics::TintTrail(engine::Color start, engine::Color end) {
  if (engine::TrailRenderer* trail = Trail()) {
    trail->SetStartColor(start);
    trail->SetEndColor(end);
  }
}

void BallGraphics::SetupTrail(const BallCustomizationItemModelSO& item) {
  if (ControlUiRotation || item.EffectItemTemplate.empty()) return;
  if (trailItem) {
    // The name match works because a new trail object is named after its template below. A repeat
    // of the same template only swaps materials; with empty material settings the object is
    // rebuilt instead.
    if (trailItem->name() == item.EffectItemTemplate && !item.materialTrailSettings.empty()) {
      if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) cosmetic->SetCustomMaterial(item.materialTrailSettings);
      return;
    }
    engine::Destroy(trailItem.get());
    trailItem.Reset();
  }
  engine::GameObject* trail = engine::Instantiate(engine::Template::Load(item.EffectItemTemplate), gameObject());
  if (trail == nullptr) return;
  trailItem = trail;
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) cosmetic->SetCustomMaterial(item.materialTrailSettings);
  trail->SetName(item.EffectItemTemplate);
  trail->transform()->SetLocalPosition(engine::Vector3{});
  // Must run before any tint, since these are the colours a reset restores. Without a renderer the
  // former values stay.
  if (engine::TrailRenderer* renderer = Trail()) trailDefaultColors = {renderer->startColor(), renderer->endColor()};
}

void BallGraphics::ClearTrail() {
  if (trailItem) engine::Destroy(trailItem.get());
  trailItem.Reset();
}

void BallGraphics::OnBallShot() {
  EnableTrail();
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->ResetDefaulColor();
    return;
  }
  TintTrail(trailDefaultColors[0], trailDefaultColors[1]);
}

void BallGraphics::EnableTrail() {
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->EnableTrail();
  } else if (engine::TrailRenderer* trail = Trail()) {
    trail->SetEmitting(true);
  }
}

void BallGraphics::DisableTrail() {
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->DisableTrail();
  } else if (engine::TrailRenderer* trail = Trail()) {
    trail->SetEmitting(false);
  }
}

void BallGraphics::LerpColor() {
  // Alpha drops by 1.25 per second, so an opaque plain trail is gone after 0.8 s. A frame of 0.02
  // s takes 0.025, and the clamp stops it at zero.
  const float step = 1.25f * engine::Time::deltaTime();
  if (BallCustomizationItemTrail* cosmetic = CosmeticTrail()) {
    cosmetic->FadeOut(step);
    return;
  }
  engine::TrailRenderer* trail = Trail();
  if (trail == nullptr) return;
  engine::Color start = trail->startColor(), end = trail->endColor();
  start.a = std::max(0.0f, start.a - step);
  end.a = std::max(0.0f, end.a - step);
  trail->SetStartColor(start);
  trail->SetEndColor(end);
}

void BallGraphics::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ControlUiRotation", ControlUiRotation);
  v.Field("ballMats", ballMats);
  v.Field("trailItem", trailItem);
}

}  // namespace Rerora::Ball
