#include "login/ReroraSteps.h"

#include <optional>

#include "testing/LoginTestSupport.h"
#include "app/CompositionRoot.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/WaitHandover.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace {

using namespace login_test;
using freekick::testing::LoopbackServerFixture;
using FinalFeedback = ReroraLoginFlow::FinalFeedback;
using Services = ReroraRyLoginFlow::LoginServices;

// Empty arguments leave their field unset instead of setting it to an empty string, so
// Result(NotEligible, "") stands for an answer that carries no details at all.
protocol::upgrade_guest_result Result(protocol::upgrade_guest_result::result_enum result, const std::string& details,
                                      const std::string& alternate = "", const std::string& refresh = "") {
  protocol::upgrade_guest_result r;
  r.set_result(result);
  if (!details.empty()) r.set_result_details(details);
  if (!alternate.empty()) r.set_alternate_token(alternate);
  if (!refresh.empty()) r.set_refresh_token(refresh);
  return r;
}

// A guest session is open on the loopback server; the player links an identity.
class ReroraStepsTest : public LoopbackServerFixture<LoginFixture> {
 protected:
  // The order matters: the peer must listen before the connection can use its port, and the
  // session state must have arrived before a flow exists, because these tests link from an open
  // guest session. The stored guest data is also in place before CreateFlow.
  void SetUp() override {
    LoginFixture::SetUp();
    freekick::app::CompositionRoot::Bind();
    StartPeer();
    // Replaces the handler with one that does nothing, so a lost connection triggers no reaction
    // through this hook during a test.
    net::ServerConnectionServices::onConnectionLost = [](bool, bool) {};
    connection = AddConnection(peer_->Port());
    connection->LoginToServer();
    ASSERT_TRUE(StepUntil([this] { return connection->SessionStateArrived(); }));

    MemoryPersistence::stored = PersistedData{IdSource::Guest, "g-tok", ""};
    CreateFlow();
    FacebookDevice().SetIdentity("fb-user", "fb-tok");
    platform::AppleSignInIdentity identity = platform::SyntheticAppleIdentity();
    identity.firstName = "Ana";
    identity.authorizationCode = {'a', 'p', 'p', 'l', 'e', '-', 'c', 'o', 'd', 'e'};
    AppleDevice().SetIdentity(identity);
    // The request goes no further than this hook. Its arguments are recorded and its callback is
    // kept, so each test decides when the answer comes, what it says, or whether it comes at all.
    Services::sendUpgradeGuestRequest = [this](IdSource target, const std::string& token, const std::string& firstName,
                                               Services::UpgradeGuestCallback callback) {
      sent.push_back({target, token, firstName});
      linkCallback = std::move(callback);
    };
    Services::invalidateUpgradeGuestRequest = [this] { ++invalidations; };
    Services::onFacebookLoginError = [this] { events.push_back("facebook_error"); };
    Services::gentlyDismissConnectionPanel = [this] { events.push_back("dismiss"); };
    // The feedback is read from the flow at the moment of the call, so the event shows the value
    // the popup would have seen, even if the flow resets it later.
    Services::showLoginFinalFeedbackPopup = [this] {
      events.push_back("feedback:" + std::to_string(static_cast<int>(flow->FinalFeedbackToShowAtSuccess)));
    };
    Services::setInitSessionStateArrived = [this](bool v) { events.push_back(v ? "arrived" : "cleared"); };
    RecordQuestions();
  }

  // The connection's object is destroyed and one zero-length step is run while the peer still
  // exists; only then is the peer released and the base fixture torn down.
  void TearDown() override {
    engine::Object::DestroyImmediate(connection->gameObject());
    Step(0.0);
    peer_.reset();
    LoginFixture::TearDown();
  }

  // Starts the Facebook link and lets the device answer.
  void LinkFacebook() {
    // sent must be empty on entry, since exactly one request is expected afterwards. A test that
    // links more than once has to clear it in between.
    flow->LoginWithFacebook(false, false);
    StepFrames(3);  // the login's answer, then the account's data and permissions
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_TRUE(linkCallback);
  }

  struct Sent {
    IdSource target;
    std::string token;
    std::string firstName;
  };
  ServerConnection* connection = nullptr;
  std::vector<Sent> sent;
  // The callback of the latest link request. It stays callable after the flow has given up on the
  // request, which the late-answer test relies on.
  Services::UpgradeGuestCallback linkCallback;
  int32_t invalidations = 0;
  std::vector<std::string> events;
};

TEST_F(ReroraStepsTest, SuccessfulLinkForgetsTheGuestAndReconnectsWithTheNewIdentity) {
  LinkFacebook();
  EXPECT_EQ(sent[0].target, IdSource::Facebook);
  EXPECT_EQ(sent[0].token, "fb-tok");
  EXPECT_EQ(sent[0].firstName, "");
  linkCallback(Result(protocol::upgrade_guest_result::Success, "", "alt-9"));

  // The feedback is chosen as soon as the link succeeds, while the flow is still in progress with
  // the login under the new identity.
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::AccountLinked);
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "");
  EXPECT_EQ(MemoryPersistence::stored.LastUsedIdSource, IdSource::Facebook);
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Facebook);
  EXPECT_EQ(player->loginData.authentication_token, "fb-tok");
  // The alternate token comes from the link result, while the authentication token is the one the
  // device supplied.
  EXPECT_EQ(player->loginData.alternate_token, "alt-9");
  EXPECT_TRUE(flow->ExecutionIsInProgress());
  EXPECT_TRUE(questions.empty());
  // The whole link logs no secret.
  for (const LogEntry& entry : log().entries()) {
    EXPECT_EQ(entry.message.find("fb-tok"), std::string::npos) << entry.message;
    EXPECT_EQ(entry.message.find("alt-9"), std::string::npos) << entry.message;
  }
}

// Each case leaves the session as it was, so one session serves them all; the
// results that reconnect have tests of their own.
TEST_F(ReroraStepsTest, EachLinkResultLeadsToItsOutcomeAndFeedback) {
  // One row of the table: the server's answer, and the feedback, question title and exact event
  // sequence expected from it.
  struct Case {
    const char* name;
    protocol::upgrade_guest_result::result_enum result;
    const char* details;
    FinalFeedback feedback;
    const char* question;  // "" when none is asked
    std::vector<std::string> events;
  };
  // Rows with a question stop at "cleared", because the flow is still waiting for the player. Rows
  // without one run to their end: the error is reported and "arrived" sets the session state back.
  // An unrecognised detail such as "banned" ends the same way as no detail.
  const Case cases[] = {
      {"restored elsewhere", protocol::upgrade_guest_result::NotEligible, "domain_account_linked",
       FinalFeedback::AccountRestored, "confirm_identity_change_popup_title_facebook", {"cleared"}},
      {"no account", protocol::upgrade_guest_result::NotEligible, "no_account_linked", FinalFeedback::None,
       "confirm_logout_and_try_logging_again_popup_title", {"cleared"}},
      {"refused", protocol::upgrade_guest_result::NotEligible, "", FinalFeedback::None, "",
       {"cleared", "facebook_error", "arrived"}},
      {"unknown detail", protocol::upgrade_guest_result::NotEligible, "banned", FinalFeedback::None, "",
       {"cleared", "facebook_error", "arrived"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the previous row recorded is dropped, the login data goes back to its defaults and the
    // device is signed out. Without this, LinkFacebook would count two requests on the second row
    // and the event lists would run together.
    sent.clear();
    events.clear();
    questions.clear();
    player->loginData = PlayerData::LoginData{};
    FacebookDevice().LogOut();
    LinkFacebook();
    linkCallback(Result(c.result, c.details));
    EXPECT_EQ(events, c.events);
    if (*c.question) {
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_EQ(questions[0].titleKey, c.question);
      EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, c.feedback);  // kept while the player decides
    } else {
      EXPECT_TRUE(questions.empty());
      // A flow that ended aborted resets the feedback.
      EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::None);
    }
    EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Guest);  // no new server login
    // Ends a flow that is still waiting on its question, so the next row can start a new one.
    ReroraLoginFlow::Abort();
  }
}

// The detail decides here, not the result code: NotEligible with "same_domain_account_linked" goes
// on to the Facebook login without a question, whereas "domain_account_linked" asks the player
// first.
TEST_F(ReroraStepsTest, SameAccountAlreadyLinkedContinuesLikeASuccessWithTheRestoredFeedback) {
  LinkFacebook();
  linkCallback(Result(protocol::upgrade_guest_result::NotEligible, "same_domain_account_linked", "alt-ignored"));
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::AccountRestored);
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Facebook);
  // Only a success or a restored account brings an alternate token to use.
  EXPECT_EQ(player->loginData.alternate_token, "");
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "g-tok");
}

TEST_F(ReroraStepsTest, IdentityOwnedByAnotherAccountAndThePlayerSwitches) {
  LinkFacebook();
  linkCallback(Result(protocol::upgrade_guest_result::NotEligible, "domain_account_linked", "alt-other"));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].textKey, "confirm_identity_change_popup_message_facebook");
  EXPECT_EQ(questions[0].yesLabelKey, "continue_login");
  EXPECT_EQ(questions[0].noLabelKey, "menu_cancel");
  // Saying yes carries on with the login under the Facebook identity, using the alternate token
  // that came with the refusal.
  pendingAnswer(true);
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::AccountRestored);
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Facebook);
  EXPECT_EQ(player->loginData.alternate_token, "alt-other");
  // A stored guest token survives: only a successful link forgets it.
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "g-tok");
}

TEST_F(ReroraStepsTest, IdentityOwnedByAnotherAccountAndThePlayerCancels) {
  // Signed out of the new identity, the panel closes, the session goes on.
  LinkFacebook();
  linkCallback(Result(protocol::upgrade_guest_result::NotEligible, "domain_account_linked", "alt-other"));
  // Counted after the link, so the check below sees only the sign-out caused by the cancel and not
  // any earlier one.
  const int32_t logOuts = FacebookDevice().LogOutCalls();
  pendingAnswer(false);
  EXPECT_EQ(FacebookDevice().LogOutCalls(), logOuts + 1);
  // "cleared" dates from the link itself; the cancel adds "dismiss" and then "arrived", which puts
  // the session state back for the guest session that goes on.
  EXPECT_EQ(events, (std::vector<std::string>{"cleared", "dismiss", "arrived"}));
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::None);
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Guest);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
}

TEST_F(ReroraStepsTest, NoLinkedAccountAndThePlayerLogsOutToTryAgain) {
  LinkFacebook();
  linkCallback(Result(protocol::upgrade_guest_result::NotEligible, "no_account_linked"));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].yesLabelKey, "menu_continue");
  // A wait is started by hand before the answer, so the check that inputs are enabled covers a
  // logout that happens during a wait.
  WaitHandover::Start(UIWaitConnectionPanel::kSignInWait, WaitGuard::kDefaultDeadline);
  pendingAnswer(true);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_FALSE(facebook->IsLoggedIn());
  EXPECT_FALSE(flow->ExecutionIsInProgress());
}

TEST_F(ReroraStepsTest, LinkWhilePreviouslyFacebookKeepsTheSessionAndShowsOnlyTheFeedback) {
  // SetUp has already created the flow, so changing the stored data is not enough; LoadData makes
  // the flow read it again.
  MemoryPersistence::stored.LastUsedIdSource = IdSource::Facebook;
  flow->GetPersistence()->LoadData();
  AppleDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  flow->LoginWithApple(false, true);
  Step();
  Step();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, IdSource::Apple);
  // The token sent for Apple is the text of the authorization code bytes from SetUp. Unlike the
  // Facebook link, the request also carries the first name.
  EXPECT_EQ(sent[0].token, "apple-code");
  EXPECT_EQ(sent[0].firstName, "Ana");
  linkCallback(Result(protocol::upgrade_guest_result::Success, "", "alt-a", "refresh-from-server"));
  EXPECT_EQ(apple->RefreshTokenString(), "refresh-from-server");
  // Here the flow ends after the feedback popup, and the realm stays Guest, unlike a link from a
  // guest identity, which goes on to a new login.
  EXPECT_EQ(events, (std::vector<std::string>{"cleared", "dismiss", "feedback:1"}));
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Guest);  // no new server login
  EXPECT_FALSE(flow->ExecutionIsInProgress());
}

TEST_F(ReroraStepsTest, AppleServerLoginUsesTheRefreshTokenInsteadOfTheCode) {
  int32_t avatarRequests = 0;
  Services::requestUserAvatarAgain = [&] { ++avatarRequests; };
  Services::remoteNotificationToken = [] { return std::string("push-1"); };
  AppleDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  flow->LoginWithApple(false, false);
  Step();
  Step();
  ASSERT_TRUE(linkCallback);
  linkCallback(Result(protocol::upgrade_guest_result::Success, "", "alt-a", "refresh-from-server"));
  EXPECT_EQ(static_cast<int32_t>(player->loginData.realm), 8);
  // The authorization code went out with the link request, so the login carries the refresh token
  // from the link result and leaves the authentication token empty.
  EXPECT_EQ(player->loginData.authentication_token, "");
  EXPECT_EQ(player->loginData.refresh_token, "refresh-from-server");
  EXPECT_EQ(player->loginData.push_notification_token, "push-1");
  EXPECT_EQ(player->loginData.alternate_token, "alt-a");
  EXPECT_EQ(avatarRequests, 1);
}

TEST_F(ReroraStepsTest, UnansweredLinkTimesOutAndALateAnswerReachesNobody) {
  LinkFacebook();
  // The two steps bracket the default limit: nothing has happened after 4.9 seconds, and by 5.1
  // seconds the request has been invalidated once. The events match those of a refused link.
  StepSeconds(4.9);
  EXPECT_EQ(invalidations, 0);
  StepSeconds(0.2);
  EXPECT_EQ(invalidations, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"cleared", "facebook_error", "arrived"}));
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  // The answer is a success, yet it must change nothing: no feedback, no alternate token, and the
  // guest token is still stored.
  linkCallback(Result(protocol::upgrade_guest_result::Success, "", "alt-late"));
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, FinalFeedback::None);
  EXPECT_EQ(player->loginData.alternate_token, "");
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "g-tok");
}

TEST_F(ReroraStepsTest, ConfiguredTimeOutReplacesTheDefault) {
  // Only the link's time-out key is overridden; other parameters get the default they were asked
  // with. The hook is set before the link starts, and 1.1 seconds then exceeds the limit of 1.0
  // but stays well below the default.
  Services::generalParameterFloat = [](const std::string& name, float def) {
    return name == ReroraRyLoginFlow::Steps::ReroraLinkAttempt::timeoutKey ? 1.0f : def;
  };
  LinkFacebook();
  StepSeconds(1.1);
  EXPECT_EQ(invalidations, 1);
}

TEST_F(ReroraStepsTest, SocialLoginDuringAConnectionIsDeferredToTheNextSessionState) {
  connection->SetCurrentState(ClientState::Connecting);
  FacebookDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  flow->LoginWithFacebook(false, false);
  StepFrames(3);  // the login's answer, then the account's data and permissions
  // The sign-in on the device completes, but no link request follows. The flow ends and leaves an
  // active request naming Facebook for later.
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_TRUE(flow->loginRequestToTriggerAtNextSessionState().requestIsActive);
  EXPECT_EQ(flow->loginRequestToTriggerAtNextSessionState().idSource, IdSource::Facebook);
  // The connecting state was forced by hand, so it is put back before teardown destroys the
  // connection.
  connection->SetCurrentState(ClientState::Offgame);
}

TEST_F(ReroraStepsTest, LinkToTheIdentityAlreadyInUseIsSkipped) {
  // With the realm already Facebook there is nothing to link: no request is sent, and the flow
  // continues straight to the login with the device's token.
  player->loginData.realm = PlayerData::Realm::Facebook;
  FacebookDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  flow->LoginWithFacebook(false, false);
  StepFrames(3);  // the login's answer, then the account's data and permissions
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(player->loginData.authentication_token, "fb-tok");
  EXPECT_TRUE(flow->ExecutionIsInProgress());
}

}  // namespace
