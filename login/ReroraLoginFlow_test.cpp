/*
 * Drives the login flow through its public calls with scripted Facebook answers, in-memory
 * credentials and replaceable service hooks, then checks the player's login data, the stored
 * identity, the waiting panel and the active page. Tests that write MemoryPersistence::stored call
 * LoadData afterwards so that the flow picks the values up. Tests that change
 * MemoryPersistence::ready destroy the flow and create a new one. Time moves only through
 * StepFrames and StepSeconds, so checks made before a step see what the call itself did.
 */
#include "login/ReroraLoginFlow.h"

#include "testing/LoginTestSupport.h"
#include "net/ServerConnectionServices.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"

namespace {

using namespace login_test;
using Situation = UIWaitConnectionPanel::ConnectionSituation;

class ReroraLoginFlowTest : public LoginFixture {
 protected:
  // The base set-up has to come first, because CreateFlow builds the component on top of what it
  // prepares.
  void SetUp() override {
    LoginFixture::SetUp();
    CreateFlow();
  }
};

// One row of the last-used table. The field endsOnLoginPage drives three checks at once: the
// active page, the Facebook tease and whether the flow is still running.
struct LastUsedCase {
  const char* name;
  IdSource stored;
  platform::SignInAnswer facebookAnswer;
  PlayerData::Realm realm;
  const char* token;
  Situation panel;
  bool endsOnLoginPage;
};

TEST_F(ReroraLoginFlowTest, LastUsedGraphSignsInWithTheStoredIdentity) {
  // In the cancelled row no login writes the player's data, so the expected realm and token are
  // simply those of the fresh LoginData set at the top of the loop. The panel is still Facebook,
  // as it was shown before the answer came.
  const LastUsedCase cases[] = {
      {"stored guest", IdSource::Guest, platform::SignInAnswer::SignedIn, PlayerData::Realm::Guest, "g-tok",
       Situation::Guest, false},
      {"nothing stored", IdSource::None, platform::SignInAnswer::SignedIn, PlayerData::Realm::Guest, "",
       Situation::Guest, false},
      {"stored facebook", IdSource::Facebook, platform::SignInAnswer::SignedIn, PlayerData::Realm::Facebook, "fb-tok",
       Situation::Facebook, false},
      {"facebook cancelled", IdSource::Facebook, platform::SignInAnswer::Cancelled, PlayerData::Realm::Guest, "",
       Situation::Facebook, true},
  };
  for (const LastUsedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Start from another page, or a row could pass on the login page left open by an earlier one.
    UIManager::GoToPage("MainPage");
    player->loginData = PlayerData::LoginData{};
    FacebookDevice().LogOut();
    FacebookDevice().SetIdentity("fb-user", "fb-tok");
    FacebookDevice().SetDefaultAnswer(c.facebookAnswer);
    // The Facebook rows also store a guest token, so finding "fb-tok" in the player's data proves
    // that the token came from the device and not from storage.
    MemoryPersistence::stored = PersistedData{c.stored, c.stored == IdSource::None ? "" : "g-tok", ""};
    flow->GetPersistence()->LoadData();
    // Raised beforehand so that the reset in GoToLoginPage is visible; a row that never reaches
    // the page must leave it true.
    ReroraLoginFlow::TeaseFacebookInLoginPage = true;

    const int32_t logins = ReroraLoginFlow::LoginCount();
    ReroraLoginFlow::LoginWithLastUsedCredentials(true);
    EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins + 1);
    // Read before any frame is stepped: the panel belongs to the start of the flow, not to its
    // result.
    EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), c.panel);
    StepFrames(3);  // the login's answer, then the account's data and permissions

    EXPECT_EQ(player->loginData.realm, c.realm);
    EXPECT_EQ(player->loginData.authentication_token, c.token);
    EXPECT_EQ(UIManager::ActivePageName() == "LoginPage", c.endsOnLoginPage);
    EXPECT_EQ(ReroraLoginFlow::TeaseFacebookInLoginPage, !c.endsOnLoginPage);
    // A server login leaves the flow registered until the session state arrives.
    EXPECT_EQ(flow->ExecutionIsInProgress(), !c.endsOnLoginPage);
    // Ends the flow that a successful row leaves waiting, so the next row starts from rest.
    flow->Abort();
  }
}

TEST_F(ReroraLoginFlowTest, StoredCredentialsNotReadyInTimeEndOnTheLoginPage) {
  // Set before the flow is recreated, so the new component meets credentials that are not ready
  // from its start.
  MemoryPersistence::ready = false;
  engine::Object::DestroyImmediate(flow->gameObject());
  CreateFlow();
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  // Brackets the time limit: at 14.5 seconds the flow still waits, and at 15.5 seconds in total it
  // has given up and opened the login page.
  StepSeconds(14.5);
  EXPECT_NE(UIManager::ActivePageName(), "LoginPage");
  StepSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_FALSE(flow->ExecutionIsInProgress());
}

TEST_F(ReroraLoginFlowTest, WithoutNetworkOutsidePracticeNoFlowStartsAndTheLoginPageOpens) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  int32_t lost = 0;
  std::vector<std::string> announced;
  // The expectations inside the hook check the arguments at the moment of the call; the counter
  // later proves that it was called exactly once.
  net::ServerConnectionServices::onConnectionLost = [&](bool forced, bool doLogin) {
    EXPECT_FALSE(forced);
    EXPECT_FALSE(doLogin);
    ++lost;
  };
  net::ServerConnectionServices::onChangingToPage = [&](const std::string& page, bool) { announced.push_back(page); };
  ReroraLoginFlow::TeaseFacebookInLoginPage = true;
  const int32_t logins = ReroraLoginFlow::LoginCount();

  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  // The offline path never reaches the counter, so the number stays the same.
  EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  // The panel is still up after the page change, since GoToLoginPage was given NONE and shows
  // nothing of its own.
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::NO_NETWORK);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  // Comparing the whole list also rules out a second announcement.
  EXPECT_EQ(announced, std::vector<std::string>{"LoginPage"});
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(ReroraLoginFlow::TeaseFacebookInLoginPage);
}

TEST_F(ReroraLoginFlowTest, PracticeWithoutNetworkSignsInUnlessForced) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  // This hook counts only while no GameManager exists, because InPracticeGameplay asks that one
  // first.
  net::ServerConnectionServices::isInPracticeGameplay = [] { return true; };
  MemoryPersistence::ready = false;  // keeps the started flow waiting, so it can be seen
  engine::Object::DestroyImmediate(flow->gameObject());
  CreateFlow();

  ReroraLoginFlow::LoginWithLastUsedCredentials(false);
  EXPECT_TRUE(flow->ExecutionIsInProgress());
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());

  // Same network and same practice play, only the argument differs. The call first aborts the flow
  // started above and then ends in the error instead of starting another.
  ReroraLoginFlow::LoginWithLastUsedCredentials(true);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::NO_NETWORK);
}

TEST_F(ReroraLoginFlowTest, PendingDeferredLoginAbortsTheRunningFlowAndStartsNothing) {
  // Hold keeps the Facebook answer back, so the flow is certain to be running when the re-login
  // arrives.
  FacebookDevice().QueueAnswer(platform::SignInAnswer::Hold);
  flow->StartWrappedLoginFlow(IdSource::Facebook);
  ASSERT_TRUE(flow->ExecutionIsInProgress());
  flow->RequestLoginAtNextSessionState(IdSource::Facebook);
  const int32_t logins = ReroraLoginFlow::LoginCount();

  // The abort comes before the check for a deferred request. The running flow therefore ends, the
  // count does not move and the request stays in its slot for the next session state.
  ReroraLoginFlow::LoginWithLastUsedCredentials(false);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_EQ(ReroraLoginFlow::LoginCount(), logins);
  EXPECT_TRUE(flow->loginRequestToTriggerAtNextSessionState().requestIsActive);
  EXPECT_EQ(flow->loginRequestToTriggerAtNextSessionState().idSource, IdSource::Facebook);

  ReroraLoginFlow::ClearLoginRequestForTheNextSessionState();
  EXPECT_FALSE(flow->loginRequestToTriggerAtNextSessionState().requestIsActive);
}

// The order matters: the re-login uses the base abort and keeps AccountLinked, then Abort goes
// through the override and resets it to None. The other way round, the first check would have
// nothing left to find.
TEST_F(ReroraLoginFlowTest, AbortResetsTheFeedbackButARelogInKeepsIt) {
  flow->FinalFeedbackToShowAtSuccess = ReroraLoginFlow::FinalFeedback::AccountLinked;
  ReroraLoginFlow::LoginWithLastUsedCredentials(false);
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, ReroraLoginFlow::FinalFeedback::AccountLinked);
  ReroraLoginFlow::Abort();
  EXPECT_EQ(flow->FinalFeedbackToShowAtSuccess, ReroraLoginFlow::FinalFeedback::None);
  EXPECT_FALSE(flow->ExecutionIsInProgress());
}

// Guest is signed in, a Facebook login is started and aborted, and then a guest token arrives. If
// the aborted request still named the target, "g-tok-2" would be stored as a Facebook session.
TEST_F(ReroraLoginFlowTest, AbortedSocialLoginDoesNotNameTheGuestSessionThatFollows) {
  MemoryPersistence::stored = PersistedData{IdSource::Guest, "g-tok", ""};
  flow->GetPersistence()->LoadData();
  flow->LoginAsGuest();
  flow->OnConnectionStarted("g-tok", "", "");
  FacebookDevice().QueueAnswer(platform::SignInAnswer::Hold);
  flow->LoginWithFacebook(true, false);
  EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), Situation::Facebook);
  ReroraLoginFlow::Abort();
  // The guest session that was running reports in.
  flow->OnConnectionStarted("g-tok-2", "", "");
  EXPECT_EQ(MemoryPersistence::stored.LastUsedIdSource, IdSource::Guest);
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "g-tok-2");
  // The late Facebook answer reaches no step.
  FacebookDevice().CompletePending(platform::SignInAnswer::SignedIn);
  StepFrames(3);  // the login's answer, then the account's data and permissions
  EXPECT_FALSE(flow->ExecutionIsInProgress());
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Guest);
}

TEST_F(ReroraLoginFlowTest, GuestLoginFromThePageSkipsTheLinkAndSignsIn) {
  MemoryPersistence::stored = PersistedData{IdSource::Facebook, "g-old", ""};
  flow->GetPersistence()->LoadData();
  player->loginData.realm = PlayerData::Realm::Facebook;
  // Starts as true, so that finding it false proves StartWrappedLoginFlow lowered it.
  bool arrivedFlag = true;
  ReroraRyLoginFlow::LoginServices::setInitSessionStateArrived = [&](bool v) { arrivedFlag = v; };
  bool linkSent = false;
  // The generic lambda accepts whatever arguments the hook passes, as only the fact of a call
  // matters here.
  ReroraRyLoginFlow::LoginServices::sendUpgradeGuestRequest = [&](auto...) { linkSent = true; };

  flow->LoginAsGuest();
  EXPECT_FALSE(arrivedFlag);
  EXPECT_FALSE(linkSent);
  EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), Situation::Guest);
  // The request keeps the source that was current when it started. It still says Facebook although
  // the next check finds the player's realm already changed to Guest, without a frame being
  // stepped.
  EXPECT_EQ(flow->StateOfInProgressLoginRequest()->GetCurrentIdSource(), IdSource::Facebook);
  EXPECT_EQ(player->loginData.realm, PlayerData::Realm::Guest);
  EXPECT_EQ(player->loginData.authentication_token, "g-old");
  EXPECT_EQ(MemoryPersistence::stored.LastUsedIdSource, IdSource::Guest);
}

TEST_F(ReroraLoginFlowTest, UserDeletionForgetsStoredDataButKeepsTheSession) {
  MemoryPersistence::stored = PersistedData{IdSource::Guest, "g-tok", "alt"};
  flow->GetPersistence()->LoadData();
  flow->LoginAsGuest();
  // Reports the session as open, which makes Guest the current identity that the deletion must
  // leave in place.
  flow->OnConnectionStarted("g-tok", "alt", "");
  ASSERT_EQ(flow->CurrentId(), IdSource::Guest);
  FacebookDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  facebook->LogIn({});
  StepFrames(3);  // the login's answer, then the account's data and permissions
  ASSERT_TRUE(facebook->IsLoggedIn());
  // A copy taken before the deletion; a reference would compare the data with itself.
  const PlayerData::LoginData before = player->loginData;
  // Planted so that the Apple sign-out has a user to remove; otherwise the last check would pass
  // without it.
  RYPlayerPref::PlayerPrefWrapper::SaveSharedString("ppk_asi_uid", "apple-user");

  flow->ClearDataOnUserDeletion();
  EXPECT_EQ(flow->CurrentId(), IdSource::Guest);
  EXPECT_EQ(player->loginData.authentication_token, before.authentication_token);
  EXPECT_EQ(player->loginData.realm, before.realm);
  EXPECT_EQ(MemoryPersistence::stored.LastUsedIdSource, IdSource::None);
  EXPECT_EQ(MemoryPersistence::stored.GuestToken, "");
  EXPECT_EQ(MemoryPersistence::stored.AlternateToken, "");
  EXPECT_FALSE(facebook->IsLoggedIn());
  // Signed out of Apple: the device no longer names a current Apple user.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString("ppk_asi_uid", ""), "");
}

TEST_F(ReroraLoginFlowTest, LogOutSignsOutEverywhereAndOpensTheLoginPage) {
  MemoryPersistence::stored = PersistedData{IdSource::Facebook, "g-tok", "alt"};
  flow->GetPersistence()->LoadData();
  // Counts calls rather than setting a flag, so a second reset during the same log-out would fail
  // the test.
  int32_t resets = 0;
  ReroraRyLoginFlow::LoginServices::resetLocalProducts = [&] { ++resets; };
  FacebookDevice().QueueAnswer(platform::SignInAnswer::SignedIn);
  facebook->LogIn({});
  StepFrames(3);  // the login's answer, then the account's data and permissions
  ReroraLoginFlow::TeaseFacebookInLoginPage = true;
  RYPlayerPref::PlayerPrefWrapper::SaveSharedString("ppk_asi_uid", "apple-user");

  // No frame is stepped after this call, so every effect checked below has to be complete when
  // LogOut returns.
  flow->LogOut();
  EXPECT_FALSE(facebook->IsLoggedIn());
  // Signed out of Apple: the device no longer names a current Apple user.
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedString("ppk_asi_uid", ""), "");
  EXPECT_EQ(MemoryPersistence::stored.AlternateToken, "");
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  EXPECT_FALSE(ReroraLoginFlow::TeaseFacebookInLoginPage);
  EXPECT_FALSE(ReroraLoginFlow::CanSeeAppleLogin());
}

TEST_F(ReroraLoginFlowTest, TheSignedInRealmNamesTheCurrentSource) {
  // Raw realm numbers mapped to sources: 8 gives Apple, while 2 has no case in
  // ConvertRealmToIdSource and gives None.
  const std::pair<int32_t, IdSource> cases[] = {
      {0, IdSource::Guest}, {1, IdSource::Facebook}, {8, IdSource::Apple}, {2, IdSource::None}};
  for (const auto& [realm, source] : cases) {
    player->loginData.realm = static_cast<PlayerData::Realm>(realm);
    flow->StartWrappedLoginFlow(IdSource::Guest);
    EXPECT_EQ(flow->StateOfInProgressLoginRequest()->GetCurrentIdSource(), source) << realm;
    // Each pass needs its own request, because the source is fixed when the request starts and
    // would not follow the next realm.
    flow->Abort();
  }
}

}  // namespace
