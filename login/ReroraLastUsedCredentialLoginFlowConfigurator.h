#pragma once
// The last-used-credentials graph with the game's steps.

#include "login/LastUsedCredentialLoginFlowConfigurator.h"

namespace ReroraRyLoginFlow {

class ReroraLastUsedCredentialLoginFlowConfigurator
    : public Quillon::RYLoginFlow::Configurators::LastUsedCredentialLoginFlowConfigurator {
 protected:
  using StepPtr = Quillon::RYLoginFlow::Steps::LoginFlowStepPtr;
  StepPtr CreateStep_EvaluatePreviousCredentials() override;
  StepPtr CreateStep_SetLoginTargetToLastUsedCredentials() override;
  StepPtr CreateStep_ShowWaitForConnectionUI() override;
  StepPtr CreateStep_IdSourceNetworkLogin() override;
  StepPtr CreateStep_ServerLogin() override;
  StepPtr CreateStep_AbortLastUsedCredentialLogin() override;
  StepPtr CreateStep_HandleOngoingServerConnection() override;
};

}  // namespace ReroraRyLoginFlow
