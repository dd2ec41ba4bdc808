#pragma once
// Put on the exit state of a display's animator: once that state has been
// left the exit animation counts as over, and the animator's bool
// "ExitEnded" says so to whoever waits to remove the display.

#include <cstdint>

#include "engine/animation/StateMachineBehaviour.h"

namespace Quillon::PromoSystem {

class ExitStateMachine : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* ExitEndedParameter = "ExitEnded";
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int32_t layerIndex) override;
};

}  // namespace Quillon::PromoSystem
