#pragma once
// The graph that signs in to a chosen identity source, links the current
// account to it on the server and reconnects with it. The game chooses the
// step classes through the factories.

#include "login/LoginFlowConfigurator.h"

namespace Quillon::RYLoginFlow::Configurators {

class IdSourceLoginFlowConfigurator : public LoginFlowConfigurator {
 public:
  Steps::LoginFlowStepPtr CreateConfiguration(const LoginFlowStatePtr& state) override;

 protected:
  virtual Steps::LoginFlowStepPtr CreateStep_IdSourceNetworkLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_LinkAttempt() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ServerLogout() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ServerLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_EvaluatePreviousCredentials() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ConfirmIdentityChange() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_IdSourceNetworkLogout(IdSource idSource) = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ShowLoginErrorUI() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_AbortLogin() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_HandleOngoingServerConnection() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_DismissConnectionUi() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_TerminateFlowWithoutChangingCredentials() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_ConfirmLogoutAndTryAgain() = 0;
  virtual Steps::LoginFlowStepPtr CreateStep_LogoutAndShowLoginPage() = 0;

  Steps::LoginFlowStepPtr idSourceNetworkLogin;
  Steps::LoginFlowStepPtr linkAttempt;
  Steps::LoginFlowStepPtr serverLogout;
  Steps::LoginFlowStepPtr serverLogin;
  Steps::LoginFlowStepPtr evaluatePreviousCredentials;
  Steps::LoginFlowStepPtr confirmIdentityChange;
  Steps::LoginFlowStepPtr idSourceNetworkLogoutNewIdentity;
  Steps::LoginFlowStepPtr idSourceNetworkLogoutOldIdentity;
  Steps::LoginFlowStepPtr loginErrorUi;
  Steps::LoginFlowStepPtr abortLogin;
  Steps::LoginFlowStepPtr handleOngoingServerConnection;
  Steps::LoginFlowStepPtr dismissConnectionUi;
  Steps::LoginFlowStepPtr terminateFlowWithoutChangingCredentials;
  Steps::LoginFlowStepPtr confirmLogoutAndTryAgain;
  Steps::LoginFlowStepPtr logoutAndShowLoginPage;
};

}  // namespace Quillon::RYLoginFlow::Configurators
