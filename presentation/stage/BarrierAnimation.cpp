/*
 * Restarts one named clip on each ball hit, which arrives through the message table, using the
 * Animation that Awake finds among the children.
 */
#include "presentation/stage/BarrierAnimation.h"

#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(Rerora::BarrierAnimation, engine::Component);

namespace Rerora {

void BarrierAnimation::Awake() { anim = GetComponentInChildren<engine::Animation>(true); }

// Sets the first child's local rotation to zero on each enable; the count check covers an object
// without children.
void BarrierAnimation::OnEnable() {
  if (transform()->childCount() > 0) transform()->GetChild(0)->SetLocalEulerAngles(engine::Vector3{});
}

void BarrierAnimation::OnBallHit(engine::Object* /*ball*/) {
  if (!anim) return;
  engine::AnimationState* clip = anim->GetState(kAnimationName);
  // Without an Animation or a clip of this name the hit does nothing.
  if (clip == nullptr) return;
  // Rewinding first makes a hit during playback start the clip over.
  anim->Rewind(kAnimationName);
  anim->Play(kAnimationName);
  clip->speed = 1;
}

const engine::MessageTable& BarrierAnimation::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnBallHit", &BarrierAnimation::OnBallHit)});
  return table;
}

}  // namespace Rerora
