/*
 * Points the animator's look at the active ball during each inverse-kinematics pass while the
 * component is enabled, and clears that look when it is disabled.
 */
#include "match/keeper/LookAtTarget.h"

#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "match/control/GameplayManager.h"

ENGINE_REGISTER_TYPE(Rerora::Goalkeeper::LookAtTarget, engine::Component);

namespace Rerora::Goalkeeper {

using engine::Vector3;

const engine::MessageTable& LookAtTarget::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnAnimatorIK", &LookAtTarget::OnAnimatorIK)});
  return table;
}

void LookAtTarget::Awake() { animator = GetComponent<engine::Animator>(); }

void LookAtTarget::OnAnimatorIK(int32_t /*layer*/) {
  if (!animator) return;
  if (!enabled()) {
    // Once: the pass that follows sees the look already cleared.
    if (animator->lookAtWeight() == 0 && animator->lookAtPosition().ExactlyEquals(Vector3::zero())) return;
    // Position and weight are both cleared before the zero-time update, since the check above
    // needs both at zero to return; otherwise a pass run by that update would come back here.
    animator->SetLookAtPosition(Vector3::zero());
    animator->SetLookAtWeight(0);
    animator->Update(0);
    return;
  }
  GameplayManager* manager = GameplayManager::Get();
  if (manager == nullptr) return;
  const engine::Transform* ball = manager->GetStateData().GetActiveBall();
  // With no active ball the animator keeps the look it was last given.
  if (ball == nullptr) return;
  animator->SetLookAtPosition(ball->position());
  animator->SetLookAtWeight(kLookWeight);
}

}  // namespace Rerora::Goalkeeper
