/*
 * Gives the abstract login steps their configured time-outs, server requests and login data, and
 * adds small steps that show panels or end the flow. A step does its work in PerformStep or in the
 * hooks its base class calls, reading the target from the shared flow state. Branching steps name
 * their outcome with a string, which has to match a branch of the login graph.
 */
#pragma once
// The game's login steps: the abstract steps given their time-outs, server
// requests and login, and the plain steps that drive the connection panel,
// the yes/no panels and the facade.

#include <string>

#include "login/AbstractSteps.h"
#include "login/ReroraLoginFlow.h"
#include "protocol/session.pb.h"

namespace ReroraRyLoginFlow::Steps {

using Quillon::RYLoginFlow::IdSource;
using Quillon::RYLoginFlow::Steps::BranchingLoginFlowStep;
using Quillon::RYLoginFlow::Steps::LoginFlowStep;

class ReroraIdSourceNetworkLogin : public Quillon::RYLoginFlow::Steps::AbstractSteps::IdSourceNetworkLogin {
 public:
  // Used when the configuration has no value under the key below; the same holds for the other
  // steps' defaults.
  static constexpr float defaultTimeoutSeconds = 5.0f;
  static constexpr const char* timeoutKey = "loginFlowIdSourceNetworkLoginTimeoutSeconds";

 protected:
  float GetInitializationTimeoutSeconds() override;
  bool IsThereAnOngoingServerConnection() override;
};

// Sends one link request at a time and accepts its answer only while that request is pending.
class ReroraLinkAttempt : public Quillon::RYLoginFlow::Steps::AbstractSteps::LinkAttempt {
 public:
  static constexpr float defaultTimeoutSeconds = 5.0f;
  static constexpr const char* timeoutKey = "loginFlowLinkAttemptTimeoutSeconds";

  // Changes nothing, so it can be asked before the step runs; TriggerRequest checks it again.
  bool ShouldSkip() const;

 protected:
  float GetTimeoutSeconds() override;
  void TriggerRequest(const std::string& token) override;
  void InvalidateRequest() override;
  void PerformStepAbort() override;

 private:
  // Applies the server's answer to the link request and reports its outcome.
  void HandleResult(const protocol::upgrade_guest_result& result);
  // Stores the feedback before it reports the outcome.
  void TriggerResult(const std::string& resultId, ReroraLoginFlow::FinalFeedback feedback);

  // True from just before sending until the answer, a time-out or an abort; a late answer finds it
  // false and is ignored.
  bool requestPending_ = false;
};

class ReroraEvaluatePreviousCredentials
    : public Quillon::RYLoginFlow::Steps::AbstractSteps::EvaluatePreviousCredentials {
 public:
  static constexpr float defaultTimeoutSeconds = 15.0f;
  static constexpr const char* timeoutKey = "loginFlowEvaluatePreviousCredentialsTimeoutSeconds";

 protected:
  float GetTimeOutSeconds() override;
};

class ReroraServerLogin : public Quillon::RYLoginFlow::Steps::ServerLogin {
 public:
  // Overwrites the player's login data, and changes nothing when there is no player record.
  void SetupLoginData();
  // The protocol realm of the flow's target: Apple 8, Facebook 1, else Guest 0.
  int32_t ConvertLoginTargetToRealm() const;

 protected:
  void DoLogin() override;
};

class ReroraIdSourceNetworkLogout : public Quillon::RYLoginFlow::Steps::AbstractSteps::IdSourceNetworkLogout {
 public:
  // The identity to sign out of is fixed when the step is built, not read from the flow's target.
  explicit ReroraIdSourceNetworkLogout(IdSource idSource) : IdSourceNetworkLogout(idSource) {}
};

// Outcomes "continue" and "abort".
class ReroraConfirmIdentityChange : public BranchingLoginFlowStep {
 public:
  void PerformStep() override;
};

// Outcomes "logout_and_try_again" and "abort".
class ReroraConfirmLogoutAndTryAgain : public BranchingLoginFlowStep {
 public:
  void PerformStep() override;
};

class ReroraShowWaitConnectionPanel : public LoginFlowStep {
 public:
  void PerformStep() override;
};

class ReroraShowLoginErrorUI : public LoginFlowStep {
 public:
  void PerformStep() override;
};

// Gives up the login and any request waiting for the next session state, but does not log the
// player out.
class ReroraAbortLogin : public LoginFlowStep {
 public:
  void PerformStep() override;
};

class ReroraAbortLastUsedCredentialLogin : public LoginFlowStep {
 public:
  void PerformStep() override;
};

// Unlike ReroraAbortLogin, this also takes the wait panel down and logs the player out.
class ReroraAbortCurrentFlowAndLogout : public LoginFlowStep {
 public:
  void PerformStep() override;
};

// Postpones the login to the next session state instead of starting a second one.
class ReroraHandleOngoingServerConnection : public LoginFlowStep {
 public:
  void PerformStep() override;
};

class ReroraDismissConnectionUI : public LoginFlowStep {
 public:
  void PerformStep() override;
};

// Ends the flow with the player's present sign-in kept, then shows the final feedback.
class ReroraTerminateFlowWithoutChangingCredentials : public LoginFlowStep {
 public:
  void PerformStep() override;
};

}  // namespace ReroraRyLoginFlow::Steps
