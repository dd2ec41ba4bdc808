/*
 * Sets the animator's flag on state exit and never clears it, so a replay needs other code to
 * reset it.
 */
#include "promotions/engine/ExitStateMachine.h"

#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(ExitStateMachine, engine::StateMachineBehaviour);

void ExitStateMachine::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  animator.SetBool(ExitEndedParameter, true);
}

}  // namespace Quillon::PromoSystem
