/*
 * Runs the login steps against a flow whose store and identity source are controlled by the test.
 * Start creates the time manager and the flow, then Run gives a step one recorder for each
 * outcome, fills a fresh flow state and executes it. Recorders append their names to results, so
 * an empty list means the step has not branched and a second entry would mean it branched twice.
 * Time moves only when a test steps it, mostly by 0.05 seconds, against time-outs of one second.
 */
#include "login/AbstractSteps.h"

#include <functional>
#include <string>
#include <vector>

#include "core/TimeManager.h"
#include "login/LoginFlow.h"
#include "testing/EngineFixture.h"

namespace {

using namespace Quillon::RYLoginFlow;
using namespace Quillon::RYLoginFlow::Steps;
using namespace Quillon::RYLoginFlow::Steps::AbstractSteps;
using Quillon::RYLoginFlow::Persistence::PersistedData;

// A store whose readiness the test decides.
class DelayedPersistence : public Persistence::LoginDataPersistence {
 public:
  bool ready = true;
  PersistedData stored;
  std::function<void()> readyCallback;
  void BecomeReady() {
    ready = true;
    // Calls a copy, so the running function survives if readyCallback is replaced during the call.
    if (auto callback = readyCallback) callback();
  }

 protected:
  bool ImplementationIsReady() override { return ready; }
  void RegisterToImplementationReady(std::function<void()> callback) override { readyCallback = std::move(callback); }
  void UnregisterToImplementationReady() override {}
  PersistedData LoadPersistedData() override { return stored; }
  // Saving and deleting do nothing here, so the values the tests read back through Data() are
  // those the base class holds.
  void SaveLastUsedIdSource(IdSource) override {}
  void SaveGuestToken(const std::string&) override {}
  void SaveAlternateToken(const std::string&) override {}
  void CommitSave() override {}
  void DeleteLastUsedIdSource() override {}
  void DeleteGuestToken() override {}
  void DeleteFacebookToken() override {}
  void DeleteAlternateToken() override {}
};

// A source that answers LogIn at once or, with answerAtOnce off, when the test calls pending. The
// result is taken from loginSucceeds at the moment of the answer, not of the request.
class FakeSource : public IdSources::IdSourceNetwork {
 public:
  bool initialized = true;
  bool loggedIn = false;
  bool loginSucceeds = true;
  bool answerAtOnce = true;
  std::function<void()> pending;
  int32_t logOuts = 0;
  bool IsInitialized() const override { return initialized; }
  bool IsLoggedIn() const override { return loggedIn; }
  std::string AuthenticationToken() const override { return "source-token"; }
  void LogIn(std::function<void()> callback) override {
    pending = [this, callback] {
      loggedIn = loginSucceeds;
      callback();
    };
    if (answerAtOnce) pending();
  }
  void LogOut() override { ++logOuts; }
  void UpdateRefreshToken(const std::string&) override {}
};

// Read when the flow creates its store, so a test must change it before calling Start().
struct FlowSetup {
  bool persistenceReady = true;
  IdSource lastUsed = IdSource::None;
};
FlowSetup gSetup;

class StepsLoginFlow : public LoginFlow {
 public:
  std::shared_ptr<FakeSource> facebook = std::make_shared<FakeSource>();
  DelayedPersistence* store = nullptr;

 protected:
  std::unique_ptr<Persistence::LoginDataPersistence> CreateLoginDataPersistence() override {
    auto p = std::make_unique<DelayedPersistence>();
    p->ready = gSetup.persistenceReady;
    p->stored.LastUsedIdSource = gSetup.lastUsed;
    // The flow owns the store; this plain pointer only lets a test reach BecomeReady while the
    // flow keeps it.
    store = p.get();
    return p;
  }
  std::unique_ptr<Configurators::LoginFlowConfigurator> CreateConfigurator(Configurator) override {
    return std::make_unique<Configurators::NoOpLoginFlowConfigurator>();
  }
  // Facebook is the one registered source, which makes any other target a case of a missing
  // source.
  IdSourceMap CreateLoginIdSources() override { return {{IdSource::Facebook, facebook}}; }
  IdSource GetCurrentIdSource() override { return IdSource::None; }
};

class Outcome : public LoginFlowStep {
 public:
  Outcome(std::vector<std::string>* out, std::string name) : out_(out), name_(std::move(name)) {}
  void PerformStep() override { out_->push_back(name_); }

 private:
  std::vector<std::string>* out_;
  std::string name_;
};

class TestSourceLogin : public IdSourceNetworkLogin {
 public:
  bool ongoing = false;

 protected:
  float GetInitializationTimeoutSeconds() override { return 1.0f; }
  bool IsThereAnOngoingServerConnection() override { return ongoing; }
};

class TestLink : public LinkAttempt {
 public:
  std::vector<std::string> requests;
  int32_t invalidated = 0;
  std::string answerAtOnce;

 protected:
  float GetTimeoutSeconds() override { return 1.0f; }
  void TriggerRequest(const std::string& token) override {
    requests.push_back(token);
    // Answers from inside PerformStep, before Execute has returned. With an empty answer only the
    // time-out can end the step.
    if (!answerAtOnce.empty()) OnResult(answerAtOnce);
  }
  void InvalidateRequest() override { ++invalidated; }
};

class TestEvaluate : public EvaluatePreviousCredentials {
 protected:
  float GetTimeOutSeconds() override { return 1.0f; }
};

class TestServerLogin : public ServerLogin {
 public:
  int32_t logins = 0;

 protected:
  void DoLogin() override { ++logins; }
};

class AbstractStepsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The setup is a global, so it is reset here to keep one test's values out of the next.
    gSetup = FlowSetup{};
  }
  // Separate from SetUp to leave a test room to change gSetup before the flow exists.
  void Start() {
    CreateWith<TimeManager>("TimeManager");
    Step(0.05);
    flow = CreateWith<StepsLoginFlow>("LoginFlow");
  }
  // Wires every outcome to a recorder and runs the step with `target`.
  template <class S>
  void Run(const std::shared_ptr<S>& step, IdSource target, const std::vector<std::string>& outcomes) {
    BranchingLoginFlowStep::Successors map;
    for (const std::string& o : outcomes) map[o] = std::make_shared<Outcome>(&results, o);
    step->SetSuccessors(std::move(map));
    auto state = std::make_shared<LoginFlowState>();
    state->SetLogInTarget(target);
    // Differs from the source's "source-token", so a test can tell which of the two a step used or
    // left behind.
    state->SetServerAuthenticationToken("flow-token");
    // Must come before Execute, because the steps read their target and token from this state.
    step->PropagateFlowState(state);
    step->Execute();
  }
  StepsLoginFlow* flow = nullptr;
  std::vector<std::string> results;
  const std::vector<std::string> loginOutcomes{"success", "failure", "ongoing_server_connection"};
};

// The second row starts signed out, so it passes through LogIn, which answers at once and signs
// in. The third stays signed out after the same call. The fourth is signed in but stopped by the
// open connection.
TEST_F(AbstractStepsTest, SourceLoginOutcomes) {
  struct Case {
    bool loggedIn, succeeds, ongoing;
    IdSource target;
    std::string expected;
  };
  const Case cases[] = {
      {true, true, false, IdSource::Facebook, "success"},
      {false, true, false, IdSource::Facebook, "success"},
      {false, false, false, IdSource::Facebook, "failure"},
      {true, true, true, IdSource::Facebook, "ongoing_server_connection"},
      {true, true, false, IdSource::Apple, "failure"},  // not registered
  };
  Start();
  for (const Case& c : cases) {
    results.clear();
    // All rows share one fake source, so its flags are set anew each time; a login in one row
    // would otherwise carry over.
    flow->facebook->loggedIn = c.loggedIn;
    flow->facebook->loginSucceeds = c.succeeds;
    auto step = std::make_shared<TestSourceLogin>();
    step->ongoing = c.ongoing;
    Run(step, c.target, loginOutcomes);
    EXPECT_EQ(results, std::vector<std::string>{c.expected}) << c.expected;
    if (c.expected == "success") {
      EXPECT_EQ(step->flowState()->GetServerAuthenticationToken(), "source-token");
    }
  }
}

// After 0.5 of the 1.0 seconds the step is still waiting, and one more frame is enough for the
// poll to see the source ready. Another full second then passes the original limit without a
// second outcome. In the second half the source stays unready, so 1.2 seconds end in "failure".
TEST_F(AbstractStepsTest, SourceLoginWaitsForInitialisationWithinItsTimeOut) {
  Start();
  flow->facebook->initialized = false;
  flow->facebook->loggedIn = true;
  auto step = std::make_shared<TestSourceLogin>();
  Run(step, IdSource::Facebook, loginOutcomes);
  StepSeconds(0.5, 0.05);
  EXPECT_TRUE(results.empty());
  flow->facebook->initialized = true;
  Step(0.05);
  EXPECT_EQ(results, std::vector<std::string>{"success"});
  StepSeconds(1.0, 0.05);
  EXPECT_EQ(results.size(), 1u);  // the time-out was stopped

  results.clear();
  flow->facebook->initialized = false;
  auto never = std::make_shared<TestSourceLogin>();  // the flow would hold it
  Run(never, IdSource::Facebook, loginOutcomes);
  StepSeconds(1.2, 0.05);
  EXPECT_EQ(results, std::vector<std::string>{"failure"});
}

TEST_F(AbstractStepsTest, AbortedSourceLoginIgnoresALateCallback) {
  Start();
  flow->facebook->answerAtOnce = false;
  auto step = std::make_shared<TestSourceLogin>();
  Run(step, IdSource::Facebook, loginOutcomes);
  step->AbortExecution();
  // The local still owns the step, so the callback's weak pointer locks and LoginResult runs with
  // a signed-in source. That results stays empty shows that an aborted step does not branch even
  // then.
  flow->facebook->pending();
  StepSeconds(1.5, 0.05);
  EXPECT_TRUE(results.empty());
}

// The quick link is answered while its time-out is already running, so the 1.5 seconds that follow
// prove that the answer stopped it. The silent link gets no answer: its request is invalidated
// once and "timeout" is the sole outcome.
TEST_F(AbstractStepsTest, LinkAttemptReportsTheAnswerOrTimesOut) {
  Start();
  auto quick = std::make_shared<TestLink>();
  quick->answerAtOnce = "not_linked_to_any_account";
  Run(quick, IdSource::Facebook, {"success", "timeout", "not_linked_to_any_account"});
  EXPECT_EQ(quick->requests, std::vector<std::string>{"flow-token"});
  StepSeconds(1.5, 0.05);
  EXPECT_EQ(results, std::vector<std::string>{"not_linked_to_any_account"});
  EXPECT_EQ(quick->invalidated, 0);

  results.clear();
  auto silent = std::make_shared<TestLink>();
  Run(silent, IdSource::Facebook, {"success", "timeout"});
  StepSeconds(1.5, 0.05);
  EXPECT_EQ(results, std::vector<std::string>{"timeout"});
  EXPECT_EQ(silent->invalidated, 1);
}

TEST_F(AbstractStepsTest, EvaluateReadsTheStoredSource) {
  gSetup.lastUsed = IdSource::Apple;
  Start();
  auto step = std::make_shared<TestEvaluate>();
  Run(step, IdSource::None, {"none", "guest", "facebook", "apple", "timeout"});
  // The store is ready from the start, so the outcome is there without stepping time.
  EXPECT_EQ(results, std::vector<std::string>{"apple"});
  EXPECT_EQ(step->flowState()->GetLastUsedIdSource(), IdSource::Apple);
}

// Both steps listen to the same store, but the first is aborted before it loads. A single "guest"
// therefore shows that the abort removed its listener. The last second takes the waiting step to
// 1.5 seconds, past its limit, to show that its time-out was stopped as well.
TEST_F(AbstractStepsTest, EvaluateWaitsForTheStoreAndStopsListeningWhenAborted) {
  gSetup.persistenceReady = false;
  gSetup.lastUsed = IdSource::Guest;
  Start();
  const std::vector<std::string> outcomes{"none", "guest", "timeout"};
  auto aborted = std::make_shared<TestEvaluate>();
  Run(aborted, IdSource::None, outcomes);
  aborted->AbortExecution();
  auto waiting = std::make_shared<TestEvaluate>();
  Run(waiting, IdSource::None, outcomes);
  StepSeconds(0.5, 0.05);
  flow->store->BecomeReady();
  EXPECT_EQ(results, std::vector<std::string>{"guest"});
  StepSeconds(1.0, 0.05);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(AbstractStepsTest, EvaluateTimesOutWhenTheStoreNeverLoads) {
  gSetup.persistenceReady = false;
  Start();
  auto step = std::make_shared<TestEvaluate>();
  Run(step, IdSource::None, {"none", "timeout"});
  // Just beyond the one-second limit, with the store still not ready.
  StepSeconds(1.2, 0.05);
  EXPECT_EQ(results, std::vector<std::string>{"timeout"});
}

TEST_F(AbstractStepsTest, TargetAndServerLoginSteps) {
  Start();
  auto state = std::make_shared<LoginFlowState>();
  auto setTarget = std::make_shared<SetLoginTargetToLastUsedCredentials>();
  auto login = std::make_shared<TestServerLogin>();
  // SetNext returns the step to start from: executing it sets the target and then runs the login.
  LoginFlowStepPtr head = setTarget->SetNext(login);
  head->PropagateFlowState(state);
  flow->GetPersistence()->UpdateAlternateToken("kept");
  head->Execute();
  EXPECT_EQ(state->GetLogInTarget(), IdSource::Guest);  // nothing stored: guest
  EXPECT_EQ(login->logins, 1);
  EXPECT_EQ(flow->GetPersistence()->Data().LastUsedIdSource, IdSource::Guest);
  // The flow state carried no alternate token, so the login left the stored one alone.
  EXPECT_EQ(flow->GetPersistence()->Data().AlternateToken, "kept");

  // With a last used source known, the target follows it instead of falling back to guest, and the
  // token now in the state replaces "kept".
  state->SetLastUsedIdSource(IdSource::Facebook);
  state->SetAlternateTokenToUpdateBeforeLoggingIn("new-alt");
  auto again = std::make_shared<SetLoginTargetToLastUsedCredentials>();
  LoginFlowStepPtr second = again->SetNext(std::make_shared<TestServerLogin>());
  second->PropagateFlowState(state);
  second->Execute();
  EXPECT_EQ(state->GetLogInTarget(), IdSource::Facebook);
  EXPECT_EQ(flow->GetPersistence()->Data().AlternateToken, "new-alt");

  // Needs no flow state, since the source to sign out of is given to the constructor.
  std::make_shared<IdSourceNetworkLogout>(IdSource::Facebook)->Execute();
  EXPECT_EQ(flow->facebook->logOuts, 1);
}

}  // namespace
