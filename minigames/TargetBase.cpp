/*
 * Holds what the kinds of target share: the table of their properties by type, and the steps of a
 * pooled object's life. OnInstantiation finds the renderer once, OnRequested makes the target
 * visible and untaken for each new use and fades it in, and Free gives it back to its pool. The
 * rows of the table must stay in the order of TargetType, whose value is the index.
 */
#include "minigames/TargetBase.h"

#include <array>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "minigames/TargetsUtils.h"

ENGINE_REGISTER_TYPE(Rerora::Targets::TargetBase, engine::Behaviour);

namespace Rerora::Targets {

namespace {

constexpr uint8_t kAll = 0xFF;
constexpr uint8_t Bit(int32_t i) { return static_cast<uint8_t>(1u << i); }
constexpr uint8_t kHigh = Bit(2);
constexpr uint8_t kLow = Bit(0);

// By TargetType: a bullseye blocks its cell and the ones above and below it;
// a corner target the Mid and High cells of its column.
constexpr std::array<TargetTypeData, kTargetTypeCount> kTypesData = {{
    {TargetClass::Movable, true, true, false, {kAll, kAll, 0, -1, 1, 3}},
    {TargetClass::Placeable, true, true, false, {kAll, kHigh, 0, 0, 1, 1}},
    {TargetClass::Placeable, true, true, false, {kAll, kLow, 0, 0, 1, 1}},
    {TargetClass::Static, false, false, false, {Bit(4), kHigh, 0, -1, 1, 2}},
    {TargetClass::Static, false, false, false, {Bit(0), kHigh, 0, -1, 1, 2}},
    {TargetClass::Animated, true, true, false, {kAll, kAll, 0, -1, 1, 3}},
    {TargetClass::Movable, true, true, false, {kAll, kAll, 0, -1, 1, 3}},
}};

}  // namespace

const TargetTypeData& TargetBase::GetTypeData(TargetType type) {
  const auto index = static_cast<size_t>(type);
  // Types come from our own enumeration; anything else reads as a bullseye.
  return index < kTypesData.size() ? kTypesData[index] : kTypesData[0];
}

void TargetBase::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("targetType", targetType);
  v.Field("lookAtPlayer", lookAtPlayer);
  // The type's data is derived and not stored as a field, so it is looked up again once the type
  // has been read.
  if (v.IsReading()) targetTypeData = GetTypeData(targetType);
}

void TargetBase::OnInstantiation() {
  // The flag, not the renderer, records the search, so a target without one is not searched again.
  if (!rendererLooked_) {
    rendererLooked_ = true;
    renderer = gameObject()->GetComponentInChildren<engine::Renderer>(true);
  }
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void TargetBase::OnRequested() {
  GameplayManager* match = GameplayManager::Get();
  // Outside a match the argument is null, so an override of Reset must accept that.
  Reset(match != nullptr ? &match->GetStateData() : nullptr);
  StartFadeIn();
}

void TargetBase::StartFadeIn() {
  if (renderer) StartRoutine(TargetsUtils::FadeInTarget(renderer));
}

void TargetBase::Reset(GameplayManagerStateData* /*data*/) {
  if (renderer) renderer->SetEnabled(true);
  tookBy = 0;
}

void TargetBase::OnUpdate(GameplayManagerStateData& data) {
  // Turns against the camera's viewing direction, not toward its position: a camera looking along
  // +z gives a target facing -z wherever it stands.
  if (!lookAtPlayer || !data.mainCam) return;
  // Faces the camera.
  transform()->SetRotation(engine::Quaternion::LookRotation(-data.mainCam->transform()->forward()));
}

void TargetBase::Free() {
  // Dropped even for a target that belongs to no pool.
  uniqueId = -1;
  if (!pool_.IsNull()) pool_.Free(this);
}

engine::Vector3 TargetBase::CurrentWorldPosition() const { return transform()->position(); }

}  // namespace Rerora::Targets
