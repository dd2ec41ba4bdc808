#include "login/LastUsedCredentialLoginFlowConfigurator.h"

#include <stdexcept>

#include "login/BranchingLoginFlowStep.h"

namespace Quillon::RYLoginFlow::Configurators {

namespace {

Steps::BranchingLoginFlowStep& Branching(const Steps::LoginFlowStepPtr& step, const char* field) {
  auto* branching = dynamic_cast<Steps::BranchingLoginFlowStep*>(step.get());
  if (!branching) throw std::logic_error(std::string("login graph: ") + field + " must be a branching step");
  return *branching;
}

}  // namespace

Steps::LoginFlowStepPtr LastUsedCredentialLoginFlowConfigurator::CreateConfiguration(const LoginFlowStatePtr& state) {
  evaluatePreviousCredentials = CreateStep_EvaluatePreviousCredentials();
  setLoginTargetToLastUsedCredentials = CreateStep_SetLoginTargetToLastUsedCredentials();
  showWaitConnectionPanel = CreateStep_ShowWaitForConnectionUI();
  idSourceNetworkLogin = CreateStep_IdSourceNetworkLogin();
  serverLogin = CreateStep_ServerLogin();
  abort = CreateStep_AbortLastUsedCredentialLogin();
  handleOngoingServerConnection = CreateStep_HandleOngoingServerConnection();

  // "none" continues too: a player without stored credentials signs in as a guest.
  Branching(evaluatePreviousCredentials, "evaluatePreviousCredentials")
      .SetSuccessors({{"none", setLoginTargetToLastUsedCredentials},
                      {"guest", setLoginTargetToLastUsedCredentials},
                      {"facebook", setLoginTargetToLastUsedCredentials},
                      {"apple", setLoginTargetToLastUsedCredentials},
                      {"timeout", abort}});
  Branching(idSourceNetworkLogin, "idSourceNetworkLogin")
      .SetSuccessors({{"success", serverLogin},
                      {"failure", abort},
                      {"ongoing_server_connection", handleOngoingServerConnection}});
  setLoginTargetToLastUsedCredentials->SetNext(showWaitConnectionPanel);
  showWaitConnectionPanel->SetNext(idSourceNetworkLogin);

  evaluatePreviousCredentials->PropagateFlowState(state);
  return evaluatePreviousCredentials;
}

}  // namespace Quillon::RYLoginFlow::Configurators
