#include "login/LoginFlow.h"

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Quillon::RYLoginFlow {

namespace {

int& HostChanges() {
  static int count = 0;
  static const bool registered = (engine::OnEngineReset([] { HostChanges() = 0; }), true);
  (void)registered;
  return count;
}

}  // namespace

LoginFlow::~LoginFlow() {
  if (instance_ == this) instance_ = nullptr;
}

void LoginFlow::Awake() {
  instance_ = this;
  currentId_ = IdSource::None;
  persistence_ = CreateLoginDataPersistence();
  if (persistence_) persistence_->Initialize();
  lastUsedCredentialFlowConfigurator_ = CreateConfigurator(Configurator::LastUsedCredential);
  idSourceFlowConfigurator_ = CreateConfigurator(Configurator::IdSourceLogin);
  loginIdSources_ = CreateLoginIdSources();
}

void LoginFlow::OnDestroy() {
  if (flowInProgress_) flowInProgress_->AbortExecution();
  flowInProgress_.reset();
  if (instance_ == this) instance_ = nullptr;
}

void LoginFlow::StartLoginFlowWithLastUsedCredentials() {
  if (flowInProgress_) {
    engine::Debug::LogError("StartLoginFlowWithLastUsedCredentials - flow already in progress!");
    flowInProgress_->AbortExecution();
  }
  stateOfInProgressLoginRequest_ = std::make_shared<LoginFlowState>();
  flowInProgress_ = lastUsedCredentialFlowConfigurator_
                        ? lastUsedCredentialFlowConfigurator_->CreateConfiguration(stateOfInProgressLoginRequest_)
                        : nullptr;
  if (Steps::LoginFlowStepPtr flow = flowInProgress_) flow->Execute();
}

void LoginFlow::StartLoginFlow(IdSource source) {
  if (flowInProgress_) {
    engine::Debug::LogError("StartLoginFlow - " + IdSourceName(source) + " - flow already in progress!");
    flowInProgress_->AbortExecution();
  }
  stateOfInProgressLoginRequest_ = std::make_shared<LoginFlowState>();
  stateOfInProgressLoginRequest_->SetLogInTarget(source);
  stateOfInProgressLoginRequest_->SetCurrentIdSource(GetCurrentIdSource());
  flowInProgress_ =
      idSourceFlowConfigurator_ ? idSourceFlowConfigurator_->CreateConfiguration(stateOfInProgressLoginRequest_) : nullptr;
  if (Steps::LoginFlowStepPtr flow = flowInProgress_) flow->Execute();
}

void LoginFlow::LogOut() {
  if (persistence_) persistence_->OnLogOut();
}

void LoginFlow::AbortFlow() {
  if (Steps::LoginFlowStepPtr flow = flowInProgress_) flow->AbortExecution();
  flowInProgress_.reset();
  // The aborted request must not name the session that starts next: a guest
  // session would otherwise be stored under the aborted request's target.
  stateOfInProgressLoginRequest_.reset();
}

void LoginFlow::OnConnectionStarted(const std::string& authenticationToken,
                                    const std::string& alternateTokenToBeSaved, const std::string& refreshToken) {
  IdSource source = currentId_;
  if (stateOfInProgressLoginRequest_) {
    source = stateOfInProgressLoginRequest_->GetLogInTarget();
    currentId_ = source;
  }
  if (persistence_) persistence_->SaveSessionData(source, authenticationToken, alternateTokenToBeSaved);
  if (currentId_ == IdSource::Apple) {
    auto found = loginIdSources_.find(IdSource::Apple);
    if (found != loginIdSources_.end() && found->second) found->second->UpdateRefreshToken(refreshToken);
  }
  stateOfInProgressLoginRequest_.reset();
  flowInProgress_.reset();
}

void LoginFlow::OnIncorrectLogin() {
  if (persistence_) persistence_->OnIncorrectLogin(GetCurrentIdSource() == IdSource::Guest);
}

std::shared_ptr<IdSources::IdSourceNetwork> LoginFlow::GetLoginIdSourceNetwork(IdSource source) const {
  auto found = loginIdSources_.find(source);
  if (found != loginIdSources_.end() && found->second) return found->second;
  return std::make_shared<IdSources::NullIdSourceNetwork>();
}

void LoginFlow::HostChanged() {
  if (persistence_) persistence_->OnHostChanged();
  Abort();
}

void LoginFlow::OnHostChanged() {
  ++HostChanges();
  if (LoginFlow* flow = Instance()) flow->HostChanged();
}

int LoginFlow::OnHostChangedCount() { return HostChanges(); }

}  // namespace Quillon::RYLoginFlow
