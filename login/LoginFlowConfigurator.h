#pragma once
// Builds a fresh graph of steps for one login request.

#include "login/LoginFlowStep.h"

namespace Quillon::RYLoginFlow::Configurators {

class LoginFlowConfigurator {
 public:
  virtual ~LoginFlowConfigurator() = default;
  // Returns the first step of the new graph.
  virtual Steps::LoginFlowStepPtr CreateConfiguration(const LoginFlowStatePtr& state) = 0;
};

class NoOpLoginFlowConfigurator : public LoginFlowConfigurator {
 public:
  Steps::LoginFlowStepPtr CreateConfiguration(const LoginFlowStatePtr&) override {
    return std::make_shared<Steps::NoOpLoginFlowStep>();
  }
};

}  // namespace Quillon::RYLoginFlow::Configurators
