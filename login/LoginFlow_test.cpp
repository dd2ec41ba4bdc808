/*
 * Runs LoginFlow against an in-memory store, configurators that return whatever graph a test
 * supplies, and one recording identity source. TestLoginFlow hands these in through the factory
 * methods and keeps raw pointers to them, so a test can steer the flow and then read what it
 * wrote. The tests end a flow by a session, an abort, a second start or a host change, then check
 * the stored data and whether a flow still counts as running. No server takes part: the tests call
 * OnConnectionStarted and OnIncorrectLogin themselves.
 */
#include "login/LoginFlow.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "login/BranchingLoginFlowStep.h"
#include "services/TimeOut.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYLoginFlow;
using Quillon::RYLoginFlow::Persistence::PersistedData;

// An in-memory store that counts what reaches it.
class LoginMemoryPersistence : public Persistence::LoginDataPersistence {
 public:
  int32_t commits = 0;
  std::vector<std::string> writes;

 protected:
  // Ready from the start, so the callback given to RegisterToImplementationReady can be dropped.
  bool ImplementationIsReady() override { return true; }
  void RegisterToImplementationReady(std::function<void()>) override {}
  void UnregisterToImplementationReady() override {}
  PersistedData LoadPersistedData() override { return {}; }
  // Of the logged writes only the realm carries its value; tokens are logged by kind, and a
  // leading minus marks a deletion.
  void SaveLastUsedIdSource(IdSource id) override { writes.push_back("realm:" + IdSourceName(id)); }
  void SaveGuestToken(const std::string&) override { writes.push_back("guest"); }
  void SaveAlternateToken(const std::string&) override { writes.push_back("alternate"); }
  void CommitSave() override { ++commits; }
  void DeleteLastUsedIdSource() override { writes.push_back("-realm"); }
  void DeleteGuestToken() override { writes.push_back("-guest"); }
  void DeleteFacebookToken() override { writes.push_back("-facebook"); }
  void DeleteAlternateToken() override { writes.push_back("-alternate"); }
};

class FunctionConfigurator : public Configurators::LoginFlowConfigurator {
 public:
  std::function<Steps::LoginFlowStepPtr(const LoginFlowStatePtr&)> build;
  Steps::LoginFlowStepPtr CreateConfiguration(const LoginFlowStatePtr& state) override {
    // Without a build function the graph is a single step that does nothing. The flow still counts
    // as in progress after that step has run, until a session or an abort ends it.
    Steps::LoginFlowStepPtr first = build ? build(state) : std::make_shared<Steps::NoOpLoginFlowStep>();
    // Gives the whole graph the state of the request. Without this, Execute would make a separate
    // state for each step, and the steps would not see the login target.
    first->PropagateFlowState(state);
    return first;
  }
};

struct RefreshRecorder : IdSources::NullIdSourceNetwork {
  std::vector<std::string> refreshTokens;
  void UpdateRefreshToken(const std::string& token) override { refreshTokens.push_back(token); }
};

class TestLoginFlow : public LoginFlow {
 public:
  // This pointer and the two below are set by the factory methods, while the base class owns the
  // objects. They are null until then and must not be used once the flow is gone.
  FunctionConfigurator* lastUsed = nullptr;
  FunctionConfigurator* idSource = nullptr;
  LoginMemoryPersistence* memory = nullptr;
  std::shared_ptr<RefreshRecorder> apple = std::make_shared<RefreshRecorder>();
  IdSource current = IdSource::None;

 protected:
  std::unique_ptr<Persistence::LoginDataPersistence> CreateLoginDataPersistence() override {
    auto p = std::make_unique<LoginMemoryPersistence>();
    memory = p.get();
    return p;
  }
  std::unique_ptr<Configurators::LoginFlowConfigurator> CreateConfigurator(Configurator kind) override {
    auto c = std::make_unique<FunctionConfigurator>();
    (kind == Configurator::LastUsedCredential ? lastUsed : idSource) = c.get();
    return c;
  }
  IdSourceMap CreateLoginIdSources() override { return {{IdSource::Apple, apple}}; }
  IdSource GetCurrentIdSource() override { return current; }
};

// Waits on a time-out hosted on the flow, like the game's waiting steps.
class WaitingStep : public Steps::BranchingLoginFlowStep, public Vel_ServicesUtils::TimeOut::TimeOutListener {
 public:
  explicit WaitingStep(int32_t* fired) : fired_(fired) {}
  void PerformStep() override {
    timeOut_.SetComponent(LoginFlow::Instance());
    timeOut_.SetTimeOutListener(this);
    timeOut_.SetTimeOutSeconds(1.0f);
    timeOut_.StartTimeOut();
  }
  // OnTimeOut counts without looking at isAborted_, so the time-out itself has to be stopped here
  // or an aborted step would still be counted.
  void PerformStepAbort() override { timeOut_.StopTimeOut(); }
  // Reports no outcome, so the flow stays in progress after the time-out.
  void OnTimeOut(const std::string&) override { ++*fired_; }

 private:
  int32_t* fired_;
  Vel_ServicesUtils::TimeOut::TimeOut timeOut_{"wait"};
};

class LoginFlowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    Step(0.05);
    flow = CreateWith<TestLoginFlow>("LoginFlow");
  }
  TestLoginFlow* flow = nullptr;
};

TEST_F(LoginFlowTest, CreationBuildsEverythingOnce) {
  EXPECT_EQ(LoginFlow::Instance(), flow);
  ASSERT_NE(flow->memory, nullptr);
  // The store can be initialized this early because it reports itself ready at once and loads
  // empty data.
  EXPECT_TRUE(flow->GetPersistence()->IsInitialized());
  EXPECT_NE(flow->lastUsed, nullptr);
  EXPECT_NE(flow->idSource, nullptr);
  // An unregistered source is a null source.
  EXPECT_TRUE(flow->GetLoginIdSourceNetwork(IdSource::Facebook)->IsInitialized());
  EXPECT_FALSE(flow->GetLoginIdSourceNetwork(IdSource::Facebook)->IsLoggedIn());
}

TEST_F(LoginFlowTest, SessionIsRecordedUnderTheRequestTarget) {
  flow->current = IdSource::Guest;
  flow->StartLoginFlow(IdSource::Apple);
  EXPECT_TRUE(flow->ExecutionIsInProgress());
  EXPECT_EQ(flow->StateOfInProgressLoginRequest()->GetCurrentIdSource(), IdSource::Guest);
  // The request's target, Apple, names the session, not the Guest identity that was current when
  // the flow began. The refresh token goes to the Apple source, and the flow ends.
  flow->OnConnectionStarted("auth", "alt", "refresh");
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_EQ(flow->CurrentId(), IdSource::Apple);
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::Apple);
  EXPECT_EQ(flow->GetPersistence()->Data().AlternateToken, "alt");
  EXPECT_EQ(flow->apple->refreshTokens, (std::vector<std::string>{"refresh"}));
  // A later session without a request keeps the previous identity.
  flow->OnConnectionStarted("auth2", "", "r2");
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::Apple);
}

TEST_F(LoginFlowTest, AnAbortedRequestDoesNotNameTheNextSession) {
  flow->StartLoginFlow(IdSource::Facebook);
  flow->Abort();
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  flow->OnConnectionStarted("guest-token", "", "");
  // The abort dropped the Facebook target, and no earlier session had set an identity, so the
  // session is stored under None.
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::None);
  EXPECT_EQ(flow->CurrentId(), IdSource::None);
  flow->Abort();  // nothing running: harmless
}

TEST_F(LoginFlowTest, SameSessionDataWritesNothing) {
  flow->GetPersistence()->SaveSessionData(IdSource::Guest, "g");
  // Taken after the first save, so the check does not depend on how many commits that save needed.
  const int32_t commits = flow->memory->commits;
  flow->GetPersistence()->SaveSessionData(IdSource::Guest, "g", "");
  EXPECT_EQ(flow->memory->commits, commits);
  flow->GetPersistence()->SaveSessionData(IdSource::Facebook, "fb-token");
  // A token saved for Facebook leaves the guest token alone; only the realm changes.
  EXPECT_EQ(flow->GetPersistence()->Data().GuestToken, "g");
  EXPECT_EQ(flow->memory->writes.back(), "realm:Facebook");
}

TEST_F(LoginFlowTest, StartingASecondFlowAbortsTheFirstAndItsTimeOut) {
  int32_t firstFired = 0;
  int32_t secondFired = 0;
  // Keeps the first step alive after its flow is replaced, so that a count of zero comes from the
  // abort and not from the step's destruction.
  std::shared_ptr<WaitingStep> first;
  flow->lastUsed->build = [&](const LoginFlowStatePtr&) { return first = std::make_shared<WaitingStep>(&firstFired); };
  flow->StartLoginFlowWithLastUsedCredentials();
  EXPECT_EQ(flow->StateOfInProgressLoginRequest()->GetLogInTarget(), IdSource::None);
  flow->lastUsed->build = [&](const LoginFlowStatePtr&) { return std::make_shared<WaitingStep>(&secondFired); };
  flow->StartLoginFlowWithLastUsedCredentials();
  // The second start is reported as an error but still goes ahead, replacing the first flow.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "flow already in progress"));
  EXPECT_TRUE(first->isAborted());
  // Longer than the one-second time-out, so both would have fired by now if the first had not been
  // stopped.
  StepSeconds(1.5, 0.05);
  EXPECT_EQ(firstFired, 0);
  EXPECT_EQ(secondFired, 1);
  EXPECT_TRUE(flow->ExecutionIsInProgress());
}

TEST_F(LoginFlowTest, HostChangeForgetsEverythingAndAborts) {
  flow->GetPersistence()->SaveSessionData(IdSource::Guest, "g", "a");
  flow->StartLoginFlow(IdSource::Guest);
  // The count is static and carries over between tests, so only its increase can be checked.
  const int before = LoginFlow::OnHostChangedCount();
  LoginFlow::OnHostChanged();
  EXPECT_EQ(LoginFlow::OnHostChangedCount(), before + 1);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_EQ(flow->GetPersistence()->Data().GuestToken, "");
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::None);
}

TEST_F(LoginFlowTest, IncorrectLoginForgetsWhatTheServerRefused) {
  flow->GetPersistence()->SaveSessionData(IdSource::Guest, "g", "a");
  flow->current = IdSource::Guest;
  flow->OnIncorrectLogin();
  EXPECT_EQ(flow->GetPersistence()->Data().GuestToken, "");
  // Only the refused guest token and the last used source are forgotten; the alternate token stays
  // stored.
  EXPECT_EQ(flow->GetPersistence()->Data().AlternateToken, "a");
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::None);
}

}  // namespace
