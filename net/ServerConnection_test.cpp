/*
 * Drives ServerConnection against a TLS game server peer on loopback, from sign-in and the session
 * watchdog through sending, dispatch, pings, losses and retries to endpoint choice and guest
 * linking. The fixture starts the peer and replaces the Services callbacks with recorders, so a
 * test reads what the connection asked of the screens and the login flow. Time moves only by
 * stepped frames, while the network runs on threads of its own; StepUntil bridges the two by
 * stepping until a condition holds. Tests that make several connections destroy each one
 * themselves and clear connection_, because TearDown destroys the one it still points to.
 */
#include "net/ServerConnection.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "net/ServerConnectionServices.h"
#include "protocol/match.pb.h"
#include "protocol/session.pb.h"
#include "services/PluginsUtils.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/GameServerTestPeer.h"

namespace {

using freekick::testing::GameServerTestPeer;
using freekick::testing::LoopbackServerFixture;
using freekick::testing::ServersAt;
using protocol::req;
using Services = net::ServerConnectionServices;
using Notice = net::LoginPageNotice;

// Collects what the connection tells a subscriber. The size of lost is the number of losses told,
// and its values are the flags that came with them.
class RecordingListener : public IConnectionStateListener {
 public:
  void OnConnectionAcquired() override { ++acquired; }
  void OnConnectionLost(bool requested) override {
    // Recorded before the hook runs, so a hook that unsubscribes the listener still leaves its
    // loss counted.
    lost.push_back(requested);
    if (onLost) onLost();
  }
  int32_t acquired = 0;
  std::vector<bool> lost;
  std::function<void()> onLost;
};

class ServerConnectionTest : public LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutor");
    // The peer has to listen before a test asks it for its port.
    StartPeer();
    // Keep the error path from signing in again unless a test asks for it.
    Services::onConnectionLost = [this](bool, bool) { ++connectionLostCalls_; };
    // What the connection asks of the screens and the login flow above it.
    Services::activePageName = [this] { return page_; };
    // Besides keeping the notice, this moves page_ to the login page as the real screen change
    // would. That matters for what follows, since the error path is ignored while that page is
    // shown.
    Services::goToLoginPage = [this](Notice notice) {
      notices_.push_back(notice);
      page_ = "LoginPage";
    };
    Services::waitPanelConnectionFailed = [this] { ++waitPanelFailures_; };
    // Signing in again comes down to the login flow's server step.
    Services::loginWithLastUsedCredentials = [this](bool) {
      ++logins_;
      // A link's end can be handled after a test has let go of its connection, hence the null
      // check.
      if (connection_ != nullptr) connection_->WrappedLoginToServer();
    };
    Services::showWaitingMiniPanel = [this](const std::string& text, int32_t) { miniTexts_.push_back(text); };
    // Removes all equal texts, so the list holds the notices that are up at the moment, not a
    // history of them.
    Services::removeWaitingMiniPanel = [this](const std::string& text) { std::erase(miniTexts_, text); };
  }

  void TearDown() override {
    // The connection goes before the peer, so that its link is closed from the client's side while
    // the server still exists.
    if (connection_ != nullptr) {
      engine::Object::DestroyImmediate(connection_->gameObject());
      // One more frame lets the engine drop the finished routines of the destroyed component.
      Step(0.0);
    }
    connection_ = nullptr;
    peer_.reset();
    EngineFixture::TearDown();
  }

  // TearDown destroys the connection made here.
  ServerConnection* MakeConnection(uint16_t port, const std::string& host = "localhost") {
    connection_ = AddConnection(port, host);
    return connection_;
  }

  // Signs in and returns once the session state has arrived. The player's user info has not been
  // reported by then, so a configured watchdog is still running. EXPECT is used because gtest's
  // ASSERT macros cannot stand in a function that returns a value; after a failure the connection
  // is returned all the same.
  ServerConnection* OpenSession() {
    ServerConnection* sc = MakeConnection(peer_->Port());
    sc->LoginToServer();
    EXPECT_TRUE(StepUntil([sc] { return sc->SessionStateArrived(); }));
    return sc;
  }

  // The configuration's "waitTimeSessionState".
  static void WatchSessionsFor(int32_t seconds) {
    // Other settings keep the default the caller passes in. Call it before signing in: without a
    // wait configured no watchdog starts at all.
    Services::generalParameterInt = [seconds](const std::string& name, int32_t def) {
      return name == "waitTimeSessionState" ? seconds : def;
    };
  }

  // The connection that TearDown destroys and that the login callback signs in with. A test that
  // destroys it earlier must set it to null.
  ServerConnection* connection_ = nullptr;
  // Counts the runs of the error path that reached the login flow; a test that clears the callback
  // gets the retries instead.
  int32_t connectionLostCalls_ = 0;
  std::string page_;
  std::vector<Notice> notices_;
  int32_t waitPanelFailures_ = 0;
  // Sign-ins asked for by the connection itself after a loss; the ones a test starts by calling
  // LoginToServer are not counted.
  int32_t logins_ = 0;
  std::vector<std::string> miniTexts_;
};

// ---------------------------------------------------------------- session opening

TEST_F(ServerConnectionTest, SessionOpensAndCreateSessionCarriesTheStoredLogin) {
  Services::loginData = [] {
    net::LoginData login;
    login.realm = protocol::create_session::Guest;
    login.authentication_token = "auth-1";
    login.alternate_token = "alt-1";
    login.push_notification_token = "push-1";
    login.refresh_token = "";  // empty: left out
    return login;
  };
  PluginsUtils::SetUserId("ad-id-7");
  PluginsUtils::SetVersionCode("1234");
  PluginsUtils::SetStartedFromNotification("gifts_rewards", "msg-42");

  ServerConnection* sc = OpenSession();
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  // The version code is set as text and arrives here, and in the request below, as a number.
  EXPECT_EQ(ServerConnection::CLIENT_VERSION, 1234);

  const std::vector<req> received = peer_->Received();
  ASSERT_FALSE(received.empty());
  // The session request must be the first message on the wire, which is why front() is read and
  // not any match in the list.
  ASSERT_EQ(received.front().type(), req::CreateSession);
  const protocol::create_session& cs = received.front().create_session_data();
  EXPECT_EQ(cs.realm(), protocol::create_session::Guest);
  EXPECT_EQ(cs.client_version(), 1234);
  EXPECT_EQ(cs.authentication_token(), "auth-1");
  EXPECT_EQ(cs.alternate_token(), "alt-1");
  EXPECT_EQ(cs.push_notification_token(), "push-1");
  // The has_ checks tell a field left out from one sent empty; reading the value would give an
  // empty string in both cases.
  EXPECT_FALSE(cs.has_username());
  EXPECT_FALSE(cs.has_password());
  EXPECT_FALSE(cs.has_refresh_token());
  EXPECT_FALSE(cs.has_full_name());
  EXPECT_FALSE(cs.has_client_timestamp());
  EXPECT_EQ(cs.device_platform(), 1);
  // The one id set through PluginsUtils fills both identifier fields.
  EXPECT_EQ(cs.openuid(), "ad-id-7");
  EXPECT_EQ(cs.iad(), "ad-id-7");
  EXPECT_EQ(cs.device_name(), "Android+Linux Desktop+Linux");
  ASSERT_TRUE(cs.has_context());
  EXPECT_EQ(cs.context().entry(), protocol::login_context::Notification);
  EXPECT_EQ(cs.context().type(), protocol::login_context::Push);
  EXPECT_EQ(cs.context().entry_point(), "msg-42");
}

TEST_F(ServerConnectionTest, LoginContextFollowsTheStartingNotification) {
  // An empty kind means that neither the notification type nor the entry point may be sent.
  struct Case {
    std::optional<std::string> type;
    protocol::login_context::type_entry entry;
    std::optional<protocol::login_context::notification_type> kind;
  };
  // Reminders and special offers count as local notifications, friends' updates and gifts as
  // pushed ones. A type outside these, such as "news", is treated like a normal start, and then
  // the id is left out although it was set.
  const std::vector<Case> cases = {
      {std::nullopt, protocol::login_context::Standard, std::nullopt},
      {"reminders", protocol::login_context::Notification, protocol::login_context::Local},
      {"special_offers", protocol::login_context::Notification, protocol::login_context::Local},
      {"friends_updates", protocol::login_context::Notification, protocol::login_context::Push},
      {"gifts_rewards", protocol::login_context::Notification, protocol::login_context::Push},
      {"news", protocol::login_context::Standard, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.value_or("(none)"));
    PluginsUtils::SetStartedFromNotification(c.type, "id-9");
    // The context is copied because the request is a temporary: a reference into it would dangle
    // after this line.
    const protocol::login_context context = ServerConnection::BuildCreateSessionRequest().create_session_data().context();
    EXPECT_EQ(context.entry(), c.entry);
    EXPECT_EQ(context.has_type(), c.kind.has_value());
    EXPECT_EQ(context.has_entry_point(), c.kind.has_value());
    if (c.kind) {
      EXPECT_EQ(context.type(), *c.kind);
      EXPECT_EQ(context.entry_point(), "id-9");
    }
  }
}

TEST_F(ServerConnectionTest, AppleFullNameOnlyWhenTheNameIsKnown) {
  Services::loginData = [] {
    net::LoginData login;
    login.realm = protocol::create_session::Apple;
    login.refresh_token = "refresh-1";
    return login;
  };
  // The realm is already Apple here, but no first name is available yet, so the field has to be
  // missing rather than empty. The second request is built once the name can be read.
  EXPECT_FALSE(ServerConnection::BuildCreateSessionRequest().create_session_data().has_full_name());
  Services::appleFirstName = [] { return std::string("Ada"); };
  const protocol::create_session cs = ServerConnection::BuildCreateSessionRequest().create_session_data();
  EXPECT_EQ(cs.full_name(), "Ada");
  EXPECT_EQ(cs.refresh_token(), "refresh-1");
}

TEST_F(ServerConnectionTest, SessionWatchdogGivesUpWhenTheSessionStateDoesNotCome) {
  WatchSessionsFor(2);
  // The peer accepts the connection and the request but sends no session state, so the client
  // stays in Logging with the watchdog counting.
  peer_->SetAnswerCreateSession(false);
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Logging; }));
  EXPECT_TRUE(sc->IsSessionWatchdogRunning());

  // The wait is 2 seconds: 1.9 must pass quietly, and the further 0.2 brings the total to 2.1,
  // past the limit.
  StepSeconds(1.9, 0.1);
  EXPECT_TRUE(notices_.empty());
  StepSeconds(0.2, 0.1);
  EXPECT_EQ(notices_, std::vector<Notice>{Notice::NoNetwork});
  // Giving up also ends the receive loop, so no late session state can be read from this link.
  EXPECT_FALSE(sc->ThreadLooping());
  EXPECT_FALSE(sc->SessionStateArrived());
}

TEST_F(ServerConnectionTest, SessionWatchdogStillFiresWithoutThePlayersUserInfo) {
  WatchSessionsFor(2);
  ServerConnection* sc = OpenSession();
  ASSERT_TRUE(sc->IsSessionWatchdogRunning());
  // The session state has come, but StopPlayerStateCheck was not called, so at 2.1 seconds the
  // watchdog still gives up.
  StepSeconds(2.1, 0.1);
  EXPECT_EQ(notices_, std::vector<Notice>{Notice::NoNetwork});
}

TEST_F(ServerConnectionTest, ASessionWithItsPlayerDataOutlivesTenTimesTheWait) {
  WatchSessionsFor(2);
  ServerConnection* sc = OpenSession();
  // The session state alone does not satisfy the watchdog.
  ASSERT_TRUE(sc->IsSessionWatchdogRunning());
  // The wait panel's word that the player's own user info arrived.
  sc->StopPlayerStateCheck();
  EXPECT_FALSE(sc->IsSessionWatchdogRunning());

  // Twenty seconds are ten times the wait of 2. Stepped time runs ahead of the network, so each
  // second waits for the ping's answer; otherwise unanswered pings could pile up and end the
  // connection for another reason.
  for (int32_t second = 0; second < 20; ++second) {
    StepSeconds(1.0, 0.25);
    ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  }
  EXPECT_TRUE(notices_.empty());
  EXPECT_TRUE(sc->SessionStateArrived());
  EXPECT_TRUE(sc->ThreadLooping());
  EXPECT_EQ(sc->CurrentState(), ClientState::Offgame);
  // Still the first connection: the session was not quietly replaced along the way.
  EXPECT_EQ(peer_->Connections(), 1);
}

TEST_F(ServerConnectionTest, AServerDisconnectStopsTheWatchdog) {
  WatchSessionsFor(2);
  ServerConnection* sc = OpenSession();
  sc->StopPlayerStateCheck();
  ASSERT_FALSE(sc->IsSessionWatchdogRunning());

  // The next login is answered by a disconnect instead of a session state.
  peer_->SetAnswerCreateSession(false);
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::CreateSession) return;
    req bye;
    bye.set_type(req::Disconnect);
    bye.mutable_disconnect_data()->set_reason(protocol::disconnect::Banned);
    replies.push_back(bye);
  });
  // Called while a session is open, this ends that link first; the sign-in that follows sends the
  // create_session which the responder answers with the ban.
  sc->WrappedLoginToServer();
  ASSERT_TRUE(StepUntil([&] { return log().Contains(engine::LogLevel::Warning, "reason Banned"); }));
  EXPECT_FALSE(sc->IsSessionWatchdogRunning());
  // The disconnect's own handling speaks to the player; the watchdog adds nothing.
  StepSeconds(6.0, 0.25);
  EXPECT_TRUE(notices_.empty());
  // One request from OpenSession and one from the second sign-in. A third would mean that the ban
  // was followed by another attempt.
  EXPECT_EQ(peer_->CountOf(req::CreateSession), 2u);
}

// The watchdog belongs to the connection that asked for the session: once that
// connection has ended, its firing would take the player to the login page from
// wherever the loss's own handling left them (here, practice going on offline).
TEST_F(ServerConnectionTest, AConnectionThatEndsBeforeItsSessionStateTakesItsWatchdogAlong) {
  WatchSessionsFor(2);
  // Practice goes on without a server, so the loss leads to no sign-in and no login page, and a
  // notice here could come only from a watchdog left running.
  Services::isInPracticeGameplay = [] { return true; };
  // The peer closes the link on receiving create_session, so the connection ends while the session
  // state is still awaited.
  peer_->SetFaultPicker([](int32_t, const req& request) {
    GameServerTestPeer::Fault fault;
    if (request.type() == req::CreateSession) fault.kind = GameServerTestPeer::Fault::Kind::Close;
    return fault;
  });
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([&] { return peer_->CountOf(req::CreateSession) == 1u && !sc->ThreadLooping(); }));
  EXPECT_FALSE(sc->IsSessionWatchdogRunning());
  StepSeconds(3.0, 0.1);
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(logins_, 0);
}

TEST_F(ServerConnectionTest, NoWatchdogWithoutTheWaitSetting) {
  peer_->SetAnswerCreateSession(false);
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Logging; }));
  EXPECT_FALSE(sc->IsSessionWatchdogRunning());
  // Thirty seconds without a session state, far beyond the waits used in the other tests, and
  // still no notice.
  StepSeconds(30.0, 0.5);
  EXPECT_TRUE(notices_.empty());
}

// ---------------------------------------------------------------- send gate

TEST_F(ServerConnectionTest, RequestsBeforeTheSessionStateAreDropped) {
  peer_->SetAnswerCreateSession(false);
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->LoginToServer();
  // The link is up and the server has the first create_session, so what is dropped next is dropped
  // for the missing session state, not for a missing connection.
  ASSERT_TRUE(StepUntil([&] { return peer_->CountOf(req::CreateSession) == 1; }));

  req early;
  early.set_type(req::UserInfoRequest);
  early.set_user_info_request_data("me");
  sc->SendRequest(early, false, true);
  // create_session is the one kind that passes; it arrives behind the dropped one.
  sc->SendRequest(ServerConnection::BuildCreateSessionRequest(), false, true);
  // Messages keep their order on the stream. If the early request had passed, it would be the
  // second one to arrive, and the second create_session the third.
  ASSERT_TRUE(peer_->WaitForReceived(2));
  const std::vector<req> received = peer_->Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].type(), req::CreateSession);
  EXPECT_EQ(received[1].type(), req::CreateSession);
  // A request held back by the gate is no failure: the connection goes on, unlike a send on a lost
  // link.
  EXPECT_EQ(sc->ErrorPathRuns(), 0);
}

TEST_F(ServerConnectionTest, AfterTheErrorPathEvenCreateSessionIsDropped) {
  ServerConnection* sc = OpenSession();
  // The first ping's answer is back, so nothing is in flight.
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  // Once the error path has run, the gate closes for create_session too, the kind that passes
  // before a session.
  sc->CatchExceptionEvent("test", "test");
  const size_t before = peer_->ReceivedCount();
  sc->SendRequest(ServerConnection::BuildCreateSessionRequest(), false, true);
  req probe;
  probe.set_type(req::UserInfoRequest);
  sc->SendRequest(probe, false, true);
  // Frames of zero length run what is queued without letting stepped time pass.
  StepFrames(5, 0.0);
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  // Waits up to 200 milliseconds for one more message and expects none; the count was taken with
  // no ping in flight, so a late arrival cannot blur it.
  EXPECT_FALSE(peer_->WaitForReceived(before + 1, std::chrono::milliseconds(200)));
}

TEST_F(ServerConnectionTest, BotSwitchRoutesOnlyRequestsThatAllowTheFakeServer) {
  ServerConnection* sc = OpenSession();
  std::vector<req::type_enum> faked;
  Services::botEnabled = [] { return true; };
  // Takes the place of the fake server and notes what is handed to it.
  Services::fakeServerReceive = [&faked](const req& r, bool) { faked.push_back(r.type()); };

  req shot;
  shot.set_type(req::ShotTaken);
  // The second argument allows the fake server. With the bot on, this shot goes there, while the
  // user info request below, which does not allow it, still goes to the real one.
  sc->SendRequest(shot, true, false);
  req userInfo;
  userInfo.set_type(req::UserInfoRequest);
  sc->SendRequest(userInfo, false, true);

  EXPECT_EQ(faked, std::vector<req::type_enum>{req::ShotTaken});
  ASSERT_TRUE(StepUntil([&] { return peer_->CountOf(req::UserInfoRequest) == 1; }));
  // Checked after the later user info request has arrived: on an ordered stream, a shot sent to
  // the server would have been there before it.
  EXPECT_EQ(peer_->CountOf(req::ShotTaken), 0u);
}

TEST_F(ServerConnectionTest, SendingOnALostConnectionRunsTheErrorPathOnce) {
  ServerConnection* sc = OpenSession();
  // With the link closed, the first send below finds it gone and runs the error path; the second
  // one finds that path already taken and adds nothing.
  sc->Close(true);
  req r;
  r.set_type(req::UserInfoRequest);
  sc->SendRequest(r, false, true);
  sc->SendRequest(r, false, true);
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  EXPECT_EQ(sc->Motivation(), "Server connection lost");
  EXPECT_EQ(connectionLostCalls_, 1);
}

TEST_F(ServerConnectionTest, TheClientAwaitsTheServerUntilItHearsBack) {
  // Time requests are answered; the session state waits for the test.
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::ServerTimeRequest) return;
    req time;
    time.set_type(req::ServerTimeResponse);
    time.set_server_timestamp(1);
    replies.push_back(time);
  });
  // The peer keeps the session state back until it is released, which fixes the moment between
  // being connected and having a session.
  peer_->HoldSessionState();
  ServerConnection* sc = MakeConnection(peer_->Port());
  EXPECT_FALSE(sc->AwaitsServer());
  sc->LoginToServer();
  EXPECT_TRUE(sc->AwaitsServer());
  ASSERT_TRUE(StepUntil([&] { return peer_->SessionStateHeld(); }));
  StepFrames(3, 0.0);
  EXPECT_TRUE(sc->AwaitsServer()) << "connected, but the session state has not come";
  peer_->ReleaseSessionState();
  // The session state, then the answer to the first ping.
  ASSERT_TRUE(StepUntil([sc] { return sc->SessionStateArrived() && sc->PingResponseNotArrived() == 0; }));
  StepFrames(3, 0.0);
  EXPECT_FALSE(sc->AwaitsServer());

  // The responder has no answer for this kind, so the wait it starts stays open.
  req unanswered;
  unanswered.set_type(req::UpdateSettings);
  ASSERT_TRUE(sc->SendRequest(unanswered, false, true));
  StepFrames(5, 0.0);
  EXPECT_TRUE(sc->AwaitsServer()) << "a request the server has not answered";
  // The time answer ends the wait although the settings update was never answered: what counts is
  // hearing from the server after the last request, not a reply to each one.
  req ask;
  ask.set_type(req::ServerTimeRequest);
  ASSERT_TRUE(sc->SendRequest(ask, false, true));
  EXPECT_TRUE(StepUntil([sc] { return !sc->AwaitsServer(); }));

  // A broken link awaits nothing more.
  ASSERT_TRUE(sc->SendRequest(unanswered, false, true));
  EXPECT_TRUE(sc->AwaitsServer());
  // The wait must not outlive the link. Nothing will answer the request any more, and a client
  // that still awaited it would stay that way.
  peer_->DropAll();
  EXPECT_TRUE(StepUntil([sc] { return !sc->AwaitsServer(); }));
}

TEST(ServerConnectionNumbers, FloatsBecomeProtocolDoubles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The plain conversion turns NaN into 0 and lets infinity through.
  EXPECT_EQ(ServerConnection::ConvertFloatToDouble(nan), 0.0);
  EXPECT_EQ(ServerConnection::ConvertFloatToDouble(inf), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ServerConnection::ConvertFloatToDouble(1.5f), 1.5);
  // The clamped conversion gives values in the range from 0 to the largest float: -3.5 becomes 0
  // and infinity that largest float, while NaN takes the caller's fallback, here 7.
  EXPECT_EQ(ServerConnection::FloatToDoublePBClamped(-3.5f, 7.0), 0.0);
  EXPECT_EQ(ServerConnection::FloatToDoublePBClamped(nan, 7.0), 7.0);
  EXPECT_EQ(ServerConnection::FloatToDoublePBClamped(inf, 7.0), static_cast<double>(std::numeric_limits<float>::max()));
  EXPECT_EQ(ServerConnection::FloatToDoublePBClamped(2.25f, 7.0), 2.25);
  // Points: a NaN becomes 0 in the shot's points, a screen point has z 0, and
  // the referee's point goes as it is.
  const protocol::vector shot = ServerConnection::GetPBVector(engine::Vector3{1.5f, nan, -2});
  EXPECT_EQ(shot.x(), 1.5);
  EXPECT_EQ(shot.y(), 0.0);
  EXPECT_EQ(shot.z(), -2.0);
  const protocol::vector screen = ServerConnection::GetPBVector(engine::Vector2{320, 480});
  EXPECT_EQ(screen.x(), 320.0);
  EXPECT_EQ(screen.y(), 480.0);
  // The z of a screen point is written out as 0, not left unset, so the receiver finds three
  // coordinates.
  ASSERT_TRUE(screen.has_z());
  EXPECT_EQ(screen.z(), 0.0);
  const protocol::vector referee = ServerConnection::ConvertVectorForPB(engine::Vector3{0.25f, nan, 3});
  EXPECT_EQ(referee.x(), 0.25);
  EXPECT_TRUE(std::isnan(referee.y()));
  EXPECT_EQ(referee.z(), 3.0);
}

// ---------------------------------------------------------------- dispatch

TEST_F(ServerConnectionTest, IncomingMessagesRunAsOrderedMainThreadTasks) {
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    // Each request brings three rounds of a client-only kind, a turn start and a time stamped 1 to
    // 3. The time comes last in a round, so once the third is handled, what was sent before it has
    // been handled or dropped.
    for (uint64_t i = 1; i <= 3; ++i) {
      // Kinds that must not reach a handler: one the client only sends, and a
      // turn start outside a running match.
      req own;
      own.set_type(req::CreateSession);
      replies.push_back(own);
      req turn;
      turn.set_type(req::TurnStart);
      replies.push_back(turn);
      req time;
      time.set_type(req::ServerTimeResponse);
      time.set_server_timestamp(i);
      replies.push_back(time);
    }
  });
  ServerConnection* sc = OpenSession();
  std::vector<uint64_t> order;
  std::vector<std::thread::id> threads;
  int32_t turnStarts = 0;
  sc->SetMessageHandler(req::ServerTimeResponse, [&](const req& r) {
    order.push_back(r.server_timestamp());
    // Messages are read on the receive thread; the thread id shows that the handler still ran on
    // the thread that steps the frames.
    threads.push_back(std::this_thread::get_id());
  });
  sc->SetMessageHandler(req::TurnStart, [&](const req&) { ++turnStarts; });

  req ask;
  ask.set_type(req::UserInfoRequest);
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }));
  StepFrames(3, 0.0);
  EXPECT_EQ(order, (std::vector<uint64_t>{1, 2, 3}));
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(turnStarts, 0);

  // In Playing the turn start passes.
  sc->SetCurrentState(ClientState::Playing);
  // The same nine messages again. The three turn starts now reach their handler because the state
  // is Playing, and the client-only kind is still ignored.
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return order.size() == 6; }));
  StepFrames(3, 0.0);
  EXPECT_EQ(turnStarts, 3);
}

TEST_F(ServerConnectionTest, AnEarlyShotIsKeptAsideAndOnlyTheLastOne) {
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    // The two values tell the shots apart later. The marker sent behind them shows when both have
    // been dealt with, even when neither reaches a handler.
    for (double rtt : {11.0, 22.0}) {
      req shot;
      shot.set_type(req::ShotTaken);
      shot.set_rtt_data(rtt);
      replies.push_back(shot);
    }
    req marker;
    marker.set_type(req::ServerTimeResponse);
    replies.push_back(marker);
  });
  ServerConnection* sc = OpenSession();
  int32_t shotsHandled = 0;
  int32_t markers = 0;
  sc->SetMessageHandler(req::ShotTaken, [&](const req&) { ++shotsHandled; });
  sc->SetMessageHandler(req::ServerTimeResponse, [&](const req&) { ++markers; });
  req ask;
  ask.set_type(req::UserInfoRequest);

  // No match active or coming: dropped.
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return markers == 1; }));
  EXPECT_FALSE(sc->TakePooledShot().has_value());

  // About to start: kept aside, the later one replacing the earlier.
  sc->SetMultiplayerMatchWillStart(true);
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return markers == 2; }));
  // The value 22 shows that one place is kept and the later shot took it from the one with 11.
  auto pooled = sc->TakePooledShot();
  ASSERT_TRUE(pooled.has_value());
  EXPECT_EQ(pooled->rtt_data(), 22.0);
  EXPECT_EQ(shotsHandled, 0);

  // Running: handled as tasks.
  sc->SetMultiplayerMatchPlaying(true);
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return markers == 3; }));
  EXPECT_EQ(shotsHandled, 2);
}

TEST_F(ServerConnectionTest, GarbageFromTheServerRunsTheErrorPath) {
  ServerConnection* sc = OpenSession();
  peer_->SendGarbageOnNextRequest();
  req ask;
  ask.set_type(req::UserInfoRequest);
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([sc] { return sc->ErrorPathRuns() == 1; }));
  // A search for the text limited to position 0 tests the beginning alone, so whatever follows it
  // in the message is left open.
  EXPECT_EQ(sc->Motivation().rfind("2 -> message", 0), 0u) << sc->Motivation();
  // The end of the receive thread signs in again on a new connection.
  ASSERT_TRUE(StepUntil([&] { return peer_->Connections() == 2 && sc->SessionStateArrived(); }));
  // The link's end comes after the error that caused it and must not run the error path again.
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
}

TEST_F(ServerConnectionTest, ACleanCloseByTheServerIsALostConnection) {
  ServerConnection* sc = OpenSession();
  RecordingListener listener;
  sc->Subscribe(&listener);
  peer_->CloseOnNextRequest();
  req ask;
  ask.set_type(req::UserInfoRequest);
  sc->SendRequest(ask, false, true);
  ASSERT_TRUE(StepUntil([&] { return !listener.lost.empty(); }));
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  // The flag is false because the loss was not asked for by the client.
  EXPECT_EQ(listener.lost, std::vector<bool>{false});
  // Signed in again on a new connection, whose requests wait for its own session state.
  ASSERT_TRUE(StepUntil([&] { return peer_->Connections() == 2 && sc->SessionStateArrived(); }));
  EXPECT_EQ(peer_->CountOf(req::CreateSession), 2u);
  // The listener is a local and the connection lives until TearDown, so it has to leave before the
  // test returns; a loss told later would reach a dead object.
  sc->Unsubscribe(&listener);
}

// The network dropping under the connection is the same loss to the game as the
// server's close: the error path once, the listeners told once, and a new
// session on a new connection.
TEST_F(ServerConnectionTest, ANetworkDroppedUnderTheConnectionIsALostConnection) {
  ServerConnection* sc = OpenSession();
  RecordingListener listener;
  sc->Subscribe(&listener);
  // Cuts the link from the client's side without a closing message, unlike the server's orderly
  // close in the test above.
  sc->DropConnection();
  ASSERT_TRUE(StepUntil([&] { return !listener.lost.empty(); }));
  // Both the send and the receive side can notice a dead link; together they must run the error
  // path once.
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  EXPECT_EQ(sc->Motivation().rfind("connection lost", 0), 0u) << sc->Motivation();
  EXPECT_EQ(listener.lost, std::vector<bool>{false});
  ASSERT_TRUE(StepUntil([&] { return peer_->Connections() == 2 && sc->SessionStateArrived(); }));
  EXPECT_EQ(peer_->CountOf(req::CreateSession), 2u);
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  sc->Unsubscribe(&listener);
}

// The requests a screen sends are counted apart from the pings that keep the link.
TEST_F(ServerConnectionTest, RequestsBesidesPingsAreCounted) {
  ServerConnection* sc = OpenSession();
  // Compared with a starting value, because opening the session may already have counted requests.
  const uint64_t before = sc->RequestsSentBesidesPings();
  req ping;
  ping.set_type(req::Ping);
  req ask;
  ask.set_type(req::UserInfoRequest);
  ASSERT_TRUE(sc->SendRequest(ping, false, true));
  EXPECT_EQ(sc->RequestsSentBesidesPings(), before);
  ASSERT_TRUE(sc->SendRequest(ask, false, true));
  EXPECT_EQ(sc->RequestsSentBesidesPings(), before + 1);
}

// A link that stops being the current one never reports its own end, so the
// loss is told when it is replaced or closed: once, and before anything of a
// newer link.
TEST_F(ServerConnectionTest, AReplacedOrClosedLinkTellsTheListenersOnce) {
  // The way the link is cut, and whether a new session is expected to follow it.
  struct Case {
    const char* name;
    std::function<void(ServerConnection*)> cut;
    bool reconnects;
  };
  const std::vector<Case> cases = {
      {"a new start", [](ServerConnection* sc) { sc->LoginToServer(); }, true},
      {"closed", [](ServerConnection* sc) { sc->DisconnectFromServer(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerConnection* sc = OpenSession();
    RecordingListener listener;
    std::vector<int32_t> statesWhenTold;
    // Notes the state at the moment the loss is told. Connecting means that the old link was
    // reported after the new start had begun and before the new connection was up, so a listener
    // cannot take the loss for the new link's.
    listener.onLost = [&] { statesWhenTold.push_back(static_cast<int32_t>(sc->CurrentState())); };
    sc->Subscribe(&listener);
    const int32_t connectionsBefore = peer_->Connections();
    c.cut(sc);
    ASSERT_TRUE(StepUntil([&] { return !listener.lost.empty(); }));
    if (c.reconnects) {
      ASSERT_TRUE(StepUntil([sc] { return sc->SessionStateArrived(); }));
      EXPECT_EQ(peer_->Connections(), connectionsBefore + 1);
    }
    // Frames beyond the first report give a second one, from the old link's own end, the chance to
    // show up.
    StepFrames(20, 0.0);
    EXPECT_EQ(listener.lost, std::vector<bool>{false});
    // A new start is told before its own connection comes up.
    if (c.reconnects) {
      EXPECT_EQ(statesWhenTold, std::vector<int32_t>{static_cast<int32_t>(ClientState::Connecting)});
    }
    sc->Unsubscribe(&listener);
    // Each round ends its own connection and takes a step so the engine can drop its routines. The
    // pointer is cleared so that neither TearDown nor the login callback uses the destroyed
    // component.
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

// A connection that dies under the match pages signs in again at once: the
// page would otherwise wait for a ping to notice. The loss is told once.
TEST_F(ServerConnectionTest, ADeadConnectionOnTheMatchPagesSignsInAtOnce) {
  for (const char* page : {"MatchMakingPage", "IngamePage"}) {
    SCOPED_TRACE(page);
    ServerConnection* sc = OpenSession();
    // Set after the session is open, so just the loss is handled with the match page showing.
    page_ = page;
    RecordingListener listener;
    sc->Subscribe(&listener);
    // The recorders and the peer last for the whole test, so each round compares with the counts
    // it started from.
    const int32_t loginsBefore = logins_;
    const int32_t connectionsBefore = peer_->Connections();
    peer_->CloseOnNextRequest();
    req ask;
    ask.set_type(req::UserInfoRequest);
    sc->SendRequest(ask, false, true);
    ASSERT_TRUE(StepUntil([&] { return logins_ == loginsBefore + 1; }));
    ASSERT_TRUE(StepUntil([&] { return peer_->Connections() == connectionsBefore + 1 && sc->SessionStateArrived(); }));
    StepFrames(20, 0.0);
    // Checked again after more frames: a second sign-in, for instance from the ping, would make it
    // two.
    EXPECT_EQ(logins_, loginsBefore + 1);
    EXPECT_EQ(listener.lost, std::vector<bool>{false});
    sc->Unsubscribe(&listener);
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

// A link whose loop was ended on request (here a second sign-in) is left to
// the ping on the match pages; before a session there is no ping, so the
// sign-in follows at once there too.
TEST_F(ServerConnectionTest, ALinkEndedOnRequestOnAMatchPageSignsInUnlessThePingWillAsk) {
  for (const bool sessionOpen : {false, true}) {
    SCOPED_TRACE(sessionOpen ? "with a session" : "before the session");
    ServerConnection* sc = nullptr;
    if (sessionOpen) {
      sc = OpenSession();
    } else {
      // Without an answer the client stops in Logging, so no ping has started when the link is
      // ended.
      peer_->SetAnswerCreateSession(false);
      sc = MakeConnection(peer_->Port());
      sc->LoginToServer();
      ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Logging; }));
    }
    page_ = "MatchMakingPage";
    const int32_t connectionsBefore = peer_->Connections();
    sc->WrappedLoginToServer();
    // The call itself stops the loop; the thread's end is handled in a later frame, which is why
    // the next line waits for the client to be gone or already connecting again.
    ASSERT_FALSE(sc->ThreadLooping());
    ASSERT_TRUE(StepUntil([sc] { return sc->ClientIsNull() || sc->IsClientConnecting(); }));
    // The result is ignored on purpose: with a session open no sign-in is expected, so this wait
    // runs to its limit, which gives a wrong sign-in time to appear.
    StepUntil([&] { return logins_ > 0 && peer_->Connections() > connectionsBefore; }, 2000);
    EXPECT_EQ(logins_, sessionOpen ? 0 : 1);
    EXPECT_EQ(peer_->Connections(), connectionsBefore + (sessionOpen ? 0 : 1));
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
    logins_ = 0;
    // The first round switched the answers off, and the round with a session needs them to open
    // it.
    peer_->SetAnswerCreateSession(true);
  }
}

// The connection time-out timer: tools start and advance it; past its limit
// the connection is given up and the player sent to the login page.
TEST_F(ServerConnectionTest, TheConnectionTimeOutTimerGivesTheConnectionUpPastItsLimit) {
  ServerConnection* sc = OpenSession();
  page_ = "MainPage";
  ServerConnection::CheckConnectionTimeout(5.0f);
  EXPECT_TRUE(notices_.empty()) << "not started: nothing counts";
  // Starting sets the timer to 0, while a stopped timer reads -1; that difference is what the
  // checks further down rely on.
  ServerConnection::StartConnectionTimeout();
  EXPECT_TRUE(ServerConnection::connectionTimeoutActive);
  EXPECT_EQ(ServerConnection::connectionTimeoutTimer, 0.0f);
  // Two halves make 1.0, which is the limit itself and still allowed. The 0.01 added below brings
  // the total to 1.01 and ends the connection.
  ServerConnection::CheckConnectionTimeout(0.5f);
  ServerConnection::CheckConnectionTimeout(0.5f);
  EXPECT_TRUE(notices_.empty()) << "exactly the limit is not past it";
  EXPECT_TRUE(sc->SessionStateArrived());
  ServerConnection::CheckConnectionTimeout(0.01f);
  EXPECT_EQ(notices_, std::vector<Notice>{Notice::NoNetwork});
  EXPECT_EQ(page_, "LoginPage");
  EXPECT_FALSE(sc->SessionStateArrived());
  EXPECT_FALSE(sc->ThreadLooping());
  EXPECT_FALSE(sc->IsClientConnected());
  EXPECT_FALSE(ServerConnection::connectionTimeoutActive);
  EXPECT_EQ(ServerConnection::connectionTimeoutTimer, -1.0f);
  ServerConnection::CheckConnectionTimeout(5.0f);
  EXPECT_EQ(notices_.size(), 1u) << "stopped with the abort";

  ServerConnection::StartConnectionTimeout();
  // A timer stopped by hand goes back to -1 without giving up the connection, so the 5 seconds
  // that follow add no second notice.
  ServerConnection::StopConnectionTimeoutCheat();
  ServerConnection::CheckConnectionTimeout(5.0f);
  EXPECT_EQ(notices_.size(), 1u);
  EXPECT_EQ(ServerConnection::connectionTimeoutTimer, -1.0f);
}

// ---------------------------------------------------------------- ping

TEST_F(ServerConnectionTest, PongsUpdateTheRoundTripTimes) {
  double now = 1000.0;
  peer_->SetOpponentRtt(80.0);
  ServerConnection* sc = MakeConnection(peer_->Port());
  // The clock must be in place before signing in, because the first ping is stamped as soon as the
  // session opens.
  sc->SetPingClock([&now] { return now; });
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([sc] { return sc->SessionStateArrived(); }));
  // The first ping leaves as the session opens, stamped 1000.
  EXPECT_EQ(sc->NextPingId(), 1);
  // Moved on after the ping was stamped and before its answer is handled, so the trip measures
  // 1040 - 1000 = 40.
  now = 1040.0;
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  EXPECT_FLOAT_EQ(sc->GetRawRTT(), 40.0f);
  // Smoothing goes halfway from the old value to the new one. The own time starts at 0, so 0 + (40
  // - 0) * 0.5 = 20; the opponent's starts at -1, so -1 + (80 + 1) * 0.5 = 39.5.
  EXPECT_FLOAT_EQ(sc->GetRTT(), 20.0f);
  EXPECT_FLOAT_EQ(sc->GetRawRTTOpponent(), 80.0f);
  EXPECT_FLOAT_EQ(sc->GetRTTOpponent(), 39.5f);

  // One ping per second of real time.
  StepSeconds(1.0, 0.25);
  EXPECT_EQ(sc->NextPingId(), 2);
  const auto pings = peer_->Received();
  ASSERT_GE(pings.size(), 2u);
  // Index 0 is the create_session, so the first ping stands at index 1, with id 0 and the stamp of
  // the moment it was sent.
  auto first = net::PingCodec::ReadPing(pings[1]);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->id, 0);
  EXPECT_EQ(first->timestamp, 1000.0);
}

TEST_F(ServerConnectionTest, APangForNoSentPingChangesNothing) {
  double now = 5000.0;
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->SetPingClock([&now] { return now; });
  // An answer is taken only if its id is below the next id to be sent. That one is still 0 here,
  // so an otherwise good time is ignored and the starting values, 0 and -1, stay.
  sc->UpdateRTT({0, 50.0, 4000.0});  // no ping sent yet: id 0 is not below 0
  EXPECT_EQ(sc->GetRawRTT(), 0.0f);
  EXPECT_EQ(sc->GetRawRTTOpponent(), -1.0f);
}

TEST_F(ServerConnectionTest, LowRoundTripThresholdIsExclusive) {
  double now = 10000.0;
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->SetPingClock([&now] { return now; });
  sc->SetCurrentState(ClientState::Connecting);
  sc->SendPingToServer();  // dropped before the session, but it counts as sent
  ASSERT_EQ(sc->NextPingId(), 1);
  // The raw time is 2000 and smoothing starts at 0, so the result is 1000, which is not yet over
  // the threshold.
  sc->UpdateRTT({0, 0.0, now - 2000.0});  // smoothed from 0: exactly 1000
  EXPECT_FLOAT_EQ(sc->GetRTT(), 1000.0f);
  EXPECT_FALSE(sc->HasLowRTT());
  // The raw 1000.25 gives 1000 + 0.25 * 0.5 = 1000.125, just above the threshold. HasLowRTT turns
  // true on the slow side of it.
  sc->UpdateRTT({0, 0.0, now - 1000.25});
  EXPECT_GT(sc->GetRTT(), 1000.0f);
  EXPECT_TRUE(sc->HasLowRTT());
}

// Answers to a sent ping whose numbers are no times: each is left out on its
// own, so one bad value neither poisons the smoothed times nor hides a good one.
TEST_F(ServerConnectionTest, PangValuesThatAreNoTimesAreLeftOut) {
  constexpr double kNow = 10000.0;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // An answer carries two independent numbers, the opponent's time and the echoed stamp. A value
  // in own or opponent is the raw time expected afterwards; none means that the earlier one has to
  // stay.
  struct Case {
    const char* name;
    double opponentRtt;
    std::optional<double> timestamp;
    // The raw values taken; none where the old one stays.
    std::optional<float> own;
    std::optional<float> opponent;
  };
  // The cases spoil one number at a time. Zero is a good own time, for an answer stamped at this
  // very moment, but a stamp of 0 is not a time. The 1e300 is finite as a double and would become
  // infinite as a float.
  const std::vector<Case> cases = {
      {"plain answer", 60.0, kNow - 100.0, 100.0f, 60.0f},
      {"stamped this very moment", 60.0, kNow, 0.0f, 60.0f},
      {"opponent time NaN", nan, kNow - 100.0, 100.0f, std::nullopt},
      {"opponent time infinite", inf, kNow - 100.0, 100.0f, std::nullopt},
      {"opponent time beyond a float", 1e300, kNow - 100.0, 100.0f, std::nullopt},
      {"opponent time negative", -5.0, kNow - 100.0, 100.0f, std::nullopt},
      {"no timestamp", 60.0, std::nullopt, std::nullopt, 60.0f},
      {"timestamp 0 of an answer that echoes nothing", 60.0, 0.0, std::nullopt, 60.0f},
      {"timestamp after now", 60.0, kNow + 1.0, std::nullopt, 60.0f},
      {"timestamp negative", 60.0, -1.0, std::nullopt, 60.0f},
      {"timestamp NaN", 60.0, nan, std::nullopt, 60.0f},
  };
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->SetPingClock([] { return kNow; });
  sc->SetCurrentState(ClientState::Connecting);
  sc->SendPingToServer();  // dropped before the session, but answers to it count
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good answer before each case, so that the values which must stay are real ones: raw 40 for
    // the player and 80 for the opponent. The same id may be answered again, since it remains
    // below the next id.
    sc->UpdateRTT({0, 80.0, kNow - 40.0});
    const float raw = sc->GetRawRTT(), smoothed = sc->GetRTT();
    const float opponentRaw = sc->GetRawRTTOpponent(), opponentSmoothed = sc->GetRTTOpponent();

    sc->UpdateRTT({0, c.opponentRtt, c.timestamp});
    EXPECT_FLOAT_EQ(sc->GetRawRTT(), c.own.value_or(raw));
    // In the first case the smoothed time is 20 before and 20 + (100 - 20) * 0.5 = 60 after. Where
    // the number is left out, the smoothed time must not move at all.
    EXPECT_FLOAT_EQ(sc->GetRTT(), c.own ? smoothed + (*c.own - smoothed) * 0.5f : smoothed);
    EXPECT_FLOAT_EQ(sc->GetRawRTTOpponent(), c.opponent.value_or(opponentRaw));
    EXPECT_FLOAT_EQ(sc->GetRTTOpponent(),
                    c.opponent ? opponentSmoothed + (*c.opponent - opponentSmoothed) * 0.5f : opponentSmoothed);
  }
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "carries the opponent time"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no time this client sent"));
}

TEST_F(ServerConnectionTest, AnswersWithoutUsableTimesStillKeepTheConnectionAlive) {
  Services::maxPingInactivityTime = [] { return 3; };
  // The peer's own answers are switched off, so the responder's pangs are the only ones. They echo
  // the right id but carry NaN and a stamp of 0, neither of which can be used as a time.
  peer_->SetAnswerPings(false);
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::Ping) return;
    req pang;
    pang.set_type(req::Pang);
    net::PingCodec::WritePang(pang, {request.ping_data().id(), std::numeric_limits<double>::quiet_NaN(), 0.0});
    replies.push_back(pang);
  });
  double now = 5000.0;
  ServerConnection* sc = MakeConnection(peer_->Port());
  sc->SetPingClock([&now] { return now; });
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([sc] { return sc->SessionStateArrived() && sc->PingResponseNotArrived() == 0; }));
  for (int32_t second = 0; second < 10; ++second) {
    // The ping clock is separate from the frame time and has to be moved along with it, 1000 for
    // each stepped second.
    now += 1000.0;
    StepSeconds(1.0, 0.25);
    ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  }
  // One ping at the opening and one for each of the ten seconds. With a limit of 3, the connection
  // would have ended long before if these answers did not count as signs of life.
  EXPECT_EQ(sc->NextPingId(), 11);
  EXPECT_EQ(sc->ErrorPathRuns(), 0);
  // The times still hold their starting values, so nothing was taken from the unusable answers.
  EXPECT_EQ(sc->GetRawRTT(), 0.0f);
  EXPECT_EQ(sc->GetRTT(), 0.0f);
  EXPECT_EQ(sc->GetRawRTTOpponent(), -1.0f);
  EXPECT_EQ(sc->GetRTTOpponent(), -1.0f);
}

// Unanswered pings end the connection, also when it cannot ping at all: each
// check that holds delays a ping by one frame, none holds it back for good.
TEST_F(ServerConnectionTest, UnansweredPingsRunTheErrorPathOnce) {
  // Cuts off the answers in two ways: the client is set offline and cannot ping at all, or the
  // server stays silent.
  struct Case {
    const char* name;
    std::function<void(ServerConnection*)> cut;
  };
  const std::vector<Case> cases = {
      {"connection set to Offline", [](ServerConnection* sc) { sc->SetCurrentState(ClientState::Offline); }},
      {"silent server", [this](ServerConnection*) { peer_->GoSilent(); }},
  };
  Services::maxPingInactivityTime = [] { return 3; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count belongs to the fixture and would otherwise carry over from the round before.
    connectionLostCalls_ = 0;
    ServerConnection* sc = OpenSession();
    // The opening ping is answered first, so the count of unanswered ones starts from 0 at a known
    // moment.
    ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
    c.cut(sc);
    // The fourth unanswered ping, four seconds (and at most four frames) on, is one too many.
    StepSeconds(3.9, 0.02);
    EXPECT_EQ(sc->ErrorPathRuns(), 0);
    // The total is now 4.2 seconds. The fourth ping is due at 4 seconds and up to four frames of
    // 0.02 late, that is at 4.08 at the latest, so it falls between the two checks.
    StepSeconds(0.3, 0.02);
    EXPECT_EQ(sc->ErrorPathRuns(), 1);
    EXPECT_EQ(sc->Motivation(), "PING : 4");
    // The count goes back to 0 as the error path runs, so the limit can be reached again, which
    // the next steps try.
    EXPECT_EQ(sc->PingResponseNotArrived(), 0);
    // The count starts again; the error path ignores the repeats.
    StepSeconds(8.0, 0.25);
    EXPECT_EQ(sc->ErrorPathRuns(), 1);
    EXPECT_EQ(connectionLostCalls_, 1);
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

TEST_F(ServerConnectionTest, ConnectionProblemsNoticeOnlyWhilePlaying) {
  // The notice is due after more than one unanswered ping, while the limit of 100 keeps the error
  // path from ending the connection first.
  Services::minPingInactivityTime = [] { return 1; };
  Services::maxPingInactivityTime = [] { return 100; };
  ServerConnection* sc = OpenSession();
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  peer_->SetAnswerPings(false);
  // Three seconds without answers would be enough for the notice, but in Matching it must not be
  // shown.
  sc->SetCurrentState(ClientState::Matching);
  StepSeconds(3.0, 0.25);
  EXPECT_TRUE(miniTexts_.empty());
  sc->SetCurrentState(ClientState::Playing);
  // The notice is decided when a ping is due. The unanswered ones were counted during Matching
  // too, so a single further second in Playing brings it up.
  StepSeconds(1.0, 0.25);
  EXPECT_TRUE(sc->ProblemsWithNetwork());
  EXPECT_EQ(miniTexts_, std::vector<std::string>{"feedback_connection_problems"});
  // The server answers again: the next ping's check takes the notice away.
  peer_->SetAnswerPings(true);
  StepSeconds(1.0, 0.25);
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  // An answer alone does not take the notice away. The next ping's check does, so one more second
  // has to pass after the count is back at 0.
  StepSeconds(1.0, 0.25);
  EXPECT_FALSE(sc->ProblemsWithNetwork());
  EXPECT_TRUE(miniTexts_.empty());
}

// While the extra time is announced the notice neither comes nor goes; once
// its countdown is over the usual check puts it up or takes it down.
TEST_F(ServerConnectionTest, TheExtraTimeAnnouncementHoldsTheConnectionProblemsNoticeAsItIs) {
  Services::minPingInactivityTime = [] { return 1; };
  Services::maxPingInactivityTime = [] { return 100; };
  ServerConnection* sc = OpenSession();
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  sc->SetCurrentState(ClientState::Playing);
  sc->SetMultiplayerMatchPlaying(true);
  protocol::shot_outcome extraTime;
  extraTime.set_type(protocol::shot_outcome::ExtraTime);
  // Receiving the extra time itself ends the announcement that the shot outcome opened.
  const auto closeWindow = [sc] {
    protocol::extra_time extra;
    extra.set_time_extra(10000);
    sc->ExtraTimeReceived(extra);
  };

  // Pings go unanswered during the announcement: no notice until it is over.
  peer_->SetAnswerPings(false);
  sc->OpponentShotOutcome(extraTime);
  ASSERT_TRUE(sc->ExtraTimeWindow());
  // Three seconds without answers would normally bring the notice up; during the announcement the
  // check has to leave the screen as it is.
  StepSeconds(3.0, 0.25);
  EXPECT_FALSE(sc->ProblemsWithNetwork());
  EXPECT_TRUE(miniTexts_.empty());
  closeWindow();
  // The unanswered pings were still counted, so the first check after the announcement already
  // shows the notice.
  StepSeconds(1.0, 0.25);
  EXPECT_TRUE(sc->ProblemsWithNetwork());
  EXPECT_EQ(miniTexts_, std::vector<std::string>{"feedback_connection_problems"});

  // A notice up when the next announcement starts comes down after it, once
  // the server answers again.
  sc->OpponentShotOutcome(extraTime);
  peer_->SetAnswerPings(true);
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  // The mirror case: the server answers again and two checks pass, yet the notice stays up until
  // the announcement is over.
  StepSeconds(2.0, 0.25);
  EXPECT_EQ(miniTexts_, std::vector<std::string>{"feedback_connection_problems"});
  closeWindow();
  ASSERT_TRUE(StepUntil([sc] { return sc->PingResponseNotArrived() == 0; }));
  StepSeconds(1.0, 0.25);
  EXPECT_FALSE(sc->ProblemsWithNetwork());
  EXPECT_TRUE(miniTexts_.empty());
}

// ---------------------------------------------------------------- errors and retries

TEST_F(ServerConnectionTest, AFailedConnectIsRetriedFourTimesHalfASecondApart) {
  // A certificate for another host makes the handshake fail each time, so the peer's count of
  // failed handshakes is the number of attempts.
  GameServerTestPeer wrongHost(certificates_->WrongHost());
  ServerConnection* sc = MakeConnection(wrongHost.Port());
  // Clears the fixture's callback, which only counts the loss, so that the failure leads on to the
  // retries.
  Services::onConnectionLost = {};
  sc->LoginToServer();

  // The first attempt and four retries make five. After attempt n there are 4 - n retries left: 3
  // after the first and 0 after the fourth, whose wait leads to the fifth and last attempt.
  for (int32_t attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(StepUntil([&] { return wrongHost.FailedHandshakes() == attempt; }));
    // No wait follows the fifth failure, so the checks of the wait do not apply to it.
    if (attempt == 5) break;
    ASSERT_TRUE(StepUntil([sc] { return sc->IsWaitingForReconnection(); }));
    EXPECT_EQ(sc->CurrentState(), ClientState::Offline);
    EXPECT_EQ(sc->RetryReconnectionsLeft(), 4 - attempt);
    // The wait is game time: nothing happens until half a second has passed.
    StepFrames(20, 0.0);
    // Four steps of 0.1 and one of 0.05 make 0.45 seconds, still short of the half second; the
    // 0.06 further down brings it to 0.51 and starts the next attempt.
    for (int32_t i = 0; i < 4; ++i) Step(0.1);
    Step(0.05);
    EXPECT_TRUE(sc->IsWaitingForReconnection());
    EXPECT_EQ(sc->CurrentState(), ClientState::Offline);
    Step(0.06);
    EXPECT_FALSE(sc->IsWaitingForReconnection());
    EXPECT_EQ(sc->CurrentState(), ClientState::Connecting);
  }
  // After the fifth failure nothing more is tried.
  ASSERT_TRUE(StepUntil([sc] { return sc->ClientIsNull() && sc->CurrentState() == ClientState::Offline; }));
  StepFrames(20, 0.0);
  StepSeconds(2.0, 0.1);
  EXPECT_FALSE(sc->IsWaitingForReconnection());
  EXPECT_EQ(sc->CurrentState(), ClientState::Offline);
  // Nothing is left and nothing is waiting after 2 more seconds, four times the usual pause.
  EXPECT_EQ(sc->RetryReconnectionsLeft(), 0);
  EXPECT_EQ(wrongHost.FailedHandshakes(), 5);
  EXPECT_EQ(wrongHost.Connections(), 0);
  // The last failure is told to the wait panel, so the player is not left waiting.
  EXPECT_EQ(waitPanelFailures_, 1);
}

// A stream closed on request whose link's end is never handled (it had ended
// already, as under the ban notice's continue, or a new start retired it
// first) leaves no logout behind for the next connection's end.
TEST_F(ServerConnectionTest, ALogoutOfAnEarlierLinkDoesNotStopTheRetriesOfTheNextConnection) {
  GameServerTestPeer wrongHost(certificates_->WrongHost());
  for (const bool retiredBeforeItsEnd : {false, true}) {
    SCOPED_TRACE(retiredBeforeItsEnd ? "a link retired before its end" : "no link left");
    // The first round has no link at all when the stream is closed; the second has one whose end
    // is never seen, because the new start retires it.
    ServerConnection* sc = retiredBeforeItsEnd ? OpenSession() : MakeConnection(peer_->Port());
    Services::onConnectionLost = {};
    if (retiredBeforeItsEnd) peer_->GoSilent();  // the closed link's read never returns
    sc->CloseSSLStream();
    // The mark is set even without a link to log out of. If it stayed, the next connection's
    // failure would pass for a requested end and not be retried.
    ASSERT_TRUE(sc->isLoggingOut);
    // The next connection cannot be made: it is retried.
    sc->SetCustomConnection("localhost", wrongHost.Port(), 0);
    sc->ChangeHost(ServerData::ServerCategory::Custom);
    // The peer serves both rounds and the first left one failed handshake behind, so the second
    // round has to wait for more than one.
    ASSERT_TRUE(StepUntil([&] { return wrongHost.FailedHandshakes() > (retiredBeforeItsEnd ? 1 : 0); }));
    EXPECT_TRUE(StepUntil([sc] { return sc->IsWaitingForReconnection(); }));
    EXPECT_FALSE(sc->isLoggingOut);
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

TEST_F(ServerConnectionTest, ServersWithABadCertificateAreRefused) {
  // Each certificate breaks a different rule, the host name, the dates or the issuer, and one of
  // them is enough for a refusal.
  const std::vector<std::pair<const char*, const freekick::testing::CertificateFiles*>> cases = {
      {"other host", &certificates_->WrongHost()},
      {"expired", &certificates_->Expired()},
      {"unknown CA", &certificates_->UnknownCa()},
  };
  for (const auto& [name, files] : cases) {
    SCOPED_TRACE(name);
    GameServerTestPeer bad(*files);
    ServerConnection* sc = MakeConnection(bad.Port());
    sc->LoginToServer();
    ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Offline; }));
    EXPECT_FALSE(sc->SessionStateArrived());
    // The refusal falls inside the handshake, so the server never sees a finished connection and
    // no login data is sent.
    EXPECT_EQ(bad.Connections(), 0);
    EXPECT_TRUE(sc->ServerReacheable());  // reachable, but not trusted
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

TEST_F(ServerConnectionTest, ErrorPathIsIgnoredOnTheLoginPageAndOnceOtherwise) {
  ServerConnection* sc = OpenSession();
  // The player is already where an error would lead, so an error reported on this page is not
  // acted on and does not use up the one run.
  page_ = "LoginPage";
  sc->CatchExceptionEvent("first", "test");
  EXPECT_EQ(sc->ErrorPathRuns(), 0);
  page_ = "MainPage";
  sc->CatchExceptionEvent("second", "test");
  sc->CatchExceptionEvent("third", "other");
  EXPECT_EQ(sc->ErrorPathRuns(), 1);
  // The reason stays that of the error which ran the path; the third call does not overwrite it.
  EXPECT_EQ(sc->Motivation(), "second");
  EXPECT_FALSE(sc->SessionStateArrived());
}

TEST_F(ServerConnectionTest, ListenerLeavingInsideTheLossDoesNotHideItFromOthers) {
  ServerConnection* sc = MakeConnection(peer_->Port());
  RecordingListener first, second, third;
  sc->Subscribe(&first);
  sc->Subscribe(&second);
  sc->Subscribe(&third);
  sc->Subscribe(&second);  // already in: not twice
  // Leaving from inside the notification changes the list while it is being walked. One listener
  // leaves from the end and one from the middle, and all three must still be told exactly once.
  third.onLost = [&] { sc->Unsubscribe(&third); };
  second.onLost = [&] { sc->Unsubscribe(&second); };
  // Without a network a new sign-in is pointless, so the loss leads to the login page and not to
  // loginWithLastUsedCredentials.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // Called directly to play the end of a receive thread; no link was ever opened in this test.
  sc->OnThreadEnded();
  EXPECT_EQ(first.lost.size(), 1u);
  EXPECT_EQ(second.lost.size(), 1u);
  EXPECT_EQ(third.lost.size(), 1u);
  // Without network the loss leads to the login page.
  EXPECT_EQ(notices_, std::vector<Notice>{Notice::NoNetwork});
  // The other two have already left by themselves.
  sc->Unsubscribe(&first);
}

TEST_F(ServerConnectionTest, ThreadEndDuringPracticeOutsideCareerSignsNothingIn) {
  ServerConnection* sc = MakeConnection(peer_->Port());
  RecordingListener listener;
  sc->Subscribe(&listener);
  int32_t disconnects = 0;
  // Practice needs no server, so the gameplay is told of the disconnect and the player is not
  // signed in again.
  Services::isInPracticeGameplay = [] { return true; };
  Services::gameplayOnDisconnected = [&] { ++disconnects; };
  sc->OnThreadEnded();
  EXPECT_EQ(listener.lost.size(), 1u);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(logins_, 0);
  sc->Unsubscribe(&listener);
}

TEST_F(ServerConnectionTest, CloseWhilePausedLeavesTheConnectionOpen) {
  ServerConnection* sc = OpenSession();
  // While the resume has not arrived, the app counts as paused and Close does nothing; the same
  // call works once the flag is back.
  sc->resumeArrived = false;
  sc->Close(true);
  EXPECT_TRUE(sc->ClientIsConnected());
  sc->resumeArrived = true;
  sc->Close(true);
  EXPECT_TRUE(sc->ClientIsNull());
}

// The quit's own requests are written before the connection goes, whether the
// quit closes it or, with the app still paused, the teardown does.
TEST_F(ServerConnectionTest, QuittingDuringAMatchTellsTheServerBeforeTheConnectionGoes) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "closed by the teardown" : "closed by the quit");
    // The peer counts across both rounds, so the expected numbers are taken from here.
    const size_t quitsBefore = peer_->CountOf(req::QuitGame);
    const size_t timeoutsBefore = peer_->CountOf(req::GameTimeoutEvent);
    ServerConnection* sc = OpenSession();
    sc->SetCurrentState(ClientState::Playing);
    sc->resumeArrived = !paused;
    sc->OnApplicationQuit();
    // Not paused, the quit closes the link itself. Paused, Close is ignored, the link is still
    // there at this point, and destroying the object has to end it.
    EXPECT_EQ(sc->ClientIsNull(), !paused);
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
    // The wait comes after the connection is gone, so it succeeds only if both requests were
    // written out before the link was closed.
    EXPECT_TRUE(peer_->WaitForCountOf(req::QuitGame, quitsBefore + 1));
    EXPECT_TRUE(peer_->WaitForCountOf(req::GameTimeoutEvent, timeoutsBefore + 1));
  }
}

TEST_F(ServerConnectionTest, SecondWrappedLoginEndsTheConnectionAndSignsInAgain) {
  ServerConnection* sc = OpenSession();
  ASSERT_EQ(peer_->Connections(), 1);
  sc->WrappedLoginToServer();
  // The open link's loop is stopped by the call itself; the new session comes later, from the
  // handling of that link's end.
  EXPECT_FALSE(sc->ThreadLooping());
  ASSERT_TRUE(StepUntil([&] { return peer_->CountOf(req::CreateSession) == 2 && sc->SessionStateArrived(); }));
  // Further frames show that the two sign-in calls do not lead to a third connection.
  StepFrames(10, 0.0);
  EXPECT_EQ(peer_->Connections(), 2);
  EXPECT_EQ(peer_->CountOf(req::CreateSession), 2u);
}

// ---------------------------------------------------------------- endpoint

TEST_F(ServerConnectionTest, BeforeTheSharedStoreLoadsTheEndpointIsLive) {
  engine::GameObject* go = CreateObject("ServerConnection");
  go->SetActive(false);
  connection_ = go->AddComponent<ServerConnection>();
  connection_->serverDataList = ServersAt(1);
  // Only the Live entry gets an address of its own, so finding it below proves which entry was
  // chosen. The list is filled while the object is inactive, because activation reads it.
  connection_->serverDataList[static_cast<size_t>(ServerData::ServerCategory::Live)].url = "live.example";
  go->SetActive(true);
  EXPECT_EQ(connection_->CurrentServerData().url, "live.example");
  EXPECT_EQ(connection_->DefaultServerCategory(), ServerData::ServerCategory::Live);
  EXPECT_EQ(connection_->CurrentState(), ClientState::Offline);
  // One dictionary entry for each of the 15 categories the server list has to cover.
  EXPECT_EQ(connection_->ServerDataDictionary().size(), 15u);
}

TEST_F(ServerConnectionTest, CustomEntryComesFromTheDeviceStore) {
  // Stored before the connection is made, since the custom entry is read from the device store
  // while the connection sets itself up.
  engine::PlayerPrefs::SetString(ServerConnection::kCustomUrlKey, "10.0.0.5");
  engine::PlayerPrefs::SetInt(ServerConnection::kCustomPort1Key, 7000);
  ServerConnection* sc = MakeConnection(1);
  const ServerData& custom = sc->ServerDataDictionary().at(ServerData::ServerCategory::Custom);
  EXPECT_EQ(custom.url, "10.0.0.5");
  EXPECT_EQ(custom.server_port, 7000);
  // The second port was never stored, so it takes its default.
  EXPECT_EQ(custom.local_port, ServerConnection::kDefaultCustomPort2);

  // The setter writes the device store and the entry in memory together: the new address can be
  // used at once and is found again at the next start.
  sc->SetCustomConnection("10.0.0.6", 7001, 3001);
  EXPECT_EQ(engine::PlayerPrefs::GetString(ServerConnection::kCustomUrlKey), "10.0.0.6");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ServerConnection::kCustomPort1Key), 7001);
  EXPECT_EQ(sc->ServerDataDictionary().at(ServerData::ServerCategory::Custom).url, "10.0.0.6");
}

TEST_F(ServerConnectionTest, TooShortAServerListStopsTheSetUp) {
  engine::GameObject* go = CreateObject("ServerConnection");
  go->SetActive(false);
  connection_ = go->AddComponent<ServerConnection>();
  connection_->serverDataList = ServersAt(1);
  // One entry short of the 15. The set-up logs the error and leaves the dictionary empty instead
  // of filling a part of it.
  connection_->serverDataList.resize(14);
  go->SetActive(true);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "15 are needed"));
  EXPECT_TRUE(connection_->ServerDataDictionary().empty());
}

TEST_F(ServerConnectionTest, ChangeHostReconnectsToTheNewEntry) {
  GameServerTestPeer other(certificates_->Good());
  ServerConnection* sc = OpenSession();
  int32_t hostChanges = 0;
  Services::onHostChanged = [&] { ++hostChanges; };
  // The entry is changed before the switch, because ChangeHost connects to what the Custom
  // category holds at that moment.
  connection_->SetCustomConnection("localhost", other.Port(), 0);
  sc->ChangeHost(ServerData::ServerCategory::Custom);
  EXPECT_EQ(hostChanges, 1);
  // The session request at the second peer shows that the old link was left and the sign-in
  // repeated at the new address, with no further call from the test.
  ASSERT_TRUE(StepUntil([&] { return other.CountOf(req::CreateSession) == 1; }));
  EXPECT_EQ(sc->CurrentServerData().server_port, other.Port());
}

TEST_F(ServerConnectionTest, ALaunchEndpointReplacesTheSceneEntryButNotTheCertificateCheck) {
  struct Case {
    const char* name;
    bool trustTheTestCa;
  };
  for (const Case& c : {Case{"test CA trusted", true}, Case{"system store only", false}}) {
    SCOPED_TRACE(c.name);
    // Set before the object is activated, since the start-up decides which endpoint to use.
    ServerConnection::SetLaunchEndpoint(ServerConnection::LaunchEndpoint{
        "localhost", peer_->Port(), c.trustTheTestCa ? certificates_->CaFile().string() : std::string()});
    engine::GameObject* go = CreateObject("ServerConnection");
    go->SetActive(false);
    connection_ = go->AddComponent<ServerConnection>();
    // The .invalid domain is reserved and never resolves, so reaching the peer at all proves that
    // the launch endpoint replaced this entry.
    connection_->serverDataList = ServersAt(1, "live.example.invalid");
    go->SetActive(true);
    ServerConnection* sc = connection_;
    EXPECT_EQ(sc->CurrentServerData().url, "localhost");
    EXPECT_EQ(sc->CurrentServerData().server_port, peer_->Port());
    EXPECT_EQ(sc->ServerDataDictionary().at(ServerData::ServerCategory::Custom).server_port, peer_->Port());
    // The developer's stored custom server is left alone.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ServerConnection::kCustomUrlKey));

    // The failed handshakes are compared with a starting value because the peer is shared by both
    // rounds.
    const int32_t failedBefore = peer_->FailedHandshakes();
    sc->LoginToServer();
    if (c.trustTheTestCa) {
      EXPECT_TRUE(StepUntil([sc] { return sc->SessionStateArrived(); }));
    } else {
      // The address is the same as in the trusted case. Without the test CA the peer's certificate
      // cannot be verified, and a launch endpoint must not get round that.
      ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Offline; }));
      EXPECT_FALSE(sc->SessionStateArrived());
      // The server counts the refused handshake on its own thread.
      EXPECT_TRUE(StepUntil([&] { return peer_->FailedHandshakes() > failedBefore; }));
    }
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
  // The endpoint is static and would otherwise steer the connections of later tests.
  ServerConnection::SetLaunchEndpoint(std::nullopt);
}

TEST_F(ServerConnectionTest, CreateSessionRecordsTheRealmItCarries) {
  Services::loginData = [] {
    net::LoginData login;
    login.realm = protocol::create_session::Facebook;
    return login;
  };
  std::vector<std::string> told;
  Services::recordSession = [&](const protocol::session_state&, std::optional<Services::Realm> realm,
                                const std::string&) {
    told.push_back("record " + (realm ? protocol::create_session::realm_enum_Name(*realm) : std::string("none")));
  };
  // No login waits for this session state: none starts.
  Services::startDeferredLogin = [&] { told.push_back("deferred"); };
  ServerConnection* sc = MakeConnection(peer_->Port());
  // The realm is known only once a create_session has been built for sending, so it is empty
  // before the sign-in.
  EXPECT_FALSE(sc->RealmSentInCreateSession().has_value());
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([sc] { return sc->SessionStateArrived(); }));
  EXPECT_EQ(sc->RealmSentInCreateSession(), protocol::create_session::Facebook);
  EXPECT_TRUE(ServerConnection::initSessionStateArrived);
  // One entry with the realm that was sent, and no "deferred" beside it.
  EXPECT_EQ(told, (std::vector<std::string>{"record Facebook"}));
}

// A server disconnect ends the login under way; a refused login hands the
// realm to the login flow (a social identity's watchdog stops first, so it
// cannot end the new sign-in), a login elsewhere stops the social tease.
TEST_F(ServerConnectionTest, AServerDisconnectTellsTheLoginFlowByReason) {
  using protocol::create_session;
  using protocol::disconnect;
  // What a reason and realm should cause: handing the realm to the login flow, stopping the
  // watchdog, or reporting a login elsewhere.
  struct Case {
    disconnect::reason_enum reason;
    create_session::realm_enum realm;
    bool relogin;
    bool watchdogStopped;
    bool elsewhere;
  };
  const std::vector<Case> cases = {
      {disconnect::IncorrectLogin, create_session::Guest, true, false, false},
      {disconnect::IncorrectLogin, create_session::Facebook, true, true, false},
      {disconnect::IncorrectLogin, create_session::Apple, true, true, false},
      {disconnect::LoginElsewhere, create_session::Guest, false, false, true},
      {disconnect::ReloginElsewhere, create_session::Guest, false, false, true},
      // A ban stops every routine of the connection, the watchdog too.
      {disconnect::Banned, create_session::Guest, false, true, false},
  };
  // Long enough not to run out within a round, so a watchdog found stopped was stopped by the
  // disconnect.
  WatchSessionsFor(30);
  peer_->SetAnswerCreateSession(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(disconnect::reason_enum_Name(c.reason) + " as " + create_session::realm_enum_Name(c.realm));
    // The reason is captured by copy because the peer keeps the responder and calls it later.
    peer_->SetResponder([reason = c.reason](const req& request, std::vector<req>& replies) {
      if (request.type() != req::CreateSession) return;
      req bye;
      bye.set_type(req::Disconnect);
      bye.mutable_disconnect_data()->set_reason(reason);
      replies.push_back(bye);
    });
    Services::loginData = [realm = c.realm] {
      net::LoginData login;
      login.realm = realm;
      return login;
    };
    std::vector<Services::Realm> relogins;
    int32_t aborts = 0, signOuts = 0, elsewhere = 0;
    Services::onIncorrectLogin = [&](Services::Realm realm) { relogins.push_back(realm); };
    Services::abortLogin = [&] { ++aborts; };
    Services::signOutFromIdSourceNetworks = [&] { ++signOuts; };
    Services::onLoggedInElsewhere = [&] { ++elsewhere; };
    // The wait below looks for a log line that the round before has written too, so the log is
    // emptied first.
    log().Clear();

    ServerConnection* sc = MakeConnection(peer_->Port());
    sc->LoginToServer();
    ASSERT_TRUE(StepUntil([&] { return log().Contains(engine::LogLevel::Warning, "the server closed the session"); }));
    EXPECT_EQ(relogins, c.relogin ? std::vector<Services::Realm>{c.realm} : std::vector<Services::Realm>{});
    // A guest's refused login leaves the watchdog running, while Facebook and Apple stop it.
    EXPECT_EQ(sc->IsSessionWatchdogRunning(), !c.watchdogStopped);
    EXPECT_EQ(elsewhere, c.elsewhere ? 1 : 0);
    // The login under way is aborted and the identity networks are signed out for each of the
    // reasons, exactly once.
    EXPECT_EQ(aborts, 1);
    EXPECT_EQ(signOuts, 1);
    engine::Object::DestroyImmediate(sc->gameObject());
    Step(0.0);
    connection_ = nullptr;
  }
}

// The server closed the session because the account signed in elsewhere: the
// ping must not sign in again behind the notice, even with a hard tutorial
// still reading as running and the link down; the player's own sign-in still
// opens a session.
TEST_F(ServerConnectionTest, ASignInElsewhereIsNotFollowedByTheHardTutorialsSignIn) {
  Services::isInHardTutorial = [] { return true; };
  ServerConnection* sc = OpenSession();
  ASSERT_EQ(peer_->Connections(), 1);
  req bye;
  bye.set_type(req::Disconnect);
  bye.mutable_disconnect_data()->set_reason(protocol::disconnect::LoginElsewhere);
  // The disconnect is pushed to the connection numbered by the current count, which is the one
  // just opened.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), bye));
  ASSERT_TRUE(StepUntil([sc] { return sc->CurrentState() == ClientState::Offline; }));
  // Up to five rounds of 1.1 seconds, each longer than the second between pings, so the ping gets
  // several chances to sign in. The loop ends early if a second connection does appear.
  for (int32_t turn = 0; turn < 5 && peer_->Connections() == 1; ++turn) {
    Step(1.1);
    StepUntil([&] { return peer_->Connections() > 1; }, 200);
  }
  EXPECT_EQ(peer_->Connections(), 1) << "a session was opened behind the notice";

  // The block concerns automatic sign-ins only: the player's own opens connection number two.
  sc->LoginToServer();
  ASSERT_TRUE(StepUntil([&] { return peer_->Connections() == 2 && sc->SessionStateArrived(); }));
}

// ---------------------------------------------------------------- linking a guest

class UpgradeGuestTest : public ServerConnectionTest {
 protected:
  // The server answers each link request `answers` times.
  void AnswerLinks(int32_t answers) {
    // The tokens are numbered from alt-0, so a test can tell which of several answers reached its
    // callback.
    peer_->SetResponder([answers](const req& request, std::vector<req>& replies) {
      // A marker: answers arrive in order, so once its answer is handled
      // every earlier answer has been too.
      if (request.type() == req::UserInfoRequest) {
        req marker;
        marker.set_type(req::ServerTimeResponse);
        replies.push_back(marker);
      }
      if (request.type() != req::UpgradeGuestRequest) return;
      for (int32_t i = 0; i < answers; ++i) {
        req result;
        result.set_type(req::UpgradeGuestResponse);
        result.mutable_upgrade_guest_response_data()->set_result(protocol::upgrade_guest_result::Success);
        result.mutable_upgrade_guest_response_data()->set_alternate_token("alt-" + std::to_string(i));
        replies.push_back(result);
      }
    });
  }
  // The link requests the server has received, in order of arrival, so the last one is the newest.
  std::vector<req> LinkRequests() const {
    std::vector<req> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == req::UpgradeGuestRequest) out.push_back(r);
    }
    return out;
  }
  // The answers that reached the callback made by Record, in order; it stays empty when a request
  // was invalidated.
  std::vector<protocol::upgrade_guest_result> results_;
  ServerConnection::UpgradeGuestCallback Record() {
    return [this](const protocol::upgrade_guest_result& r) { results_.push_back(r); };
  }
};

TEST_F(UpgradeGuestTest, TheTokenTravelsInTheFieldOfItsSource) {
  using Source = net::UpgradeGuestData::Source;
  // The optionals hold what should be in the message; an empty one means that the field must be
  // missing altogether.
  struct Case {
    Source source;
    std::string firstName;
    std::optional<std::string> facebookToken, appleGrantCode, fullName;
  };
  // The token goes into the Facebook field or the Apple field, never both, and for any other
  // source into neither. The name is independent of the source and is sent whenever it is not
  // empty.
  const std::vector<Case> cases = {
      {Source::Facebook, "", "tok", std::nullopt, std::nullopt},
      {Source::Facebook, "Bea", "tok", std::nullopt, "Bea"},
      {Source::Apple, "Ada", std::nullopt, "tok", "Ada"},
      {Source::Apple, "", std::nullopt, "tok", std::nullopt},
      {Source::Other, "Cy", std::nullopt, std::nullopt, "Cy"},
  };
  AnswerLinks(1);
  ServerConnection* sc = OpenSession();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    sc->SendUpgradeGuestRequest({c.source, "tok", c.firstName}, Record());
    // Each round waits for its answer before the next request goes out, so the last link request
    // seen is the one of this round.
    ASSERT_TRUE(StepUntil([&] { return results_.size() == i + 1; }));
    const std::vector<req> links = LinkRequests();
    ASSERT_EQ(links.size(), i + 1);
    const protocol::upgrade_guest& sent = links.back().upgrade_guest_request_data();
    EXPECT_EQ(sent.has_facebook_token(), c.facebookToken.has_value());
    EXPECT_EQ(sent.has_apple_grant_code(), c.appleGrantCode.has_value());
    EXPECT_EQ(sent.has_full_name(), c.fullName.has_value());
    EXPECT_EQ(sent.facebook_token(), c.facebookToken.value_or(""));
    EXPECT_EQ(sent.apple_grant_code(), c.appleGrantCode.value_or(""));
    EXPECT_EQ(sent.full_name(), c.fullName.value_or(""));
    EXPECT_FALSE(sent.has_googleplus_token());
  }
}

TEST_F(UpgradeGuestTest, OnlyTheFirstResultReachesTheCallback) {
  AnswerLinks(2);
  ServerConnection* sc = OpenSession();
  sc->SendUpgradeGuestRequest({net::UpgradeGuestData::Source::Facebook, "tok", ""}, Record());
  ASSERT_TRUE(StepUntil([&] { return !results_.empty(); }));
  // The second answer travels right behind the first; these frames give it time to arrive and be
  // ignored.
  StepFrames(20, 0.0);
  ASSERT_EQ(results_.size(), 1u);
  // The token alt-0 belongs to the first answer, so the second neither replaced it nor called back
  // again.
  EXPECT_EQ(results_[0].alternate_token(), "alt-0");
  EXPECT_FALSE(sc->HasPendingUpgradeGuestRequest());
}

TEST_F(UpgradeGuestTest, AnInvalidatedRequestDropsItsLateResult) {
  AnswerLinks(1);
  ServerConnection* sc = OpenSession();
  bool markerArrived = false;
  sc->SetMessageHandler(req::ServerTimeResponse, [&](const req&) { markerArrived = true; });
  sc->SendUpgradeGuestRequest({net::UpgradeGuestData::Source::Facebook, "tok", ""}, Record());
  // The request is already on its way, so the server still receives and answers it. Only the
  // callback is given up, which the count of one link request below confirms.
  sc->InvalidateUpgradeGuestRequest();
  req marker;
  marker.set_type(req::UserInfoRequest);
  sc->SendRequest(marker, false, true);
  // The marker is asked for after the link and answered after it, so once it arrives the late
  // result has already been through the dispatch.
  ASSERT_TRUE(StepUntil([&] { return markerArrived; }));
  EXPECT_EQ(LinkRequests().size(), 1u);
  EXPECT_TRUE(results_.empty());
}

TEST_F(UpgradeGuestTest, WithoutAConnectionItConnectsFirstAndSendsOnceTheSessionIsOpen) {
  AnswerLinks(1);
  ServerConnection* sc = MakeConnection(peer_->Port());
  int32_t guestRealmsForced = 0;
  Services::forceSaveGuestRealm = [&] { ++guestRealmsForced; };
  // No sign-in was made before this call: the request starts the connection itself and is held
  // back until the session is open.
  sc->SendUpgradeGuestRequest({net::UpgradeGuestData::Source::Apple, "grant", ""}, Record());
  // The connection opens as the guest being linked.
  EXPECT_EQ(guestRealmsForced, 1);
  ASSERT_TRUE(StepUntil([&] { return !results_.empty(); }));
  const std::vector<req> received = peer_->Received();
  ASSERT_GE(received.size(), 2u);
  EXPECT_EQ(received[0].type(), req::CreateSession);
  // The session restarts the ping before the link is sent again.
  std::vector<req::type_enum> afterSession;
  // Pings are skipped, because one may leave between the session opening and the link request.
  for (size_t i = 1; i < received.size(); ++i) {
    if (received[i].type() != req::Ping) afterSession.push_back(received[i].type());
  }
  ASSERT_FALSE(afterSession.empty());
  EXPECT_EQ(afterSession[0], req::UpgradeGuestRequest);
  // One request in all: it was not also sent before the session, nor repeated after it.
  EXPECT_EQ(LinkRequests().size(), 1u);
}

// ---------------------------------------------------------------- soak

TEST_F(ServerConnectionTest, TenThousandMessagesEachWayArriveInOrder) {
  constexpr uint64_t kCount = 10000;
  peer_->SetResponder([](const req& request, std::vector<req>& replies) {
    if (request.type() != req::UserInfoRequest) return;
    req answer;
    answer.set_type(req::ServerTimeResponse);
    // The number goes out as text and comes back as the time stamp, so one series of numbers
    // checks both directions.
    answer.set_server_timestamp(std::stoull(request.user_info_request_data()));
    replies.push_back(answer);
  });
  ServerConnection* sc = OpenSession();
  std::vector<uint64_t> arrived;
  arrived.reserve(kCount);
  sc->SetMessageHandler(req::ServerTimeResponse, [&](const req& r) { arrived.push_back(r.server_timestamp()); });

  // All requests are handed over before the next frame is stepped, so the send queue has to hold
  // thousands of them and keep their order.
  for (uint64_t i = 0; i < kCount; ++i) {
    req r;
    r.set_type(req::UserInfoRequest);
    r.set_user_info_request_data(std::to_string(i));
    sc->SendRequest(r, false, true);
  }
  // A much longer limit than elsewhere, for the whole series to travel there and back.
  ASSERT_TRUE(StepUntil([&] { return arrived.size() == kCount; }, 60000));

  std::vector<uint64_t> sent;
  for (const req& r : peer_->Received()) {
    if (r.type() == req::UserInfoRequest) sent.push_back(std::stoull(r.user_info_request_data()));
  }
  // Checked before the loop, which reads both lists by index up to kCount.
  ASSERT_EQ(sent.size(), kCount);
  for (uint64_t i = 0; i < kCount; ++i) {
    ASSERT_EQ(sent[i], i);
    ASSERT_EQ(arrived[i], i);
  }
  EXPECT_EQ(sc->ErrorPathRuns(), 0);
}

}  // namespace

// ---------------------------------------------------------------- idle time-out switch

TEST_F(ServerConnectionTest, InterstitialSwitchesTheServerTimeOutOffAndOnAgain) {
  ServerConnection* sc = OpenSession();

  // Switching off tells the server to stop its idle timer while the advert covers the game;
  // switching on starts it again.
  sc->DisableConnectionTimeout();
  EXPECT_TRUE(sc->isInterstitialActive);
  sc->EnableConnectionTimeout();
  EXPECT_FALSE(sc->isInterstitialActive);
  // Counted by kind: the session's first ping may reach the server before or after them.
  ASSERT_TRUE(peer_->WaitForCountOf(req::GameTimeoutEvent, 2));

  std::vector<req> sent;
  for (const req& r : peer_->Received())
    if (r.type() == req::GameTimeoutEvent) sent.push_back(r);
  ASSERT_EQ(sent.size(), 2u);
  // The first message turns the timer off with the state Interstitial, the second turns it on with
  // the client's own state, Offgame after a fresh session. Swapped, they would leave the server's
  // timer off.
  EXPECT_EQ(sent[0].game_timeout_data().timer_state(), protocol::game_timeout_state::Off);
  EXPECT_EQ(sent[0].game_timeout_data().game_state(), protocol::game_timeout_state::Interstitial);
  EXPECT_EQ(sent[1].game_timeout_data().timer_state(), protocol::game_timeout_state::On);
  EXPECT_EQ(sent[1].game_timeout_data().game_state(), protocol::game_timeout_state::Offgame);
}

TEST_F(ServerConnectionTest, InterstitialWithoutASessionOnlyMarksAndRaisesNoConnectionLoss) {
  ServerConnection* sc = MakeConnection(peer_->Port());
  // A request sent without a link would run the error path. Without a session the switch therefore
  // only sets its mark and sends nothing.
  sc->DisableConnectionTimeout();
  Step(0.0);
  EXPECT_TRUE(sc->isInterstitialActive);
  EXPECT_EQ(connectionLostCalls_, 0);
  EXPECT_EQ(peer_->CountOf(req::GameTimeoutEvent), 0u);
}
