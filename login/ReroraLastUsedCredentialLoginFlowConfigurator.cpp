#include "login/ReroraLastUsedCredentialLoginFlowConfigurator.h"

#include "login/ReroraSteps.h"

namespace ReroraRyLoginFlow {

using StepPtr = Quillon::RYLoginFlow::Steps::LoginFlowStepPtr;
using namespace ReroraRyLoginFlow::Steps;

StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_EvaluatePreviousCredentials() {
  return std::make_shared<ReroraEvaluatePreviousCredentials>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_SetLoginTargetToLastUsedCredentials() {
  return std::make_shared<Quillon::RYLoginFlow::Steps::SetLoginTargetToLastUsedCredentials>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_ShowWaitForConnectionUI() {
  return std::make_shared<ReroraShowWaitConnectionPanel>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_IdSourceNetworkLogin() {
  return std::make_shared<ReroraIdSourceNetworkLogin>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_ServerLogin() {
  return std::make_shared<ReroraServerLogin>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_AbortLastUsedCredentialLogin() {
  return std::make_shared<ReroraAbortLastUsedCredentialLogin>();
}
StepPtr ReroraLastUsedCredentialLoginFlowConfigurator::CreateStep_HandleOngoingServerConnection() {
  return std::make_shared<ReroraHandleOngoingServerConnection>();
}

}  // namespace ReroraRyLoginFlow
