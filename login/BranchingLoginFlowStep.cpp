#include "login/BranchingLoginFlowStep.h"

#include <stdexcept>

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

BranchingLoginFlowStep& AsBranching(const LoginFlowStepPtr& step, const char* field) {
  auto* branching = dynamic_cast<BranchingLoginFlowStep*>(step.get());
  if (!branching) throw std::logic_error(std::string("login graph: ") + field + " must be a branching step");
  return *branching;
}

}  // namespace Quillon::RYLoginFlow::Steps
