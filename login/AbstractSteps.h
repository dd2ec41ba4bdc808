#pragma once
// The building blocks of the game's login graphs. Each is abstract where the
// game supplies a time-out, a server request or the login itself.

#include <string>

#include "engine/Routine.h"
#include "login/BranchingLoginFlowStep.h"
#include "login/IdSourceNetwork.h"
#include "login/LoginDataPersistence.h"
#include "services/TimeOut.h"

namespace Quillon::RYLoginFlow::Steps::AbstractSteps {

// Signs in to the flow's target identity source. Outcomes: "success",
// "failure", "ongoing_server_connection".
class IdSourceNetworkLogin : public BranchingLoginFlowStep, public Vel_ServicesUtils::TimeOut::TimeOutListener {
 public:
  static constexpr const char* timeOutId = "LoginFlow_IdSourceNetworkLogin_Initialization";

  void PerformStep() override;
  void PerformStepAbort() override;
  void OnTimeOut(const std::string& timeoutId) override;

 protected:
  virtual float GetInitializationTimeoutSeconds() = 0;
  virtual bool IsThereAnOngoingServerConnection() = 0;

 private:
  static engine::Routine PollInitialization(std::weak_ptr<LoginFlowStep> step);
  void OnSourceReady();
  void LoginRequest();
  void LoginResult();
  void StopPoll();

  Vel_ServicesUtils::TimeOut::TimeOut initializationTimeOut_{timeOutId};
  std::shared_ptr<IdSources::IdSourceNetwork> idSourceNetwork_;
  engine::RoutineHandle poll_{};
  bool polling_ = false;
};

class IdSourceNetworkLogout : public LoginFlowStep {
 public:
  explicit IdSourceNetworkLogout(IdSource idSource) : idSource_(idSource) {}
  void PerformStep() override;

 private:
  IdSource idSource_;
};

// Links the signed-in guest to the new identity. Outcomes: "timeout" and
// whatever TriggerRequest reports.
class LinkAttempt : public BranchingLoginFlowStep, public Vel_ServicesUtils::TimeOut::TimeOutListener {
 public:
  static constexpr const char* timeOutId = "LoginFlow_LinkAttempt";

  void PerformStep() override;
  void PerformStepAbort() override;
  void OnResult(const std::string& resultId) override;
  void OnTimeOut(const std::string& timeoutId) override;

 protected:
  virtual float GetTimeoutSeconds() = 0;
  virtual void TriggerRequest(const std::string& token) = 0;
  virtual void InvalidateRequest() = 0;

 private:
  Vel_ServicesUtils::TimeOut::TimeOut timeOut_{timeOutId};
};

// Reports the stored last identity source by its lower-case name, or "timeout".
class EvaluatePreviousCredentials : public BranchingLoginFlowStep,
                                    public Vel_ServicesUtils::TimeOut::TimeOutListener,
                                    public Persistence::LoginDataPersistenceListener {
 public:
  static constexpr const char* timeOutId = "LoginFlow_EvaluatePreviousCredentials";

  void PerformStep() override;
  void PerformStepAbort() override;
  void OnTimeOut(const std::string& timeoutId) override;
  void OnPersistenceDataReady() override;

 protected:
  virtual float GetTimeOutSeconds() = 0;

 private:
  void CredentialsData();
  void Unregister();

  Vel_ServicesUtils::TimeOut::TimeOut timeOut_{timeOutId};
};

}  // namespace Quillon::RYLoginFlow::Steps::AbstractSteps

namespace Quillon::RYLoginFlow::Steps {

class ServerLogin : public LoginFlowStep {
 public:
  void PerformStep() override;

 protected:
  // Fills in the login data and opens the server connection.
  virtual void DoLogin() = 0;
};

class SetLoginTargetToLastUsedCredentials : public LoginFlowStep {
 public:
  void PerformStep() override;
};

}  // namespace Quillon::RYLoginFlow::Steps
