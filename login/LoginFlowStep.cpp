#include "login/LoginFlowStep.h"

namespace Quillon::RYLoginFlow::Steps {

void LoginFlowStep::PropagateFlowState(const LoginFlowStatePtr& state) {
  flowState_ = state;
  if (directSuccessor_) directSuccessor_->PropagateFlowState(state);
}

void LoginFlowStep::AbortExecution() {
  isAborted_ = true;
  PerformStepAbort();
  if (directSuccessor_) directSuccessor_->AbortExecution();
}

LoginFlowStepPtr LoginFlowStep::SetNext(LoginFlowStepPtr next) {
  directSuccessor_ = std::move(next);
  return shared_from_this();
}

void LoginFlowStep::Execute() {
  // Hold the step alive while it runs: a step may end the flow that owns it.
  LoginFlowStepPtr current = shared_from_this();
  while (current && !current->isAborted_) {
    if (!current->flowState_) current->flowState_ = std::make_shared<LoginFlowState>();
    current->PerformStep();
    current = current->directSuccessor_;
  }
}

}  // namespace Quillon::RYLoginFlow::Steps
