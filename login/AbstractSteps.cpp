/*
 * Implements login steps that wait for something outside and then report one named outcome through
 * OnResult, which selects the next step. Waiting steps arm a time-out with themselves as listener,
 * and stop it when an answer or an abort comes first. Steps hand data on through the shared flow
 * state: the target source, the authentication token and the last used source.
 */
#include "login/AbstractSteps.h"

#include "login/LoginFlow.h"

namespace Quillon::RYLoginFlow::Steps::AbstractSteps {

namespace {

// Only configures the time-out; callers start it afterwards, when its component, listener and
// length are set.
void Prepare(Vel_ServicesUtils::TimeOut::TimeOut& timeOut, Vel_ServicesUtils::TimeOut::TimeOutListener* listener,
             float seconds) {
  timeOut.SetComponent(LoginFlow::Instance());
  timeOut.SetTimeOutListener(listener);
  timeOut.SetTimeOutSeconds(seconds);
}

}  // namespace

// ---- IdSourceNetworkLogin ----

void IdSourceNetworkLogin::PerformStep() {
  LoginFlow* flow = LoginFlow::Instance();
  idSourceNetwork_ = flow ? flow->GetLoginIdSourceNetwork(flowState_->GetLogInTarget())
                          : std::make_shared<IdSources::NullIdSourceNetwork>();
  if (idSourceNetwork_->IsInitialized()) {
    LoginRequest();
    return;
  }
  Prepare(initializationTimeOut_, this, GetInitializationTimeoutSeconds());
  initializationTimeOut_.StartTimeOut();
  if (isAborted_ || !flow) return;
  // Raised before the routine starts, since the routine ends as soon as it finds this false.
  polling_ = true;
  poll_ = flow->StartRoutine(PollInitialization(weak_from_this()));
}

// Static and given a weak pointer, so that polling never keeps a discarded step alive.
engine::Routine IdSourceNetworkLogin::PollInitialization(std::weak_ptr<LoginFlowStep> weak) {
  while (true) {
    auto step = std::static_pointer_cast<IdSourceNetworkLogin>(weak.lock());
    if (!step || !step->polling_) co_return;
    if (step->idSourceNetwork_->IsInitialized()) {
      // Lowered first, so that a StopPoll reached from OnSourceReady does not stop the routine it
      // is running in.
      step->polling_ = false;
      step->OnSourceReady();
      co_return;
    }
    // Without this the routine would own the step across the frame.
    step.reset();
    co_await engine::NextFrame{};
  }
}

void IdSourceNetworkLogin::OnSourceReady() {
  initializationTimeOut_.StopTimeOut();
  LoginRequest();
}

void IdSourceNetworkLogin::LoginRequest() {
  if (idSourceNetwork_->IsLoggedIn()) {
    LoginResult();
    return;
  }
  std::weak_ptr<LoginFlowStep> weak = weak_from_this();
  idSourceNetwork_->LogIn([weak] {
    if (auto step = std::static_pointer_cast<IdSourceNetworkLogin>(weak.lock())) step->LoginResult();
  });
}

// The token reaches the flow state only on success; both other outcomes leave the earlier one in
// place.
void IdSourceNetworkLogin::LoginResult() {
  if (!idSourceNetwork_->IsLoggedIn()) {
    OnResult("failure");
    return;
  }
  if (IsThereAnOngoingServerConnection()) {
    OnResult("ongoing_server_connection");
    return;
  }
  flowState_->SetServerAuthenticationToken(idSourceNetwork_->AuthenticationToken());
  OnResult("success");
}

// Looks at the source once more, as it may have become ready since the last poll. The poll is
// stopped first so that it cannot request a second login.
void IdSourceNetworkLogin::OnTimeOut(const std::string&) {
  StopPoll();
  if (idSourceNetwork_ && idSourceNetwork_->IsInitialized()) LoginRequest();
  else OnResult("failure");
}

void IdSourceNetworkLogin::StopPoll() {
  if (polling_) {
    polling_ = false;
    if (LoginFlow* flow = LoginFlow::Instance()) flow->StopRoutine(poll_);
  }
  poll_ = {};
}

void IdSourceNetworkLogin::PerformStepAbort() {
  StopPoll();
  initializationTimeOut_.StopTimeOut();
}

// ---- IdSourceNetworkLogout ----

void IdSourceNetworkLogout::PerformStep() {
  if (LoginFlow* flow = LoginFlow::Instance()) flow->GetLoginIdSourceNetwork(idSource_)->LogOut();
}

// ---- LinkAttempt ----

void LinkAttempt::PerformStep() {
  Prepare(timeOut_, this, GetTimeoutSeconds());
  timeOut_.StartTimeOut();
  if (isAborted_) return;
  TriggerRequest(flowState_->GetServerAuthenticationToken());
}

// Every outcome passes through here, so an answered link cannot time out later.
void LinkAttempt::OnResult(const std::string& resultId) {
  timeOut_.StopTimeOut();
  BranchingLoginFlowStep::OnResult(resultId);
}

void LinkAttempt::OnTimeOut(const std::string&) {
  InvalidateRequest();
  OnResult("timeout");
}

void LinkAttempt::PerformStepAbort() { timeOut_.StopTimeOut(); }

// ---- EvaluatePreviousCredentials ----

void EvaluatePreviousCredentials::PerformStep() {
  Prepare(timeOut_, this, GetTimeOutSeconds());
  LoginFlow* flow = LoginFlow::Instance();
  Persistence::LoginDataPersistence* persistence = flow ? flow->GetPersistence() : nullptr;
  // Without a store there is nothing to wait for, so the outcome is reported at once.
  if (!persistence) {
    OnResult("timeout");
    return;
  }
  if (persistence->IsInitialized()) {
    CredentialsData();
    return;
  }
  timeOut_.StartTimeOut();
  // Registered after the time-out starts, so that the store's answer finds it running and can stop
  // it.
  if (!isAborted_) persistence->Register(this);
}

// The outcome is the source's name, Apple giving "apple", so the graph needs a successor for each
// source that may be stored.
void EvaluatePreviousCredentials::CredentialsData() {
  const IdSource last = LoginFlow::Instance()->GetPersistence()->Data().LastUsedIdSource;
  flowState_->SetLastUsedIdSource(last);
  OnResult(IdSourceLowerName(last));
}

void EvaluatePreviousCredentials::OnPersistenceDataReady() {
  Unregister();
  timeOut_.StopTimeOut();
  CredentialsData();
}

void EvaluatePreviousCredentials::OnTimeOut(const std::string&) {
  Unregister();
  OnResult("timeout");
}

void EvaluatePreviousCredentials::Unregister() {
  if (LoginFlow* flow = LoginFlow::Instance())
    if (flow->GetPersistence()) flow->GetPersistence()->Unregister(this);
}

void EvaluatePreviousCredentials::PerformStepAbort() {
  Unregister();
  timeOut_.StopTimeOut();
}

}  // namespace Quillon::RYLoginFlow::Steps::AbstractSteps

namespace Quillon::RYLoginFlow::Steps {

void ServerLogin::PerformStep() {
  if (LoginFlow* flow = LoginFlow::Instance()) {
    if (Persistence::LoginDataPersistence* persistence = flow->GetPersistence()) {
      persistence->SaveSessionData(flowState_->GetLogInTarget(), flowState_->GetServerAuthenticationToken());
      const std::string alternate = flowState_->GetAlternateTokenToUpdateBeforeLoggingIn();
      // An empty token means no change; the stored one is kept.
      if (!alternate.empty()) persistence->UpdateAlternateToken(alternate);
    }
  }
  DoLogin();
}

void SetLoginTargetToLastUsedCredentials::PerformStep() {
  const IdSource last = flowState_->GetLastUsedIdSource();
  flowState_->SetLogInTarget(last == IdSource::None ? IdSource::Guest : last);
}

}  // namespace Quillon::RYLoginFlow::Steps
