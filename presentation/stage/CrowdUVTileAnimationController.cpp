/*
 * Moves one crowd group between sitting and cheering, both in its tile animation and in its
 * height. Exult and SitDown switch the animation and set isExulting; the routine started in
 * OnEnable reads that flag every kStep and moves the group towards its top or its base. The base
 * is the world height at Awake, so a group must be in place before it wakes. While enabled, the
 * group is subscribed to the crowd manager, which decides when it cheers.
 */
#include "presentation/stage/CrowdUVTileAnimationController.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/camera/TransformShaker.h"
#include "presentation/stage/CrowdManager.h"
#include "presentation/stage/UVTileSequencerControllable.h"

ENGINE_REGISTER_TYPE(Rerora::CrowdUVTileAnimationController, engine::Component);

namespace Rerora {

using Fill = UVTileSequencerControllable::FillBehaviour;
// Both changes pass through this sequence: forwards it leads on to the cheering loop, backwards to
// the sitting loop.
constexpr int32_t kTransition = 1;

void CrowdUVTileAnimationController::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("crowdGroupId", crowdGroupId);
  v.Field("exultYOffset", exultYOffset);
  v.Field("exultStandUpDuration", exultStandUpDuration);
}

void CrowdUVTileAnimationController::Awake() {
  if (exultStandUpDuration > 0) {
    // The speed is a share of the whole rise per second: 0.5 s gives 2, so a rise of 0.2 advances
    // by 0.02 in a step of 0.05 s.
    exultStandUpSpeed = 1.0f / exultStandUpDuration;
  } else {
    engine::Debug::LogError("[CrowdUVTileAnimationController] '" + gameObject()->name() +
                            "' stands up in no time; it moves at once");
    exultStandUpSpeed = 0;
  }
  baseYValue = transform()->position().y;
  highYValue = baseYValue + exultYOffset;
  tileSequencer = GetComponent<UVTileSequencerControllable>();
  transformShaker = GetComponent<TransformShaker>();
}

void CrowdUVTileAnimationController::SetShaking(bool on) {
  if (transformShaker) transformShaker->shakeEnabled = on;
}

void CrowdUVTileAnimationController::OnEnable() {
  CrowdManager* crowd = CrowdManager::Get();
  if (crowd != nullptr && crowd->crowdEnabled) {
    SitDown();
    SetShaking(true);
  }
  routine_ = StartRoutine(RiseAndSink(engine::Ref<CrowdUVTileAnimationController>(this)));
  if (crowd != nullptr) crowd->Subscribe(this);
}

void CrowdUVTileAnimationController::OnDisable() {
  SitDown();
  StopRoutine(routine_);
  // The routine is stopped and can no longer sink the group, so it is put back at its base at
  // once.
  engine::Vector3 p = transform()->position();
  p.y = baseYValue;
  transform()->SetPosition(p);
  if (CrowdManager* crowd = CrowdManager::Get()) crowd->Unsubscribe(this);
}

void CrowdUVTileAnimationController::Exult(bool autoSitDown) {
  if (autoSitDown) {
    // isExulting is left as it is, so this path does not itself start a rise, and the manager's
    // search for cheering groups does not count it.
    if (tileSequencer) tileSequencer->Play(kTransition, Fill::ForthAndBack, false);
    return;
  }
  if (tileSequencer) tileSequencer->Play(kTransition, Fill::GoToNextAndLoop, false);
  isExulting = true;
}

void CrowdUVTileAnimationController::SitDown() {
  if (tileSequencer) tileSequencer->Play(kTransition, Fill::GoToPreviousAndLoop, true);
  isExulting = false;
}

void CrowdUVTileAnimationController::RiseOrSink(float dt) {
  engine::Transform* t = transform();
  const float y = t->position().y;
  const float range = highYValue - baseYValue;
  // A stand-up time of none moves the whole way at once.
  const float step = exultStandUpSpeed > 0 ? range * exultStandUpSpeed * dt : std::abs(range);
  if (isExulting) {
    if (y < highYValue) {
      SetShaking(false);
      t->SetPosition(t->position() + engine::Vector3{0, step, 0});
    }
    return;
  }
  if (y > baseYValue) {
    engine::Vector3 p = t->position();
    // Sinking stops exactly at the base, since a full step could go below it; shaking resumes once
    // the base is reached.
    p.y = std::max(baseYValue, y - step);
    t->SetPosition(p);
  }
  if (t->position().y <= baseYValue) SetShaking(true);
}

engine::Routine CrowdUVTileAnimationController::RiseAndSink(engine::Ref<CrowdUVTileAnimationController> self) {
  float previous = engine::Time::time();
  while (self) {
    co_await engine::WaitForSeconds{kStep};
    // The group may be destroyed during the wait, so the reference is tested before it is used.
    if (!self) co_return;
    const float now = engine::Time::time();
    // The measured time is passed rather than kStep, because a wait can end later than asked and
    // the speed should not depend on the frame rate.
    self->RiseOrSink(now - previous);
    previous = now;
  }
}

}  // namespace Rerora
