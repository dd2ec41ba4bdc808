/*
 * Drives the keeper in the dive test scene. Awake loads the dives and fixes the start position;
 * Update returns finished clips to idle, and a click through the goal mouth resets the keeper and
 * initialises the dives. Play stands apart from the click: it starts one clip and leaves the
 * body's movement to the Move routine.
 */
#include "match/anim/AnimDef.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "match/keeper/DiveCatalogue.h"

ENGINE_REGISTER_TYPE(AnimDef, engine::Component);

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kGoalHalfWidth = 3.66f;
constexpr float kGoalHeight = 2.44f;
// Normalized time from which Update asks for idle, so a dive gives up its last tenth.
constexpr float kIdleEnd = 0.9f;

}  // namespace

void AnimDef::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("catalogue", catalogue);
  v.Field("windowHeight", windowHeight);
  v.Field("windowWidth", windowWidth);
  v.Field("initialPos", initialPos);
  v.Field("goalSize", goalSize);
  v.Field("goalOffsetY", goalOffsetY);
  v.Field("goalOffsetZ", goalOffsetZ);
  v.Field("cameras", cameras);
  v.Field("gridTrans", gridTrans);
}

void AnimDef::Awake() {
  prevAnimation = 0;
  started = true;
  if (animsData.empty() && !catalogue.empty())
    animsData = Rerora::Goalkeeper::DiveCatalogue::Load(catalogue).animations;
  // An exact zero counts as unset and takes the object's place in the scene.
  if (initialPos.ExactlyEquals(Vector3{})) initialPos = transform()->position();
  transform()->SetPosition(initialPos);
  animator = GetComponent<engine::Animator>();
  if (animator) animator->Play("Idle");
}

void AnimDef::Update() {
  if (animator) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (info.normalizedTime >= kIdleEnd) animator->Play("Idle");
    // The state is read again because Play may just have changed it. Pinning the body while idle
    // also undoes a dive's sideways movement.
    if (animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) transform()->SetPosition(initialPos);
  }
  if (engine::Input::GetMouseButtonDown(0) && cameras) {
    const Vector3 pointer = engine::Input::mousePosition();
    const engine::Ray ray = cameras->ScreenPointToRay(pointer);
    // The plane passes through the keeper's start: with a start z of 0.5, the click is measured at
    // z 0.5.
    const engine::Plane plane(Vector3::forward(), Vector3{0, 0, initialPos.z});
    float enter = 0;
    if (plane.Raycast(ray, enter)) {
      const Vector3 p = ray.GetPoint(enter);
      if (p.x > -kGoalHalfWidth && p.x < kGoalHalfWidth && p.y > 0 && p.y < kGoalHeight) {
        transform()->SetPosition(initialPos);
        startPlunge(p);
      }
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::R)) {
    if (TimeSource* source = TimeManager::Instance()->MasterSource())
      source->SetTimeMultiplier(source->TimeMultiplier() < 1 ? 1.0f : kSlowMotion);
  }
}

void AnimDef::startPlunge(Vector3 /*position*/, float time) {
  hitTime = time;
  if (!animator) return;
  // By reference, so that the stored dives themselves are initialised.
  for (auto& anim : animsData) anim.Initialize(*animator);
}

void AnimDef::Play(const Rerora::Goalkeeper::GoalkeeperAnimation& anim, engine::Animator& target, float impactTime,
                   Vector2 deltaMovement, float speed, bool mirrored) {
  target.SetSpeed(speed);
  target.Play(mirrored ? anim.nameHashMirrored : anim.nameHash, 0, 0);
  // A zero-length update makes the new state current within this call.
  target.Update(0);
  StartRoutine(Move(engine::Ref<engine::Animator>(&target), impactTime, anim.duration, deltaMovement, speed));
}

engine::Routine AnimDef::Move(engine::Ref<engine::Animator> target, float impactTime, float duration,
                              Vector2 deltaMovement, float speed) {
  // Rejects zero, negative and NaN times before the division by impactTime.
  if (!target || !(impactTime > 0)) co_return;
  engine::Transform* body = target->transform();
  // Approach: the whole movement spread over the time to the impact.
  Vector3 v = body->TransformVector(Vector3{deltaMovement.x / impactTime, deltaMovement.y / impactTime, 0});
  float t = impactTime;
  while (t > 0) {
    co_await engine::NextFrame{};
    if (!target) co_return;
    const float dt = TimeManager::deltaTime();
    body->SetPosition(body->position() + v * dt);
    t -= dt;
  }
  // Return: the vertical part is taken back, easing the speed back to normal.
  const float s = std::min(kReturnTime, duration - impactTime * speed);
  t = s;
  // A 1 s clip at speed 1 with the impact at 0.2 s has 0.8 s left, so s is capped at 0.1666. A
  // clip used up by the impact leaves nothing, and the height stays.
  if (!(s > 0)) co_return;
  v = body->TransformVector(Vector3{0, -deltaMovement.y / s, 0});
  while (t > 0) {
    co_await engine::NextFrame{};
    if (!target) co_return;
    const float dt = TimeManager::deltaTime();
    // t / s falls from 1 towards 0: a dive at speed 2 is down to 1.5 half way through the return.
    target->SetSpeed(engine::Mathf::Lerp(1.0f, speed, t / s));
    body->SetPosition(body->position() + v * dt);
    t -= dt;
  }
}
