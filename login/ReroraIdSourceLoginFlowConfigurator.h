#pragma once
// The identity-source graph with the game's steps.

#include "login/IdSourceLoginFlowConfigurator.h"

namespace ReroraRyLoginFlow {

class ReroraIdSourceLoginFlowConfigurator : public Quillon::RYLoginFlow::Configurators::IdSourceLoginFlowConfigurator {
 protected:
  using StepPtr = Quillon::RYLoginFlow::Steps::LoginFlowStepPtr;
  StepPtr CreateStep_IdSourceNetworkLogin() override;
  StepPtr CreateStep_LinkAttempt() override;
  StepPtr CreateStep_ServerLogout() override;
  StepPtr CreateStep_ServerLogin() override;
  StepPtr CreateStep_EvaluatePreviousCredentials() override;
  StepPtr CreateStep_ConfirmIdentityChange() override;
  StepPtr CreateStep_IdSourceNetworkLogout(Quillon::RYLoginFlow::IdSource idSource) override;
  StepPtr CreateStep_ShowLoginErrorUI() override;
  StepPtr CreateStep_AbortLogin() override;
  StepPtr CreateStep_HandleOngoingServerConnection() override;
  StepPtr CreateStep_DismissConnectionUi() override;
  StepPtr CreateStep_TerminateFlowWithoutChangingCredentials() override;
  StepPtr CreateStep_ConfirmLogoutAndTryAgain() override;
  StepPtr CreateStep_LogoutAndShowLoginPage() override;
};

}  // namespace ReroraRyLoginFlow
