#include "login/IdSourceLoginFlowConfigurator.h"

#include "login/BranchingLoginFlowStep.h"

namespace Quillon::RYLoginFlow::Configurators {

Steps::LoginFlowStepPtr IdSourceLoginFlowConfigurator::CreateConfiguration(const LoginFlowStatePtr& state) {
  const IdSource target = state ? state->GetLogInTarget() : IdSource::None;
  const IdSource current = state ? state->GetCurrentIdSource() : IdSource::None;
  idSourceNetworkLogin = CreateStep_IdSourceNetworkLogin();
  linkAttempt = CreateStep_LinkAttempt();
  serverLogout = CreateStep_ServerLogout();
  serverLogin = CreateStep_ServerLogin();
  evaluatePreviousCredentials = CreateStep_EvaluatePreviousCredentials();
  confirmIdentityChange = CreateStep_ConfirmIdentityChange();
  idSourceNetworkLogoutNewIdentity = CreateStep_IdSourceNetworkLogout(target);
  idSourceNetworkLogoutOldIdentity = CreateStep_IdSourceNetworkLogout(current);
  loginErrorUi = CreateStep_ShowLoginErrorUI();
  abortLogin = CreateStep_AbortLogin();
  handleOngoingServerConnection = CreateStep_HandleOngoingServerConnection();
  dismissConnectionUi = CreateStep_DismissConnectionUi();
  terminateFlowWithoutChangingCredentials = CreateStep_TerminateFlowWithoutChangingCredentials();
  confirmLogoutAndTryAgain = CreateStep_ConfirmLogoutAndTryAgain();
  logoutAndShowLoginPage = CreateStep_LogoutAndShowLoginPage();

  Steps::AsBranching(idSourceNetworkLogin, "idSourceNetworkLogin")
      .SetSuccessors({{"success", linkAttempt},
                      {"failure", loginErrorUi},
                      {"ongoing_server_connection", handleOngoingServerConnection}});
  Steps::AsBranching(linkAttempt, "linkAttempt")
      .SetSuccessors({{"success", evaluatePreviousCredentials},
                      {"failure", confirmIdentityChange},
                      {"not_linked_to_any_account", confirmLogoutAndTryAgain},
                      {"timeout", loginErrorUi},
                      {"abort", loginErrorUi},
                      {"skip", serverLogin}});
  // "none" has no successor: the flow stops there.
  Steps::AsBranching(evaluatePreviousCredentials, "evaluatePreviousCredentials")
      .SetSuccessors({{"guest", serverLogout},
                      {"apple", serverLogout},
                      {"facebook", terminateFlowWithoutChangingCredentials},
                      {"timeout", loginErrorUi}});
  Steps::AsBranching(confirmIdentityChange, "confirmIdentityChange")
      .SetSuccessors({{"continue", idSourceNetworkLogoutOldIdentity}, {"abort", idSourceNetworkLogoutNewIdentity}});
  Steps::AsBranching(confirmLogoutAndTryAgain, "confirmLogoutAndTryAgain")
      .SetSuccessors(
          {{"logout_and_try_again", logoutAndShowLoginPage}, {"abort", idSourceNetworkLogoutNewIdentity}});

  serverLogout->SetNext(serverLogin);
  loginErrorUi->SetNext(abortLogin);
  idSourceNetworkLogoutNewIdentity->SetNext(dismissConnectionUi);
  dismissConnectionUi->SetNext(abortLogin);
  idSourceNetworkLogoutOldIdentity->SetNext(serverLogout);

  idSourceNetworkLogin->PropagateFlowState(state);
  return idSourceNetworkLogin;
}

}  // namespace Quillon::RYLoginFlow::Configurators
