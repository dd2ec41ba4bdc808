// Sign-in end to end: the game's login flow, the server connection and a
// loopback game server over TLS, with the credentials kept on disk, the two
// bound together by the composition root.

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "testing/LoginTestSupport.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"
#include "engine/SceneManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::GameServerTestPeer;
using freekick::testing::LoopbackServerFixture;
using protocol::req;
using Quillon::RYLoginFlow::IdSource;
using ReroraRyLoginFlow::ReroraLoginDataPersistence;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

constexpr const char* kIssuedToken = "issued-guest-token-5150";
constexpr const char* kRefusedToken = "refused-guest-token-7";

class LoginLoopbackTest : public LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartPeer();
    // The server signs a new guest in with a token of its own, takes a kept
    // token back, and refuses one token it no longer knows.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() != req::CreateSession) return;
      const std::string& token = request.create_session_data().authentication_token();
      req reply;
      if (token == kRefusedToken) {
        reply.set_type(req::Disconnect);
        reply.mutable_disconnect_data()->set_reason(protocol::disconnect::IncorrectLogin);
        reply.mutable_disconnect_data()->set_should_retry_sensible(true);
      } else {
        reply.set_type(req::SessionState);
        reply.mutable_session_state_data()->set_authentication_token(token.empty() ? kIssuedToken : token);
      }
      replies.push_back(reply);
    });
    StartGame();
  }

  void TearDown() override {
    peer_.reset();
    EngineFixture::TearDown();
  }

  // What the scenes hold at start-up: the task queue, the preference store,
  // the player record, the connection, the login flow and the interface.
  void StartGame() {
    freekick::app::CompositionRoot::Bind();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    // Frozen, the queue's per-frame budget lets a frame run every queued
    // answer however slow the machine is.
    CreateWith<TaskExecutorScript>("TaskExecutor")->SetStopwatchClock([] { return int64_t{0}; });
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    CreateWith<PlayerData>("PlayerData");
    connection_ = AddConnection(peer_->Port());
    flow_ = CreateWith<ReroraLoginFlow>("LoginFlow");
    ASSERT_TRUE(flow_->GetPersistence()->IsInitialized());
    // The game has run frames since the interface loaded, so its first-frame
    // sweep of panels is behind it; without this frame the sweep would hide
    // what the test's sign-in shows whenever the store was ready at once.
    Step(0.0);
  }

  void RestartGame() {
    Restart();
    StartGame();
  }

  // No game time passes, so no login time-out fires; the preference store
  // finishes its saves and loads on the way.
  bool Pump(const std::function<bool()>& done, int32_t maxFrames = 10000) {
    return StepUntil(
        [&] {
          Prefs::OnUpdate();
          return done();
        },
        maxFrames);
  }

  bool SessionOpen() const { return connection_->SessionStateArrived(); }
  const Quillon::RYLoginFlow::Persistence::PersistedData& Stored() const { return flow_->GetPersistence()->Data(); }

  std::vector<protocol::create_session> CreateSessions() const {
    std::vector<protocol::create_session> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == req::CreateSession) out.push_back(r.create_session_data());
    }
    return out;
  }

  bool InPlainFiles(const std::string& text) const {
    return login_test::InFilesOutsideProtectedStore(persistentPath(), text);
  }

  ServerConnection* connection_ = nullptr;
  ReroraLoginFlow* flow_ = nullptr;
};

TEST_F(LoginLoopbackTest, LastUsedCredentialsSignANewGuestInAndKeepTheTokenProtectedAcrossRuns) {
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  ASSERT_EQ(CreateSessions().size(), 1u);
  EXPECT_EQ(CreateSessions()[0].realm(), protocol::create_session::Guest);
  EXPECT_TRUE(CreateSessions()[0].authentication_token().empty());
  EXPECT_FALSE(flow_->ExecutionIsInProgress());
  EXPECT_EQ(Stored().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);

  ASSERT_TRUE(Pump([] { return !Prefs::isSavingSharedData(); }));
  EXPECT_EQ(Prefs::GetSharedString(ReroraLoginDataPersistence::realmID, ""), "Guest");
  EXPECT_FALSE(InPlainFiles(kIssuedToken));
  for (const LogEntry& entry : log().entries()) EXPECT_EQ(entry.message.find(kIssuedToken), std::string::npos);

  // The next run signs in to the same account with the kept token.
  RestartGame();
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  ASSERT_EQ(CreateSessions().size(), 2u);
  EXPECT_EQ(CreateSessions()[1].realm(), protocol::create_session::Guest);
  EXPECT_EQ(CreateSessions()[1].authentication_token(), kIssuedToken);
  EXPECT_FALSE(InPlainFiles(kIssuedToken));
}

TEST_F(LoginLoopbackTest, WithoutNetworkTheStartUpLandsOnTheLoginPage) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  Pump([] { return false; }, 50);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::NO_NETWORK);
  EXPECT_FALSE(flow_->ExecutionIsInProgress());
  EXPECT_EQ(peer_->Connections(), 0);
  EXPECT_EQ(Stored().LastUsedIdSource, IdSource::None);
}

TEST_F(LoginLoopbackTest, LosingTheNetworkDuringASessionLandsOnTheLoginPage) {
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  peer_->DropAll();
  ASSERT_TRUE(Pump([] { return UIManager::ActivePageName() == "LoginPage"; }));
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::NO_NETWORK);
  // The session that was open stays stored.
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);
}

// A guest's create_session is on its way when the player asks for another
// identity; that request is aborted, or still waits for its sign-in, when the
// guest session arrives. The session is the guest's and is stored as such.
TEST_F(LoginLoopbackTest, AGuestSessionIsStoredAsGuestWhateverFlowStartedOrAbortedMeanwhile) {
  for (const bool abortTheOtherFlow : {true, false}) {
    SCOPED_TRACE(abortTheOtherFlow ? "other flow aborted" : "other flow still waiting");
    peer_->HoldSessionState();
    ReroraLoginFlow::LoginWithLastUsedCredentials(true);
    ASSERT_TRUE(Pump([&] { return peer_->SessionStateHeld(); }));

    // Facebook is not set up, so its sign-in waits for the source to come up.
    flow_->StartWrappedLoginFlow(IdSource::Facebook);
    ASSERT_TRUE(flow_->ExecutionIsInProgress());
    if (abortTheOtherFlow) ReroraLoginFlow::Abort();

    peer_->ReleaseSessionState();
    ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
    EXPECT_EQ(Stored().LastUsedIdSource, IdSource::Guest);
    EXPECT_EQ(Stored().GuestToken, kIssuedToken);
    EXPECT_TRUE(Stored().AlternateToken.empty());
    ASSERT_TRUE(Pump([] { return !Prefs::isSavingSharedData(); }));
    EXPECT_EQ(Prefs::GetSharedString(ReroraLoginDataPersistence::realmID, ""), "Guest");
    // A flow that was not aborted goes on with its own sign-in.
    EXPECT_EQ(flow_->ExecutionIsInProgress(), !abortTheOtherFlow);

    RestartGame();
    ASSERT_EQ(Stored().LastUsedIdSource, IdSource::Guest);
    ASSERT_EQ(Stored().GuestToken, kIssuedToken);
    // Next round starts from a fresh install.
    flow_->ClearDataOnUserDeletion();
  }
}

TEST_F(LoginLoopbackTest, ALoginDeferredToTheNextSessionStateStartsWhenItArrives) {
  peer_->HoldSessionState();
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return peer_->SessionStateHeld(); }));
  flow_->RequestLoginAtNextSessionState(IdSource::Facebook);
  // A re-login meanwhile starts nothing: the deferred login will run.
  ReroraLoginFlow::LoginWithLastUsedCredentials(false);
  EXPECT_FALSE(flow_->ExecutionIsInProgress());

  peer_->ReleaseSessionState();
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  EXPECT_FALSE(flow_->loginRequestToTriggerAtNextSessionState().requestIsActive);
  ASSERT_TRUE(flow_->ExecutionIsInProgress());
  ASSERT_NE(flow_->StateOfInProgressLoginRequest(), nullptr);
  EXPECT_EQ(flow_->StateOfInProgressLoginRequest()->GetLogInTarget(), IdSource::Facebook);
  // The wrapped login waits for its own first session state.
  EXPECT_FALSE(ServerConnection::initSessionStateArrived);
  // The session that did arrive is the guest's.
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);
}

TEST_F(LoginLoopbackTest, ARefusedGuestTokenIsForgottenAndANewGuestSignsIn) {
  flow_->GetPersistence()->SaveSessionData(IdSource::Guest, kRefusedToken);
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  const std::vector<protocol::create_session> sent = CreateSessions();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.front().authentication_token(), kRefusedToken);
  EXPECT_TRUE(sent.back().authentication_token().empty());
  EXPECT_EQ(Stored().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);
}

TEST_F(LoginLoopbackTest, ALinkRequestWithoutAConnectionOpensAGuestSessionFirst) {
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    req reply;
    if (request.type() == req::CreateSession) {
      reply.set_type(req::SessionState);
      reply.mutable_session_state_data()->set_authentication_token(request.create_session_data().authentication_token());
    } else if (request.type() == req::UpgradeGuestRequest) {
      reply.set_type(req::UpgradeGuestResponse);
      reply.mutable_upgrade_guest_response_data()->set_result(protocol::upgrade_guest_result::Success);
    } else {
      return;
    }
    replies.push_back(reply);
  });
  flow_->GetPersistence()->SaveSessionData(IdSource::Facebook, "");
  ASSERT_EQ(Stored().LastUsedIdSource, IdSource::Facebook);

  int32_t results = 0;
  ReroraRyLoginFlow::LoginServices::SendUpgradeGuestRequest(IdSource::Facebook, "fb-token", "",
                                                            [&](const protocol::upgrade_guest_result&) { ++results; });
  // The stored realm is the guest's while the link is under way.
  EXPECT_EQ(Stored().LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(Prefs::GetSharedString(ReroraLoginDataPersistence::realmID, ""), "Guest");
  ASSERT_TRUE(Pump([&] { return results == 1; }));
  const std::vector<req> received = peer_->Received();
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].type(), req::CreateSession);
  // The session restarts the ping and asks for the player's info before the link is sent again.
  std::vector<req::type_enum> afterSession;
  for (size_t i = 1; i < received.size(); ++i) {
    if (received[i].type() != req::Ping && received[i].type() != req::UserInfoRequest) {
      afterSession.push_back(received[i].type());
    }
  }
  ASSERT_FALSE(afterSession.empty());
  EXPECT_EQ(afterSession[0], req::UpgradeGuestRequest);
}

// Every connect attempt is refused: after the last retry the player sees the
// failure on the login page, with no spinner left up; once the server answers
// again, one retry signs in once.
TEST_F(LoginLoopbackTest, WhenEveryAttemptIsRefusedTheFailureIsShownAndOneRetrySignsIn) {
  GameServerTestPeer refusing(certificates_->WrongHost());
  // The endpoint the client uses, moved to the working server further down.
  engine::Object::DestroyImmediate(connection_->gameObject());
  ServerConnection::SetLaunchEndpoint(ServerConnection::LaunchEndpoint{"localhost", refusing.Port(), ""});
  connection_ = AddConnection(refusing.Port());

  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  for (int32_t attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(Pump([&] { return refusing.FailedHandshakes() == attempt; }));
    if (attempt == 5) break;
    ASSERT_TRUE(Pump([&] { return connection_->IsWaitingForReconnection(); }));
    // While attempts are left the player keeps waiting.
    EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
    StepSeconds(0.6, 0.1);
  }
  ASSERT_TRUE(Pump([] { return UIRoot::IsNetworkErrorShown(); }));
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS);
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  StepSeconds(3.0, 0.1);
  EXPECT_EQ(refusing.FailedHandshakes(), 5);
  EXPECT_FALSE(connection_->IsWaitingForReconnection());

  // The server is back; the player retries from the network-error panel.
  connection_->SetCustomConnection("localhost", peer_->Port(), 0);
  UIRoot::RemoveNetworkErrorPanel();
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  ASSERT_TRUE(Pump([&] { return SessionOpen(); }));
  EXPECT_EQ(UIWaitConnectionPanel::Current()->Title(), UIWaitConnectionPanel::kLoadPlayerDataKey);
  StepSeconds(3.0, 0.1);
  EXPECT_EQ(peer_->Connections(), 1);
  EXPECT_EQ(CreateSessions().size(), 1u);
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  EXPECT_EQ(Stored().GuestToken, kIssuedToken);
}

}  // namespace
