#pragma once
// One step of a login flow. Steps run one after another through Execute; a
// step that waits continues the flow from its callback. Abort marks the step
// and everything after it, so nothing of an aborted flow runs again.

#include <memory>

#include "login/LoginFlowState.h"

namespace Quillon::RYLoginFlow::Steps {

class LoginFlowStep;
using LoginFlowStepPtr = std::shared_ptr<LoginFlowStep>;

class LoginFlowStep : public std::enable_shared_from_this<LoginFlowStep> {
 public:
  virtual ~LoginFlowStep() = default;

  virtual void PerformStep() = 0;
  virtual void PropagateFlowState(const LoginFlowStatePtr& state);
  virtual void AbortExecution();
  virtual void PerformStepAbort() {}

  // Returns the step itself so that chains are written in one expression.
  LoginFlowStepPtr SetNext(LoginFlowStepPtr next);
  void Execute();

  bool isAborted() const { return isAborted_; }
  const LoginFlowStatePtr& flowState() const { return flowState_; }
  const LoginFlowStepPtr& directSuccessor() const { return directSuccessor_; }

 protected:
  bool isAborted_ = false;
  LoginFlowStatePtr flowState_;
  LoginFlowStepPtr directSuccessor_;
};

class NoOpLoginFlowStep : public LoginFlowStep {
 public:
  void PerformStep() override {}
};

}  // namespace Quillon::RYLoginFlow::Steps
