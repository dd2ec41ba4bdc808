#pragma once
// The graph that signs in again with the identity used last: wait for the
// stored credentials, target them (guest when none), show the connection
// panel, sign in to the source and open the server session.

#include "login/LoginFlowConfigurator.h"

namespace Quillon::RYLoginFlow::Configurators {

class LastUsedCredentialLoginFlowConfigurator : public LoginFlowConfigurator {
 public:
  Steps::LoginFlowStepPtr CreateConfiguration(const LoginFlowStatePtr& state) override;

 protected:
  virtual Steps::LoginFlowStepPtr CreateStep_EvaluatePreviousCredentials() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_SetLoginTargetToLastUsedCredentials() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ShowWaitForConnectionUI() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_IdSourceNetworkLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ServerLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_AbortLastUsedCredentialLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_HandleOngoingServerConnection() = 0;

  Steps::LoginFlowStepPtr evaluatePreviousCredentials;
  Steps::LoginFlowStepPtr setLoginTargetToLastUsedCredentials;
  Steps::LoginFlowStepPtr showWaitConnectionPanel;
  Steps::LoginFlowStepPtr idSourceNetworkLogin;
  Steps::LoginFlowStepPtr serverLogin;
  Steps::LoginFlowStepPtr abort;
  Steps::LoginFlowStepPtr handleOngoingServerConnection;
};

}  // namespace Quillon::RYLoginFlow::Configurators
