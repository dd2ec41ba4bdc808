#pragma once
// The login flow engine: owns the credential store, the flow builders and the
// identity sources, and runs one login flow at a time. The game derives from
// it to fill in the store, the builders and the sources.

#include <map>
#include <memory>

#include "engine/Behaviour.h"
#include "login/IdSource.h"
#include "login/IdSourceNetwork.h"
#include "login/LoginDataPersistence.h"
#include "login/LoginFlowConfigurator.h"
#include "login/LoginFlowState.h"
#include "login/LoginFlowStep.h"

namespace Quillon::RYLoginFlow {

class LoginFlow : public engine::MonoBehaviour {
 public:
  using IdSource = Quillon::RYLoginFlow::IdSource;
  using Configurator = Quillon::RYLoginFlow::Configurator;
  using IdSourceMap = std::map<IdSource, std::shared_ptr<IdSources::IdSourceNetwork>>;

  ~LoginFlow() override;

  static LoginFlow* Instance() { return instance_; }

  bool ExecutionIsInProgress() const { return static_cast<bool>(flowInProgress_); }
  Persistence::LoginDataPersistence* GetPersistence() const { return persistence_.get(); }
  const LoginFlowStatePtr& StateOfInProgressLoginRequest() const { return stateOfInProgressLoginRequest_; }
  IdSource CurrentId() const { return currentId_; }

  void StartLoginFlowWithLastUsedCredentials();
  void StartLoginFlow(IdSource source);
  virtual void LogOut();
  // Not virtual so that the game's flow can offer a class-wide Abort of its
  // own; what a flow adds to an abort goes in AbortFlow.
  void Abort() { AbortFlow(); }
  void OnConnectionStarted(const std::string& authenticationToken, const std::string& alternateTokenToBeSaved,
                           const std::string& refreshToken);
  void OnIncorrectLogin();
  std::shared_ptr<IdSources::IdSourceNetwork> GetLoginIdSourceNetwork(IdSource source) const;

  // The server host changed: the stored session data no longer applies.
  // Static because the connection calls it whether or not a flow exists.
  static void OnHostChanged();
  static int OnHostChangedCount();

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual std::unique_ptr<Persistence::LoginDataPersistence> CreateLoginDataPersistence() = 0;
  virtual std::unique_ptr<Configurators::LoginFlowConfigurator> CreateConfigurator(Configurator kind) = 0;
  virtual IdSourceMap CreateLoginIdSources() = 0;
  virtual IdSource GetCurrentIdSource() = 0;
  virtual void AbortFlow();

 private:
  void HostChanged();

  static inline LoginFlow* instance_ = nullptr;

  IdSource currentId_ = IdSource::None;
  std::unique_ptr<Configurators::LoginFlowConfigurator> lastUsedCredentialFlowConfigurator_;
  std::unique_ptr<Configurators::LoginFlowConfigurator> idSourceFlowConfigurator_;
  IdSourceMap loginIdSources_;
  LoginFlowStatePtr stateOfInProgressLoginRequest_;
  Steps::LoginFlowStepPtr flowInProgress_;
  std::unique_ptr<Persistence::LoginDataPersistence> persistence_;
};

}  // namespace Quillon::RYLoginFlow
