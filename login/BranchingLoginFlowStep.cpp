#include "login/BranchingLoginFlowStep.h"

namespace Quillon::RYLoginFlow::Steps {

void BranchingLoginFlowStep::PropagateFlowState(const LoginFlowStatePtr& state) {
  LoginFlowStep::PropagateFlowState(state);
  for (auto& [id, step] : successorsByResultId_)
    if (step) step->PropagateFlowState(state);
}

void BranchingLoginFlowStep::AbortExecution() {
  LoginFlowStep::AbortExecution();
  for (auto& [id, step] : successorsByResultId_)
    if (step) step->AbortExecution();
}

void BranchingLoginFlowStep::OnResult(const std::string& resultId) {
  auto found = successorsByResultId_.find(resultId);
  if (found == successorsByResultId_.end() || !found->second) return;
  LoginFlowStepPtr next = found->second;
  next->Execute();
}

LoginFlowStepPtr BranchingLoginFlowStep::SetSuccessors(Successors successors) {
  successorsByResultId_.clear();
  successorsByResultId_ = std::move(successors);
  return shared_from_this();
}

}  // namespace Quillon::RYLoginFlow::Steps
