// The sign-in choices a player makes in the shipped client, against the
// loopback game server and the social network's desktop stand-in: linking the
// guest to Facebook from the look-alike login panel, an identity that belongs
// to another account (cancelled, then confirmed), an identity with no account
// behind it (log out, then guest or offline from the login page), and a
// stored Facebook identity that cannot sign in at the next start.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/UILoginPage.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/SocialSignIn.h"
#include "social/ReroraFacebook.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "testing/DynamicElementsTestSupport.h"

namespace sign_in_choices_journey {

using freekick::testing::ClientFixture;
using platform::DesktopSocialSignIn;
using platform::SignInAnswer;
using protocol::req;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Persistence = ReroraRyLoginFlow::ReroraLoginDataPersistence;

// The guest's token as the client stores it and sends it in create_session. Tests compare both the
// stored value and the last session with it to prove that the same guest account is used.
constexpr const char* kGuestToken = "choices-guest-token";
constexpr const char* kFacebookToken = "choices-facebook-access";
// Given to PageDriver::SetPage, after which short names such as "GuestButton" are looked up under
// the login page.
constexpr const char* kLoginPage = "Interface/Canvas/UIRoot/Pages/LoginPage";


using ui_test::DynamicShown;
class SignInChoicesJourneyTest : public ClientFixture {
 protected:
  // The reply handler captures this and reads the link members when a request arrives, not when it
  // is registered. A test can therefore choose its answer long after SetUp has run.
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest(
        "u-choices", kGuestToken, 3, [](protocol::session_state& data) { JoinAbTest(data, "login_page", "b"); },
        [this](const req& request, std::vector<req>& replies) {
          // Only link requests are answered here. For other types the handler returns false and
          // leaves the replies untouched.
          if (request.type() != req::UpgradeGuestRequest) return false;
          req reply;
          reply.set_type(req::UpgradeGuestResponse);
          protocol::upgrade_guest_result* result = reply.mutable_upgrade_guest_response_data();
          result->set_result(linkResult_);
          // The details field is left out when empty, as in a plain success, while the alternate
          // token is set even when it is empty.
          if (!linkDetails_.empty()) result->set_result_details(linkDetails_);
          result->set_alternate_token(linkAlternate_);
          replies.push_back(reply);
          return true;
        });
  }

  // Must be called before the link is started. The answer then stands for every later link request
  // in the test, which lets a second attempt after a cancel meet the same reply without setting it
  // again.
  void LinkAnswer(protocol::upgrade_guest_result::result_enum result, const std::string& details,
                  const std::string& alternate) {
    linkResult_ = result;
    linkDetails_ = details;
    linkAlternate_ = alternate;
  }

  // Brings a started client to an idle lobby. The session, the main page and the hidden wait panel
  // are awaited together, since none of them alone says that start-up is over. A failed ASSERT
  // here only leaves this helper, not the test that called it.
  void EnterLobby() {
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    // The lobby runs on before the acquisition feedback is removed and again afterwards, so the
    // page check below sees a settled screen.
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }

  static DesktopSocialSignIn* Device() {
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    return facebook != nullptr ? dynamic_cast<DesktopSocialSignIn*>(facebook->SignIn()) : nullptr;
  }


  // A missing flow counts as not running, so a wait for the flow to end also passes before one has
  // been created.
  static bool FlowRunning() {
    const ReroraLoginFlow* flow = ReroraLoginFlow::Instance();
    return flow != nullptr && flow->ExecutionIsInProgress();
  }

  // Uses the flow without a null check, so call it only while a client is up. It returns a
  // reference to the flow's own data, which must not be held over a restart.
  static const Quillon::RYLoginFlow::Persistence::PersistedData& Stored() {
    return ReroraLoginFlow::Instance()->GetPersistence()->Data();
  }

  // Every save has reached the disk (the run may end abruptly next).
  bool StoresWritten() {
    // All three must be clear in the same check: neither store is being written and no save is
    // still queued.
    return RunUntil([] {
      return !Prefs::isSavingUserData() && !Prefs::isSavingSharedData() && Prefs::QueueCount() == 0;
    });
  }

  // The third session counted on this device is the one the test group
  // names: the second run offers the look-alike login panel.
  void OfferLookAlikePanel(PageDriver& driver) {
    // Takes two runs: the first reaches the lobby without the panel and plants the session count,
    // the second shows the panel. Callers test HasFatalFailure afterwards, because a failed ASSERT
    // in here does not stop them.
    ASSERT_TRUE(StartClient());
    EnterLobby();
    // The panel's object exists in this run too, so it is the active flag that tells whether the
    // panel was offered.
    ASSERT_FALSE(UIRoot::Instance()->FakeLoginPanel->gameObject()->activeSelf()) << "not in this session";
    // The count is written directly instead of playing through the earlier sessions. It has to be
    // on disk before the restart, because the next run reads it from there.
    Prefs::SaveInt(PlayerData::PP_SESSION_COUNT, 3);
    Prefs::SaveUserData();
    ASSERT_TRUE(StoresWritten());
    ASSERT_TRUE(RestartClient());
    // Right after the restart there may be no UIRoot, or one without its panel, so each pointer is
    // tested before the active flag is read.
    ASSERT_TRUE(RunUntil([] {
      return UIRoot::Instance() != nullptr && UIRoot::Instance()->FakeLoginPanel &&
             UIRoot::Instance()->FakeLoginPanel->gameObject()->activeSelf();
    })) << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.0);
    // From here the button names are resolved inside the panel, until ClearPage is called.
    ASSERT_TRUE(driver.SetPage("Panels/FakeLoginPanel")) << driver.lastError() << driver.DumpVisible();
  }

  // What the yes-or-no panel asks, once it is shown.
  struct Question {
    std::string title, text, yes, no;
  };
  // Waits for the panel and copies its texts, so they can still be compared after a button has
  // closed it. It uses EXPECT because ASSERT cannot be used in a function that returns a value;
  // when the panel never comes, the texts are read all the same.
  Question Ask(PageDriver& driver) {
    Question q;
    EXPECT_TRUE(driver.StepUntilShown("UIYesOrNoPanel/BG/BtYes", 900)) << driver.lastError();
    RunSeconds(0.6);  // the panel's enter animation
    q.title = driver.TextOf("UIYesOrNoPanel/BG/Title");
    q.text = driver.TextOf("UIYesOrNoPanel/BG/Descr");
    q.yes = driver.TextOf("UIYesOrNoPanel/BG/BtYes");
    q.no = driver.TextOf("UIYesOrNoPanel/BG/BtNo");
    return q;
  }

  // Tests that never call LinkAnswer would get a success without details and with an empty
  // alternate token.
  protocol::upgrade_guest_result::result_enum linkResult_ = protocol::upgrade_guest_result::Success;
  std::string linkDetails_;
  std::string linkAlternate_;
};

// The look-alike login panel comes once, in the session the configuration
// names, with the Facebook prize; the link keeps the progress and the next
// session opens as the Facebook account.
TEST_F(SignInChoicesJourneyTest, AGuestOfferedTheLookAlikePanelLinksFacebookAndComesBackAsThatAccount) {
  PageDriver driver(harness());
  OfferLookAlikePanel(driver);
  if (HasFatalFailure()) return;
  EXPECT_EQ(driver.TextOf("FacebookButton/Label"), "Save with Facebook");
  EXPECT_EQ(driver.TextOf("GuestButton/Label"), "Continue as guest");
  EXPECT_EQ(driver.TextOf("FacebookInfo"), "Sign in and get 25 coins!");
  EXPECT_NE(driver.Find("FacebookButton/CashImg"), nullptr);
  EXPECT_EQ(driver.Find("AppleButton"), nullptr) << "no Apple sign-in on this platform";
  // Already marked while the panel is still open, before the player has chosen anything.
  EXPECT_EQ(Prefs::GetInt(UIWaitConnectionPanel::PP_USER_SAW_LP, 0), 1) << "offered once";

  ASSERT_NE(Device(), nullptr);
  // The identity has to be in place before the button is tapped, as the tap starts the sign-in
  // that returns it.
  Device()->SetIdentity("fb-choices", kFacebookToken);
  LinkAnswer(protocol::upgrade_guest_result::Success, "", "alt-linked");
  // SessionOpen() may already be true for the guest, so waiting on it alone could pass at once.
  // The count taken before the tap makes the wait ask for a session created after it.
  const size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(driver.Tap("FacebookButton")) << driver.lastError();
  // The panel closes during the sign-in, and the feedback message read below lies outside it.
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }));
  const protocol::create_session session = CreateSessions().back();
  EXPECT_EQ(session.realm(), protocol::create_session::Facebook);
  EXPECT_EQ(session.authentication_token(), kFacebookToken);
  // The alternate token from the link answer travels on into the new session, next to the Facebook
  // token.
  EXPECT_EQ(session.alternate_token(), "alt-linked");
  // Gathers every link request the server received, to show that one tap sent exactly one. The
  // size is asserted before the first entry is read.
  std::vector<protocol::upgrade_guest> links;
  for (const req& r : peer_->Received())
    if (r.type() == req::UpgradeGuestRequest) links.push_back(r.upgrade_guest_request_data());
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].facebook_token(), kFacebookToken);
  EXPECT_FALSE(links[0].has_apple_grant_code());
  EXPECT_FALSE(links[0].has_full_name()) << "a first name goes only with Apple";

  // The feedback comes some time after the session has opened, so it gets a wait of its own.
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIFeedbackMessage"); }, 1200));
  EXPECT_EQ(driver.TextOf("UIFeedbackMessage/BG/Title"), "Account linked");
  EXPECT_EQ(driver.TextOf("UIFeedbackMessage/BG/Message"), "Your progress is now saved with your Facebook account.");
  EXPECT_EQ(Stored().LastUsedIdSource, Quillon::RYLoginFlow::IdSource::Facebook);
  EXPECT_EQ(Stored().GuestToken, "") << "the linked guest account is forgotten";
  EXPECT_EQ(Prefs::GetSharedString(Persistence::realmID, ""), "Facebook");
  EXPECT_FALSE(FlowRunning());
}

// Continuing as the guest on the look-alike panel only finishes the walk to
// the lobby: the guest session is open already.
TEST_F(SignInChoicesJourneyTest, ContinuingAsTheGuestOnTheLookAlikePanelSignsNothingInAgain) {
  PageDriver driver(harness());
  OfferLookAlikePanel(driver);
  if (HasFatalFailure()) return;
  const size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(driver.Tap("GuestButton")) << driver.lastError();
  driver.ClearPage();
  // The page may already be MainPage beneath the panel, so the wait also needs both the wait panel
  // and the look-alike panel gone.
  ASSERT_TRUE(RunUntil([] {
    return UIManager::ActivePageName() == "MainPage" && !UIRoot::WaitConnectionPanelIsEnabled() &&
           !UIRoot::Instance()->FakeLoginPanel->gameObject()->activeSelf();
  })) << ::testing::PrintToString(Journey()->Steps());
  // Gives a sign-in started by mistake time to show up before the session count is compared.
  RunSeconds(1.0);
  EXPECT_EQ(CreateSessions().size(), sessionsBefore);
  EXPECT_TRUE(SessionOpen());
  EXPECT_FALSE(FlowRunning());
  // Unlike a successful link, this choice keeps the stored guest token.
  EXPECT_EQ(Stored().GuestToken, kGuestToken);
}

// The identity already holds another account: cancelling signs out of it and
// keeps the guest session; confirming switches to that account.
TEST_F(SignInChoicesJourneyTest, AnIdentityOfAnotherAccountIsTakenOnlyOnceThePlayerConfirms) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ASSERT_NE(Device(), nullptr);
  Device()->SetIdentity("fb-owner", kFacebookToken);
  // NotEligible with these details is what brings up the question about switching accounts. The
  // alternate token in the same answer is used only if the player confirms.
  LinkAnswer(protocol::upgrade_guest_result::NotEligible, "domain_account_linked", "alt-restored");
  const size_t sessionsBefore = CreateSessions().size();
  PageDriver driver(harness());

  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  const Question asked = Ask(driver);
  EXPECT_EQ(asked.title, "Facebook account in use");
  EXPECT_EQ(asked.text,
            "This Facebook account already holds another player's progress. Continue with it? The progress on this "
            "device stays with your guest account.");
  EXPECT_EQ(asked.yes, "Continue");
  EXPECT_EQ(asked.no, "Cancel");
  // Read while the question is open, so that the single extra call checked below can only come
  // from the cancel.
  const int32_t logOuts = Device()->LogOutCalls();
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtNo")) << driver.lastError();
  // The flow and the wait panel end separately, so both are awaited before the state is checked.
  ASSERT_TRUE(RunUntil([] { return !FlowRunning() && !UIRoot::WaitConnectionPanelIsEnabled(); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(Device()->LogOutCalls(), logOuts + 1);
  EXPECT_FALSE(Device()->IsLoggedIn());
  EXPECT_EQ(CreateSessions().size(), sessionsBefore) << "the guest session goes on";
  EXPECT_TRUE(SessionOpen());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(DynamicShown("UIFeedbackMessage"));
  // The sign-in on the device had succeeded, yet the stored source stays Guest because the player
  // did not confirm.
  EXPECT_EQ(Stored().LastUsedIdSource, Quillon::RYLoginFlow::IdSource::Guest);

  // The player tries again and takes the account.
  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  // The link answer still stands from the first attempt and the identity is not set again either,
  // so the same question returns.
  EXPECT_EQ(Ask(driver).title, "Facebook account in use");
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtYes")) << driver.lastError();
  // The count from before the cancelled attempt still serves, since the check above proved that
  // the cancel created no session.
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }));
  const protocol::create_session session = CreateSessions().back();
  EXPECT_EQ(session.realm(), protocol::create_session::Facebook);
  EXPECT_EQ(session.authentication_token(), kFacebookToken);
  // The token came with a NotEligible answer, yet after the confirmation it is sent just as after
  // a successful link.
  EXPECT_EQ(session.alternate_token(), "alt-restored");
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIFeedbackMessage"); }, 1200));
  EXPECT_EQ(driver.TextOf("UIFeedbackMessage/BG/Title"), "Account restored");
  EXPECT_EQ(driver.TextOf("UIFeedbackMessage/BG/Message"), "Your progress was restored from your Facebook account.");
  EXPECT_EQ(Stored().GuestToken, kGuestToken) << "only a successful link forgets the guest account";
}

// A link that ends without a new sign-in (here the player keeps the guest)
// leaves the connection watching for a loss as before: a server that stops
// answering is noticed and the client signs in again.
TEST_F(SignInChoicesJourneyTest, AfterACancelledLinkASilentServerIsStillNoticed) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ASSERT_NE(Device(), nullptr);
  Device()->SetIdentity("fb-owner", kFacebookToken);
  LinkAnswer(protocol::upgrade_guest_result::NotEligible, "domain_account_linked", "alt-restored");
  PageDriver driver(harness());
  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  EXPECT_EQ(Ask(driver).title, "Facebook account in use");
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtNo")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !FlowRunning() && !UIRoot::WaitConnectionPanelIsEnabled(); }, 600));
  RunSeconds(0.5);
  // Counted after the cancel has settled, so that only a session caused by the silence can raise
  // it.
  const size_t sessionsBefore = CreateSessions().size();

  // The connection stays open and only the pings go unanswered, so the client has to notice the
  // loss by itself.
  peer_->SetAnswerPings(false);
  const bool noticed = RunUntil([&] { return CreateSessions().size() > sessionsBefore; }, 3000);
  // Answers are switched on again before the result is asserted, because the new session needs
  // them to stay open.
  peer_->SetAnswerPings(true);
  ASSERT_TRUE(noticed) << "unanswered pings went unnoticed after the link ended";
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // The client returns as the guest with the original token, so nothing of the refused Facebook
  // identity has leaked into the reconnect.
  EXPECT_EQ(CreateSessions().back().realm(), protocol::create_session::Guest);
  EXPECT_EQ(CreateSessions().back().authentication_token(), kGuestToken);
}

// No account behind the identity: the player logs out to the login page and
// comes back as the guest; the guest choice is marked before it is tried.
TEST_F(SignInChoicesJourneyTest, WithNoAccountBehindTheIdentityThePlayerLogsOutAndReturnsAsTheGuest) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ASSERT_NE(Device(), nullptr);
  // Here the alternate token is empty, as there is no account to switch to. The details alone make
  // this question differ from the one about an account in use.
  LinkAnswer(protocol::upgrade_guest_result::NotEligible, "no_account_linked", "");
  PageDriver driver(harness());

  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  const Question asked = Ask(driver);
  EXPECT_EQ(asked.title, "No account found");
  EXPECT_EQ(asked.text, "No game account is linked to this sign-in. Log out and try signing in again?");
  EXPECT_EQ(asked.yes, "Continue");
  ASSERT_TRUE(driver.Tap("UIYesOrNoPanel/BG/BtYes")) << driver.lastError();
  // The same button that confirms a switch in the other question logs out here, so the wait is for
  // the login page and not for a new session.
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }, 600));
  RunSeconds(1.0);
  EXPECT_FALSE(Device()->IsLoggedIn());
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(Stored().AlternateToken, "");

  ASSERT_TRUE(driver.SetPage(kLoginPage)) << driver.lastError() << driver.DumpVisible();
  EXPECT_EQ(driver.TextOf("FacebookButton/Label"), "Sign in with Facebook");
  EXPECT_EQ(driver.TextOf("GuestButton/Label"), "Play as guest");
  EXPECT_EQ(driver.TextOf("FacebookInfo"), "Your progress stays safe");
  // The coin prize shown on the look-alike panel does not appear on the login page.
  EXPECT_EQ(driver.Find("FacebookButton/CashImg"), nullptr);
  EXPECT_EQ(driver.Find("AppleButton"), nullptr);

  const size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(driver.Tap("GuestButton")) << driver.lastError();
  // Checked before the client is run on, because the mark goes back to 0 once the session is
  // ready.
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 1);
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }));
  const protocol::create_session session = CreateSessions().back();
  EXPECT_EQ(session.realm(), protocol::create_session::Guest);
  EXPECT_EQ(session.authentication_token(), kGuestToken);
  // The reset may come a little after the session opens, so it is awaited instead of read once.
  EXPECT_TRUE(RunUntil([] { return Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0) == 0; }))
      << "read once the session was ready";
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; })) << ::testing::PrintToString(Journey()->Steps());
}

// From the login page the player can always play offline, even while the
// interface holds its input back.
TEST_F(SignInChoicesJourneyTest, ALoggedOutPlayerPlaysOfflineFromTheLoginPage) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  // Taken before the log-out, so the comparison at the end covers the log-out as well as the
  // offline choice.
  const size_t sessionsBefore = CreateSessions().size();
  ReroraLoginFlow::Instance()->LogOut();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }, 600));
  RunSeconds(1.0);

  // While this guard is held, UIRoot::InputsEnabled() is false. That is the state in which the two
  // buttons are told apart.
  WaitGuard held("journey: something else is waited for");
  ASSERT_FALSE(UIRoot::InputsEnabled());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kLoginPage)) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap("GuestButton")) << driver.lastError();
  // The tap itself reaches the button, but the choice is not acted on: the mark that a working
  // guest tap sets to 1 stays at 0.
  EXPECT_EQ(Prefs::GetSharedInt(UILoginPage::PP_LOGIN_GUEST_REQUESTED, 0), 0) << "the guest button waits for input";
  ASSERT_TRUE(driver.Tap("OfflineButton")) << driver.lastError();
  // Released only after the offline tap, so that tap is proved to work under the guard, and before
  // the wait for the lobby.
  held.Release();
  driver.ClearPage();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600));
  // Playing offline still keeps the guest's realm and token in the login data; only the mode
  // differs.
  const PlayerData::LoginData& login = PlayerData::Instance()->loginData;
  EXPECT_TRUE(login.offlineMode);
  EXPECT_EQ(login.realm, PlayerData::Realm::Guest);
  EXPECT_EQ(login.authentication_token, kGuestToken);
  // Time for a late connection attempt to appear, so the unchanged session count means that none
  // was made.
  RunSeconds(2.0);
  EXPECT_EQ(CreateSessions().size(), sessionsBefore);
  EXPECT_FALSE(FlowRunning());
}

// A stored Facebook identity signs the next run in on its own; when it
// cannot sign in, no session is tried and the login page opens without the
// teaser.
TEST_F(SignInChoicesJourneyTest, AStoredFacebookIdentitySignsTheNextRunInOrLeadsToTheLoginPage) {
  // Three runs: the first links Facebook and stores it, the second signs in from the store, and
  // the third is refused by the device.
  ASSERT_TRUE(StartClient());
  EnterLobby();
  Device()->SetIdentity("fb-choices", kFacebookToken);
  LinkAnswer(protocol::upgrade_guest_result::Success, "", "alt-linked");
  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  // The guest's session is already open, so the stored source and the end of the flow show that
  // the link has gone through.
  ASSERT_TRUE(RunUntil([] {
    return SessionOpen() && Stored().LastUsedIdSource == Quillon::RYLoginFlow::IdSource::Facebook && !FlowRunning();
  }));
  ASSERT_TRUE(StoresWritten());

  size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return Device() != nullptr; }, 600));
  Device()->SetIdentity("fb-choices", kFacebookToken);
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }))
      << ::testing::PrintToString(Journey()->Steps());
  const protocol::create_session session = CreateSessions().back();
  EXPECT_EQ(session.realm(), protocol::create_session::Facebook);
  EXPECT_EQ(session.authentication_token(), kFacebookToken);
  // Not given by any answer in this run: the alternate token was kept on disk from the link in the
  // first run.
  EXPECT_EQ(session.alternate_token(), "alt-linked");
  // The count belongs to this run alone; the sign-in made for the link before the restart is not
  // in it.
  EXPECT_EQ(Device()->LogInCalls(), 1);
  ASSERT_TRUE(StoresWritten());

  sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return Device() != nullptr; }, 600));
  // Guards the order of the test. If the sign-in had already begun, the failing answer set next
  // would come too late and the run would prove nothing.
  ASSERT_EQ(Device()->LogInCalls(), 0) << "the sign-in must not have started yet";
  Device()->SetDefaultAnswer(SignInAnswer::Failed);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }))
      << ::testing::PrintToString(Journey()->Steps());
  RunSeconds(1.0);
  EXPECT_EQ(Device()->LogInCalls(), 1);
  EXPECT_EQ(CreateSessions().size(), sessionsBefore);
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_FALSE(ReroraLoginFlow::TeaseFacebookInLoginPage);
  EXPECT_FALSE(FlowRunning());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kLoginPage)) << driver.lastError() << driver.DumpVisible();
  EXPECT_EQ(driver.TextOf("FacebookButton/Label"), "Sign in with Facebook");
  // A failed sign-in does not fall back to the guest in the store.
  EXPECT_EQ(Stored().LastUsedIdSource, Quillon::RYLoginFlow::IdSource::Facebook) << "tried again at the next start";
}

// A Facebook sign-in that does not complete: the connection panel says so
// and closes to the page the player came from; nothing is linked and no new
// session is tried.
TEST_F(SignInChoicesJourneyTest, AFailedFacebookSignInSaysSoAndReturnsToThePageItCameFrom) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  Device()->SetDefaultAnswer(SignInAnswer::Failed);
  const size_t sessionsBefore = CreateSessions().size();
  ReroraLoginFlow::Instance()->LoginWithFacebook(false, false);
  // The message is awaited before the panel's closing, which ties that closing to the failure and
  // not to a panel that had yet to open.
  ASSERT_TRUE(RunUntil([] { return Reached("wait panel: Could not connect to Facebook"); }, 600))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_TRUE(RunUntil([] { return !UIRoot::WaitConnectionPanelIsEnabled() && !FlowRunning(); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(SessionOpen()) << "the guest session goes on";
  EXPECT_TRUE(UIRoot::InputsEnabled());

  // The failing answer is still set on the device, so the sign-in from the login page fails in the
  // same way.
  ReroraLoginFlow::Instance()->LogOut();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LoginPage"; }, 600));
  RunSeconds(1.0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kLoginPage)) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap("FacebookButton")) << driver.lastError();
  driver.ClearPage();
  // Right after the tap the panel may not be up yet, and the wait for its closing could then pass
  // at once. Seeing it open first rules that out.
  ASSERT_TRUE(RunUntil([] { return UIRoot::WaitConnectionPanelIsEnabled(); }, 120));
  ASSERT_TRUE(RunUntil([] { return !UIRoot::WaitConnectionPanelIsEnabled() && !FlowRunning(); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
  // One attempt from the lobby and one from the login page; neither the failure nor the log-out
  // started another.
  EXPECT_EQ(Device()->LogInCalls(), 2);
  EXPECT_EQ(CreateSessions().size(), sessionsBefore);
  // Both attempts ended on the device, before anything could be sent to the server for linking.
  EXPECT_EQ(peer_->CountOf(req::UpgradeGuestRequest), 0u);
}

// The shared preference file lost (the tokens live apart from it): with no
// realm the guest is targeted, and the kept token signs into the same account.
TEST_F(SignInChoicesJourneyTest, AGuestWhoseSharedPreferencesWereLostSignsBackIntoTheSameAccount) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ASSERT_EQ(Stored().GuestToken, kGuestToken);
  ASSERT_TRUE(StoresWritten());
  // The client is stopped without starting the next run, so the files can be changed in between;
  // StartClient follows below.
  Restart();
  int32_t removed = 0;
  // The shared preference name is matched against the folder a file lies in, not against the
  // file's own name, so every regular file directly inside such a folder is emptied.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(persistentPath())) {
    if (entry.is_regular_file() && entry.path().parent_path().filename() == Prefs::sharedPrefFileName) {
      // Opening with trunc cuts the file to zero bytes but leaves it in place, so the next run
      // finds an empty file and not a missing one.
      std::ofstream(entry.path(), std::ios::trunc).flush();
      ++removed;
    }
  }
  // Without a match the next run would still have its realm, and the test would pass without
  // having lost anything.
  ASSERT_GT(removed, 0);

  const size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen(); }))
      << ::testing::PrintToString(Journey()->Steps());
  const protocol::create_session session = CreateSessions().back();
  // The realm was lost with the file, so Guest is what the client falls back to, while the token
  // proves it is the same account and not a new guest.
  EXPECT_EQ(session.realm(), protocol::create_session::Guest);
  EXPECT_EQ(session.authentication_token(), kGuestToken);
}

}  // namespace sign_in_choices_journey
