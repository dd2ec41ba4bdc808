/*
 * Drives a FacebookManager subclass from start-up through login, logout, permissions, invites and
 * purchases, and checks which game hooks it raises. The fixture builds the manager in a stepped
 * engine, and the tests steer the desktop SDK behind it by holding, releasing or replacing its
 * answers. Those answers pass through an event queue that runs on a frame update, so a test steps
 * frames before it looks at a result. The recorded hook texts are the main evidence, and their
 * order matters. The last test but one needs no engine, because it calls the static parsers
 * directly.
 */
#include "services/facebook/FacebookManager.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Time.h"
#include "platform/SocialSignIn.h"
#include "services/PluginsUtils.h"
#include "services/facebook/LoamSdkFacebookImplementation.h"
#include "testing/EngineFixture.h"

namespace facebook_manager_test {

using platform::DesktopSocialSignIn;
using platform::SignInAnswer;
using Vel_Facebook::Implementations::LoamSdkFacebookImplementation;

// Overrides the four outcome hooks so that each leaves one text in call order. Comparing the whole
// list therefore also proves that no other hook fired and none fired twice.
class RecordingFacebookManager : public Vel_Facebook::FacebookManager {
 public:
  std::vector<std::string> hooks;

 protected:
  void Game_OnInitializationWithSuccessfulLoginCompleted() override { hooks.push_back("init with login"); }
  void Game_OnInitalizationWithoutLoginCompleted() override { hooks.push_back("init"); }
  void Game_OnLogInSuccess() override { hooks.push_back("login"); }
  void Game_OnLogInFail(const std::string& error) override { hooks.push_back("fail: " + error); }
};

class FacebookManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    manager = CreateWith<RecordingFacebookManager>("Facebook");
    manager->Permissions = {"public_profile"};
    Step();
  }

  // The cast result is dereferenced unchecked, so this holds only while the implementation keeps
  // the desktop SDK that its constructor makes.
  DesktopSocialSignIn& Device() { return *dynamic_cast<DesktopSocialSignIn*>(manager->Implementation()->Sdk()); }
  LoamSdkFacebookImplementation& Sdk() { return *manager->Implementation(); }

  // Brings the manager to the ready, signed-out state. An ASSERT in a helper returns from the
  // helper alone, so the calling test runs on after a failure here.
  void StartReady() {
    manager->InitFacebook(0, 0, 0);
    StepFrames(2);
    ASSERT_TRUE(manager->IsInitialized());
    // Reaching readiness has already raised "init"; clearing it lets the tests compare just what
    // follows.
    manager->hooks.clear();
  }

  RecordingFacebookManager* manager = nullptr;
};

TEST_F(FacebookManagerTest, AnSdkThatNeverStartsEndsTheRunSilentlyAndLoginFailsAtOnce) {
  // Keeps the SDK from reporting ready, which leaves the manager's start-up time-out as the one
  // thing that can end the run.
  Device().SetInitializes(false);
  manager->InitFacebook(0, 0, 0);
  // 9.9 s is still inside the time-out and 9.9 + 0.2 = 10.1 s is past it, so the two checks
  // enclose the limit.
  StepSeconds(9.9);
  EXPECT_TRUE(manager->InitIsInProgress());
  StepSeconds(0.2);
  EXPECT_FALSE(manager->InitIsInProgress());
  EXPECT_TRUE(manager->hooks.empty());
  manager->LogIn();
  // This text is the manager's own. The implementation would say "LogIn - not initialized", so the
  // match shows that the call stopped before reaching it.
  EXPECT_EQ(manager->hooks, (std::vector<std::string>{"fail: !implementation.IsInitialized"}));
  EXPECT_EQ(Device().LogInCalls(), 0);
}

TEST_F(FacebookManagerTest, AnSdkReadyAfterItsTimeOutStillReachesTheGameAndOwesItsActivationToTheNextReturn) {
  Device().SetInitializes(false);
  manager->InitFacebook(0, 0, 0);
  // Well past the limit that the test above encloses between 9.9 and 10.1 s.
  StepSeconds(12.0);
  ASSERT_FALSE(manager->InitIsInProgress());
  Device().CompleteInitialization();
  StepFrames(2);
  // The late ready answer still runs OnInitialized, which finds nobody signed in and takes the
  // branch without login.
  EXPECT_EQ(manager->hooks, (std::vector<std::string>{"init"}));
  EXPECT_TRUE(manager->IsInitialized());
  EXPECT_EQ(Device().ActivateAppCalls(), 0);
  // A full pause and resume is needed: the resume is what delivers the activation still owed.
  engine().ApplicationPause(true);
  engine().ApplicationPause(false);
  EXPECT_EQ(Device().ActivateAppCalls(), 1);
}

TEST_F(FacebookManagerTest, TheGameStandsStillWhileTheSdksScreensHideIt) {
  StartReady();
  // The argument says whether the game is shown, so false means the SDK's screen covers it and the
  // time scale goes to 0.
  Device().HideGame(false);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Device().HideGame(true);
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FacebookManagerTest, PausesBeforeTheSdkIsReadyLeaveOneActivation) {
  Device().SetInitializes(false);
  manager->InitFacebook(0, 0, 0);
  // Two complete pause and resume rounds pass before the SDK is ready, yet they add up to one
  // activation afterwards and not two.
  for (int i = 0; i < 2; ++i) {
    engine().ApplicationPause(true);
    Step();
    engine().ApplicationPause(false);
    Step();
  }
  Device().CompleteInitialization();
  StepFrames(3);
  EXPECT_EQ(Device().ActivateAppCalls(), 1);
  engine().ApplicationPause(false);  // a resume without a pause is no new period
  EXPECT_EQ(Device().ActivateAppCalls(), 1);
}

TEST_F(FacebookManagerTest, ALateLoginAnswerIsDroppedAfterTheTimeOutReachedTheGame) {
  StartReady();
  // Hold leaves the login request open until CompletePending answers it, so the time-out can come
  // first.
  Device().QueueAnswer(SignInAnswer::Hold);
  manager->LogIn();
  EXPECT_EQ(Device().RequestedPermissions(), (std::vector<std::string>{"public_profile"}));
  // 9.8 s must stay silent; 9.8 + 1.2 = 11.0 s must have reported the time-out.
  StepSeconds(9.8);
  EXPECT_TRUE(manager->hooks.empty());
  StepSeconds(1.2);
  EXPECT_EQ(manager->hooks,
            (std::vector<std::string>{"fail: LoginTimeout - Reached Time Out - Login is in progress: True"}));
  // The implementation still runs its post-login fetch for this answer. The manager has already
  // closed the attempt, so the success goes no further than the SDK's own signed-in state.
  Device().CompletePending(SignInAnswer::SignedIn);
  StepFrames(5);
  EXPECT_EQ(manager->hooks.size(), 1u) << "no success after the time-out";
  EXPECT_TRUE(manager->IsLoggedIn());
}

TEST_F(FacebookManagerTest, TheLoginTimeOutCountsOnlyGameTime) {
  StartReady();
  Device().QueueAnswer(SignInAnswer::Hold);
  // A permission named in the call is requested in place of the "public_profile" set in SetUp.
  manager->LogIn("user_friends");
  EXPECT_EQ(Device().RequestedPermissions(), (std::vector<std::string>{"user_friends"}));
  engine().ApplicationPause(true);
  // 30 s is far more than the 11 s that end an unpaused login, so an empty hook list shows that
  // paused time is not counted.
  StepSeconds(30.0);
  EXPECT_TRUE(manager->hooks.empty()) << "the game stood still";
  engine().ApplicationPause(false);
  Device().CompletePending(SignInAnswer::SignedIn);
  StepFrames(5);
  EXPECT_EQ(manager->hooks, (std::vector<std::string>{"login"}));
  StepSeconds(11.0);
  EXPECT_EQ(manager->hooks.size(), 1u) << "the ended time-out does nothing";
}

TEST_F(FacebookManagerTest, SuccessWaitsForTheUserDataAndPermissionsButNotTheBusinessToken) {
  // The arguments are skip flags: here the user data and the business token are fetched, while the
  // picture and both friend lists are skipped. Permissions have no flag.
  Sdk().SetLoginOptions(false, true, true, true, true, false);
  StartReady();
  // The leading slash tells the two "me?fields=" queries apart, so each can be held and released
  // by itself.
  Device().HoldGraph("/me?fields=");
  Device().HoldGraph("/me/permissions");
  Device().HoldGraph("me?fields=token_for_business");
  manager->LogIn();
  StepFrames(3);
  EXPECT_EQ(Device().GraphQueries(), (std::vector<std::string>{"/me?fields=id,name,email", "/me/permissions",
                                                               "me?fields=token_for_business"}));
  Device().ReleaseGraph("/me?fields=");
  StepFrames(3);
  // One mark is set and the permissions mark is still open, so the fetch has not ended.
  EXPECT_TRUE(manager->hooks.empty());
  // An error sets the mark but skips the parsing, so a failing graph query cannot block a login.
  Device().SetGraphAnswer("/me/permissions", {"graph error", ""});
  Device().ReleaseGraph("/me/permissions");
  StepFrames(3);
  EXPECT_EQ(manager->hooks, (std::vector<std::string>{"login"})) << "an answer with an error still counts";
  EXPECT_EQ(manager->TokenForBusiness(), "");
  // The token arrives after the success hook was raised, and the manager's getter picks it up from
  // then on.
  Device().ReleaseGraph("me?fields=token_for_business");
  StepFrames(2);
  EXPECT_EQ(manager->TokenForBusiness(), "desktop-business-desktop-user");
}

TEST_F(FacebookManagerTest, ACancelledLoginLogsOutFirstAndSaysSo) {
  StartReady();
  Device().QueueAnswer(SignInAnswer::Cancelled);
  manager->LogIn();
  StepFrames(3);
  EXPECT_EQ(Device().LogOutCalls(), 1);
  // "LoggedIn: False" is read after the logout, which is why the logout has to come before the
  // text is built.
  EXPECT_EQ(manager->hooks, (std::vector<std::string>{
                                "fail: LoginCallback - LoggedIn: False - Error: cancelled by the player"}));
}

TEST_F(FacebookManagerTest, LoggingOutDuringThePostLoginFetchRaisesNothing) {
  StartReady();
  // With this one answer held, the fetch stays open and the logout falls in the middle of it.
  Device().HoldGraph("/me/permissions");
  manager->LogIn();
  StepFrames(3);
  // Logging out stops the waiting routine and cancels the fetch, so the answer released next finds
  // nothing to mark.
  manager->LogOut();
  Device().ReleaseGraph("/me/permissions");
  StepFrames(5);
  EXPECT_TRUE(manager->hooks.empty()) << "the SDK side raises nothing for that login";
  // The attempt never ended, so the manager's time-out still closes it.
  StepSeconds(11.0);
  EXPECT_EQ(manager->hooks,
            (std::vector<std::string>{"fail: LoginTimeout - Reached Time Out - Login is in progress: True"}));
  EXPECT_FALSE(manager->IsLoggedIn());
}

TEST_F(FacebookManagerTest, SignedOutTheSecretsAreEmptyAndTheInvitableFriendsAbsent) {
  StartReady();
  // The SDK knows these values before login; the getters must hide them until the player is signed
  // in.
  Device().SetIdentity("fb-7", "access-7");
  EXPECT_EQ(manager->Token(), "");
  EXPECT_EQ(manager->UserId(), "");
  EXPECT_EQ(manager->TokenForBusiness(), "");
  EXPECT_EQ(manager->InvitableFriendsById(), nullptr);
  manager->LogIn();
  StepFrames(4);
  ASSERT_EQ(manager->hooks, (std::vector<std::string>{"login"}));
  EXPECT_EQ(manager->Token(), "access-7");
  EXPECT_EQ(manager->UserId(), "fb-7");
  // A signed-in player gets the table even when it is empty. nullptr is kept for being signed out,
  // so callers must test for it first.
  ASSERT_NE(manager->InvitableFriendsById(), nullptr);
  EXPECT_TRUE(manager->InvitableFriendsById()->empty());
}

TEST_F(FacebookManagerTest, PermissionsFollowTheLatestAnswerThatHasTheirShape) {
  EXPECT_FALSE(manager->CheckPermission("user_friends")) << "not before the SDK is ready";
  StartReady();
  Device().SetPermissionStatuses({{"public_profile", "granted"}, {"user_friends", "declined"}, {"email", "expired"}});
  manager->LogIn();
  StepFrames(4);
  EXPECT_FALSE(manager->CheckPermission("user_friends"));
  EXPECT_FALSE(manager->CheckPermission("email"));
  EXPECT_TRUE(manager->CheckPermission("public_profile"));
  // Permissions are refused by listing: one that the answer never mentions counts as allowed once
  // the SDK is ready.
  EXPECT_TRUE(manager->CheckPermission("never_listed"));

  // Text that is no JSON, a "data" that is no list, an array at the top and an object without
  // "data" must each leave the earlier lists alone, so "user_friends" stays declined.
  for (const char* broken : {"not json", "{\"data\":3}", "[1,2]", "{}"}) {
    Device().SetGraphAnswer("/me/permissions", {"", broken});
    manager->RefreshPermissions();
    StepFrames(2);
    EXPECT_FALSE(manager->CheckPermission("user_friends")) << broken;
  }
  // A well-formed answer replaces both lists. "email" was expired and is not named here, so it
  // becomes allowed again.
  Device().SetGraphAnswer("/me/permissions", {"", "{\"data\":[{\"permission\":\"user_friends\",\"status\":\"granted\"}]}"});
  manager->RefreshPermissions();
  StepFrames(2);
  EXPECT_TRUE(manager->CheckPermission("user_friends"));
  EXPECT_TRUE(manager->CheckPermission("email"));
}

TEST_F(FacebookManagerTest, TheFeedNeedsItsLinkAndPurchasesAreLoggedOnlyOnTheLiveServer) {
  StartReady();
  std::vector<bool> shared;
  manager->SetFeedOptions("", "Corvell", "https://pictures.invalid/p.png");
  // The empty link is refused inside the call itself, so the callback has run before any frame is
  // stepped.
  manager->Feed("a goal", [&](bool ok) { shared.push_back(ok); });
  EXPECT_EQ(shared, (std::vector<bool>{false}));

  // Of the three purchases just 2.99 counts: 1.99 comes before the server is reported live, and
  // 3.99 after it is marked as not live.
  manager->LogPurchase(1.99f, "EUR");
  Vel_Facebook::FacebookManager::isLiveServer = [] { return true; };
  manager->LogPurchase(2.99f, "EUR");
  PluginsUtils::SetNotLiveServer(true);  // a server chosen at launch
  manager->LogPurchase(3.99f, "EUR");
  const auto logged = Device().LoggedPurchases();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_FLOAT_EQ(logged[0].first, 2.99f);
}

TEST_F(FacebookManagerTest, PendingRequestsAndInvitesWhileSignedOutAnswerAtOnce) {
  StartReady();
  std::vector<std::string> told;
  manager->InviteFriends("t", "x", std::vector<std::string>{"1"},
                         [&](bool ok, const std::string& id, const std::optional<std::vector<std::string>>& to) {
                           // "failed" with nothing behind it means an empty request id and no
                           // recipient list.
                           told.push_back(std::string(ok ? "ok" : "failed") + id + (to ? "+list" : ""));
                         });
  manager->AskForPendingApprequests([&](const Vel_Facebook::Utils::FacebookAppRequestResponse& r) {
    told.push_back("requests " + std::to_string(r.invites.size()));
  });
  EXPECT_EQ(told, (std::vector<std::string>{"failed", "requests 0"}));
  EXPECT_TRUE(Device().GraphQueries().empty());

  manager->LogIn();
  StepFrames(4);
  // r1 is an invite and r2 a gift request whose recipient has no name. r3 lacks "to", r4 lacks
  // "data" and r5 is of an unknown kind, so these three are dropped. r6 is kept although its
  // sender is plain text.
  Device().SetGraphAnswer("/me/apprequests",
                          {"", R"({"data":[{"data":"invite","id":"r1"},
                                 {"data":"gift_request","id":"r2","from":{"id":"7","name":"Ana"},"to":{"id":"8"}},
                                 {"data":"gift","id":"r3","from":{"id":"7","name":"Ana"}},
                                 {"id":"r4"},{"data":"poke","id":"r5"},
                                 {"data":"gift","id":"r6","from":"someone","to":{"id":"9","name":"Bo"}}]})"});
  Vel_Facebook::Utils::FacebookAppRequestResponse got;
  manager->AskForPendingApprequests([&](const Vel_Facebook::Utils::FacebookAppRequestResponse& r) { got = r; });
  StepFrames(2);
  EXPECT_EQ(got.invites, (std::vector<std::string>{"r1"}));
  ASSERT_EQ(got.giftRequests.size(), 1u);
  EXPECT_EQ(got.giftRequests[0].FromUserName(), "Ana");
  EXPECT_EQ(got.giftRequests[0].ToUserId(), "8");
  EXPECT_EQ(got.giftRequests[0].ToUserName(), "");
  ASSERT_EQ(got.gifts.size(), 1u) << "the gift without a recipient adds nothing";
  EXPECT_EQ(got.gifts[0].RequestId(), "r6");
  EXPECT_EQ(got.gifts[0].FromUserId(), "") << "a sender that is no object reads as empty";

  Device().SetGraphAnswer("/me/apprequests", {"graph error", ""});
  // A value left in place shows whether the failing answer really hands over an empty response.
  got.invites = {"stale"};
  manager->AskForPendingApprequests([&](const Vel_Facebook::Utils::FacebookAppRequestResponse& r) { got = r; });
  StepFrames(2);
  EXPECT_TRUE(got.invites.empty());
}

TEST(FacebookGraphAnswersTest, FriendsAndBusinessTokenReadOnlyWhatHasTheirShape) {
  using Impl = LoamSdkFacebookImplementation;
  // Friend 2 has no name, friend 3 has a number as id and 7 is no object; skipping them must not
  // end the list, so friend 4 is still read.
  EXPECT_EQ(Impl::ParseFriends("{\"data\":[{\"id\":\"1\",\"name\":\"A\"},{\"id\":\"2\"},{\"id\":3,\"name\":\"C\"},7,"
                               "{\"id\":\"4\",\"name\":\"D\"}]}"),
            (std::vector<std::pair<std::string, std::string>>{{"1", "A"}, {"4", "D"}}));
  EXPECT_TRUE(Impl::ParseFriends("{\"data\":{}}").empty());
  EXPECT_EQ(Impl::ParseTokenForBusiness("{\"token_for_business\":\"t\"}"), std::optional<std::string>("t"));
  // A token of the wrong type reads as present but empty, whereas a missing one gives no value.
  // The fetch overwrites the stored token in the first case and keeps it in the second.
  EXPECT_EQ(Impl::ParseTokenForBusiness("{\"token_for_business\":5}"), std::optional<std::string>(""));
  EXPECT_EQ(Impl::ParseTokenForBusiness("{\"id\":\"1\"}"), std::nullopt);
  EXPECT_EQ(Impl::ParseTokenForBusiness("nonsense"), std::nullopt);
}

}  // namespace facebook_manager_test

namespace facebook_manager_test {

TEST_F(FacebookManagerTest, InvitesGoToTheChosenFriendsOrThroughThePickerToNonPlayers) {
  StartReady();
  manager->LogIn();
  StepFrames(4);
  ASSERT_TRUE(manager->IsLoggedIn());
  std::vector<std::string> told;
  auto record = [&](bool ok, const std::string& id, const std::optional<std::vector<std::string>>& to) {
    std::string line = ok ? "ok" : "failed";
    if (!id.empty()) line += " id";
    if (to) line += " to " + std::to_string(to->size());
    told.push_back(line);
  };
  manager->InviteFriends("T", "M", std::nullopt, record);
  EXPECT_EQ(told, (std::vector<std::string>{"failed"})) << "no recipient list sends nothing";
  EXPECT_TRUE(Device().Invitations().empty());

  manager->InviteFriends("T", "M", std::vector<std::string>{"1", "2"}, record);
  // The picker calls below name no recipients; this sets whom the player picks in them, hence "to
  // 1" for both.
  Device().SetPickedInvitees({"3"});
  manager->InviteFriendsByNativeSelector("T", "M", true, record);
  manager->InviteFriendsByNativeSelector("T", "M", false, record);
  StepFrames(2);
  EXPECT_EQ(told, (std::vector<std::string>{"failed", "ok id to 2", "ok id to 1", "ok id to 1"}));
  // Excluding friends shows up as the filter in the second entry; the third has neither recipients
  // nor a filter. The refused first call left no entry.
  EXPECT_EQ(Device().Invitations(), (std::vector<std::string>{"T | M | 1 2", "T | M | [app_non_users]", "T | M |"}));

  // The picker closed without a choice: a failure with no list.
  Device().SetPickedInvitees({});
  manager->InviteFriendsByNativeSelector("T", "M", true, record);
  StepFrames(2);
  EXPECT_EQ(told.back(), "failed");
}

}  // namespace facebook_manager_test
