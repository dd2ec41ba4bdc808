#include "login/LastUsedCredentialLoginFlowConfigurator.h"

#include "login/BranchingLoginFlowStep.h"

namespace Quillon::RYLoginFlow::Configurators {

Steps::LoginFlowStepPtr LastUsedCredentialLoginFlowConfigurator::CreateConfiguration(const LoginFlowStatePtr& state) {
  evaluatePreviousCredentials = CreateStep_EvaluatePreviousCredentials();
  setLoginTargetToLastUsedCredentials = CreateStep_SetLoginTargetToLastUsedCredentials();
  showWaitConnectionPanel = CreateStep_ShowWaitForConnectionUI();
  idSourceNetworkLogin = CreateStep_IdSourceNetworkLogin();
  serverLogin = CreateStep_ServerLogin();
  abort = CreateStep_AbortLastUsedCredentialLogin();
  handleOngoingServerConnection = CreateStep_HandleOngoingServerConnection();

  // "none" continues too: a player without stored credentials signs in as a guest.
  Steps::AsBranching(evaluatePreviousCredentials, "evaluatePreviousCredentials")
      .SetSuccessors({{"none", setLoginTargetToLastUsedCredentials},
                      {"guest", setLoginTargetToLastUsedCredentials},
                      {"facebook", setLoginTargetToLastUsedCredentials},
                      {"apple", setLoginTargetToLastUsedCredentials},
                      {"timeout", abort}});
  Steps::AsBranching(idSourceNetworkLogin, "idSourceNetworkLogin")
      .SetSuccessors({{"success", serverLogin},
                      {"failure", abort},
                      {"ongoing_server_connection", handleOngoingServerConnection}});
  setLoginTargetToLastUsedCredentials->SetNext(showWaitConnectionPanel);
  showWaitConnectionPanel->SetNext(idSourceNetworkLogin);

  evaluatePreviousCredentials->PropagateFlowState(state);
  return evaluatePreviousCredentials;
}

}  // namespace Quillon::RYLoginFlow::Configurators
