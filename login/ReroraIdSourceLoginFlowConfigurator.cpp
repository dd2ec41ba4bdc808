#include "login/ReroraIdSourceLoginFlowConfigurator.h"

#include "login/ReroraSteps.h"

namespace ReroraRyLoginFlow {

using StepPtr = Quillon::RYLoginFlow::Steps::LoginFlowStepPtr;
using namespace ReroraRyLoginFlow::Steps;

StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_IdSourceNetworkLogin() {
  return std::make_shared<ReroraIdSourceNetworkLogin>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_LinkAttempt() { return std::make_shared<ReroraLinkAttempt>(); }
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_ServerLogout() {
  return std::make_shared<Quillon::RYLoginFlow::Steps::NoOpLoginFlowStep>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_ServerLogin() { return std::make_shared<ReroraServerLogin>(); }
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_EvaluatePreviousCredentials() {
  return std::make_shared<ReroraEvaluatePreviousCredentials>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_ConfirmIdentityChange() {
  return std::make_shared<ReroraConfirmIdentityChange>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_IdSourceNetworkLogout(Quillon::RYLoginFlow::IdSource idSource) {
  return std::make_shared<ReroraIdSourceNetworkLogout>(idSource);
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_ShowLoginErrorUI() {
  return std::make_shared<ReroraShowLoginErrorUI>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_AbortLogin() { return std::make_shared<ReroraAbortLogin>(); }
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_HandleOngoingServerConnection() {
  return std::make_shared<ReroraHandleOngoingServerConnection>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_DismissConnectionUi() {
  return std::make_shared<ReroraDismissConnectionUI>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_TerminateFlowWithoutChangingCredentials() {
  return std::make_shared<ReroraTerminateFlowWithoutChangingCredentials>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_ConfirmLogoutAndTryAgain() {
  return std::make_shared<ReroraConfirmLogoutAndTryAgain>();
}
StepPtr ReroraIdSourceLoginFlowConfigurator::CreateStep_LogoutAndShowLoginPage() {
  return std::make_shared<ReroraAbortCurrentFlowAndLogout>();
}

}  // namespace ReroraRyLoginFlow
