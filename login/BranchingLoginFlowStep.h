#pragma once
// A step that continues with the successor registered for its outcome. An
// outcome without a successor ends the flow there.

#include <map>
#include <string>

#include "login/LoginFlowStep.h"

namespace Quillon::RYLoginFlow::Steps {

class BranchingLoginFlowStep : public LoginFlowStep {
 public:
  using Successors = std::map<std::string, LoginFlowStepPtr>;

  void PropagateFlowState(const LoginFlowStatePtr& state) override;
  void AbortExecution() override;
  virtual void OnResult(const std::string& resultId);

  LoginFlowStepPtr SetSuccessors(Successors successors);
  const Successors& successorsByResultId() const { return successorsByResultId_; }

 protected:
  Successors successorsByResultId_;
};

// For the graph builders: every step with outcomes is a branching step, so a
// factory that returns anything else is a programming error, caught at once
// (std::logic_error naming `field`).
BranchingLoginFlowStep& AsBranching(const LoginFlowStepPtr& step, const char* field);

}  // namespace Quillon::RYLoginFlow::Steps
