#pragma once

#include <cstdint>

#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Game code attached to an animator state by type name in controller data
// ("behaviours": ["PopupSound"]). Each animator gets its own instances, made
// through the type registry when the controller is bound, so a subclass must be
// registered: ENGINE_REGISTER_TYPE(PopupSound, engine::StateMachineBehaviour).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // The state has become current (Play) or has started as a transition's
    // target; called after the update that made it so.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int32_t /*layerIndex*/) {}

    // The state has stopped playing: another took its place (Play, a
    // transition without blend) or the blend away from it has finished.
    // Called after that update, in order with the entries.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int32_t /*layerIndex*/) {}
};

}  // namespace engine
