// The account deletion in the shipped client, against the loopback game
// server and the desktop consent service: asked for from the options,
// confirmed, reminded at the next session, cancelled; and what happens when
// the service does not confirm.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login/ReroraAccountDeletion.h"
#include "login/UIDeleteAccountPopup.h"
#include "login/UIDeleteAccountResponsePopup.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "platform/UrlOpener.h"
#include "services/consents/Consents.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace account_deletion_journey {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Persistence = Services::ReroraAccountDeletionPersistence;
using Vel_Consents::GDPR;

constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";
// In seconds, like the Unix times of the deadlines.
constexpr int64_t kDay = 24 * 3600;

class AccountDeletionJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-deletion", "deletion-guest-token", 4);
  }

  // Service and Deletion are looked up at each use, so no test keeps a pointer across
  // RestartClient.
  static Vel_Consents::DesktopGdpr& Service() { return Vel_Consents::DesktopGdpr::Installed(); }
  static Services::ReroraAccountDeletion* Deletion() { return Services::ReroraAccountDeletion::Instance(); }

  void EnterLobby() {
    // A failed ASSERT leaves only this helper, not the test that called it, so a test may run on
    // and fail again further down. The recorded steps are printed to show how far the start came.
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }

  // Returns the popup only while it is shown and active in the hierarchy, so a null result means
  // the player does not see it, even if a hidden instance is still on the stack.
  static UIDeleteAccountResponsePopup* Response() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) return nullptr;
    for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
      if (element != nullptr && element->TypeName() == "UIDeleteAccountResponsePopup" && element->IsShown() &&
          element->gameObject()->activeInHierarchy()) {
        return dynamic->GetElement<UIDeleteAccountResponsePopup>();
      }
    }
    return nullptr;
  }

  // From the options' delete row to a confirmed deletion; two presses in one
  // frame, of which one goes through.
  void ConfirmDeletion() {
    // Expects the lobby with no popup open, since the first tap is looked up under the main page.
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
    ASSERT_TRUE(driver.Tap("OptionsButton")) << driver.lastError();
    RunSeconds(1.0);
    // The delete row is not looked up under the main page, so that scope is dropped before the
    // next tap.
    driver.ClearPage();
    ASSERT_TRUE(driver.Tap("AccountPanel/DeleteRow/DeleteButton")) << driver.lastError() << driver.DumpVisible();
    UIDeleteAccountPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UIDeleteAccountPopup>();
      return popup != nullptr && popup->IsShown();
    }, 120));
    RunSeconds(0.6);
    Step(kFrame);
    // No step runs between the two calls, so both presses fall in one frame; the first test then
    // expects a single forget request.
    popup->Signal_OnDeleteAccount();
    popup->Signal_OnDeleteAccount();
  }

  // The default of -1 tells a key that was never written from a stored 0, which means not
  // scheduled.
  static int32_t StoredFlag() { return Prefs::GetSharedInt(Persistence::PPREF_KEY_DELETION_STATUS, -1); }
  static int64_t StoredDeadline() { return Prefs::GetSharedLong(Persistence::PPREF_KEY_DELETION_DEADLINE, -1); }
};

TEST_F(AccountDeletionJourneyTest, ARequestIsRegisteredRemindedAtTheNextSessionAndCancelledOnceConfirmed) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  ConfirmDeletion();
  ASSERT_TRUE(RunUntil([] { return Response() != nullptr; }, 600));
  EXPECT_EQ(Service().ForgetRequests(), 1);
  const int64_t deadline = Service().ScheduledDeadline();
  // The popup counts whole days, so a deadline more than 6 and less than 7 days away reads as 6.
  ASSERT_GT(deadline, platform::DateTime::UtcNow().ToUnixTimeSeconds() + 6 * kDay);
  EXPECT_EQ(Response()->popupType, DeleteAccountResponsePopupType::DeletionRegisteredRequested);
  EXPECT_EQ(Response()->contentText->text(), "Your account will be deleted in 6 days.");
  EXPECT_TRUE(Deletion()->IsScheduled());
  EXPECT_EQ(StoredFlag(), 1);
  // The stored deadline must be the service's own value, not one worked out on the client from the
  // default number of days.
  EXPECT_EQ(StoredDeadline(), deadline);
  Response()->Signal_OnButtonClose();
  RunSeconds(0.5);
  ASSERT_EQ(Response(), nullptr);

  // The next start meets a service whose deadline is 2.9 days away; the main
  // page reminds once, counting whole days left.
  ASSERT_TRUE(RestartClient());
  // Multiplying first keeps the fraction in whole numbers: 86400 * 29 / 10 is 250560 seconds,
  // while 29 / 10 alone would give 2 days. Rounding up would show 3, so this value proves that the
  // text rounds down. It is set before the lobby is reached, so the reminder can use it.
  Service().SetScheduledDeadline(platform::DateTime::UtcNow().ToUnixTimeSeconds() + kDay * 29 / 10);
  EnterLobby();
  ASSERT_TRUE(RunUntil([] { return Response() != nullptr; }, 300));
  EXPECT_EQ(Response()->popupType, DeleteAccountResponsePopupType::DeletionAlreadyScheduled);
  EXPECT_EQ(Response()->contentText->text(), "Your account will be deleted in 2 days.");
  EXPECT_TRUE(Deletion()->hasSeenDeletionScheduledPopupInCurrentSession);

  // Cancelled: reported only once a fresh status says so.
  Service().SetForgetStatusSilent(true);
  Response()->Signal_OnCancelDeletion();
  RunSeconds(0.1);
  // The popup closes on the press itself, well before the outcome is known.
  EXPECT_EQ(Response(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf(); }, 300));
  Service().SetForgetStatusSilent(false);
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("FeedbackNegativeMessage/BG/Text"), "Your deletion could not be cancelled. Please try again later.");
  EXPECT_TRUE(Deletion()->IsScheduled()) << "an unanswered cancel leaves the deletion as it was";
  EXPECT_EQ(StoredFlag(), 1);
  UIRoot::RemoveFeedbackNegativeMessage();
  RunSeconds(0.5);

  // This session's reminder has already been shown, so asking for deletion again is the way back
  // to a popup with a cancel button. The deletion is still scheduled at this point.
  Deletion()->RequestDeletion();
  ASSERT_TRUE(RunUntil([] { return Response() != nullptr; }, 120));
  Response()->Signal_OnCancelDeletion();
  ASSERT_TRUE(RunUntil([] {
    // The type is checked as well, because the popup that was just pressed could still be showing
    // and would end the wait too early.
    return Response() != nullptr && Response()->popupType == DeleteAccountResponsePopupType::DeletionCancelled;
  }, 300));
  // The first, unanswered cancel counts too.
  EXPECT_EQ(Service().CancelRequests(), 2);
  EXPECT_EQ(Service().ScheduledDeadline(), 0);
  // With the deletion cancelled there is nothing left to choose, so the buttons are hidden.
  EXPECT_FALSE(Response()->buttonsHolder->activeSelf());
  EXPECT_FALSE(Deletion()->IsScheduled());
  // Both values are written as 0; a removed key would read as -1.
  EXPECT_EQ(StoredFlag(), 0);
  EXPECT_EQ(StoredDeadline(), 0);
}

// Both popups explain where to read more: the configured page opens, and
// reading more asks the service for nothing.
TEST_F(AccountDeletionJourneyTest, TheReadMoreButtonsOfBothPopupsOpenTheConfiguredPage) {
  const std::vector<std::string> once{"https://freekick.invalid/account-deletion"};
  ASSERT_TRUE(StartClient());
  EnterLobby();
  // Starts the list of opened pages empty, so the comparisons below count exactly the presses made
  // in this test.
  platform::UrlOpener::Reset();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("OptionsButton")) << driver.lastError();
  RunSeconds(1.0);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("AccountPanel/DeleteRow/DeleteButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown("UIDeleteAccountPopup/Panel/ReadMoreButton")) << driver.lastError();
  RunSeconds(0.6);
  // Before a request there is no deadline from the service, so the text uses the client's default
  // number of days.
  EXPECT_EQ(driver.TextOf("UIDeleteAccountPopup/Panel/Desc"),
            "Your account and progress will be deleted after " +
                std::to_string(Services::ReroraAccountDeletion::DefaultDeadlineForDeletion()) +
                " days. You can cancel until then.");
  ASSERT_TRUE(driver.Tap("UIDeleteAccountPopup/Panel/ReadMoreButton")) << driver.lastError();
  EXPECT_EQ(platform::UrlOpener::Opened(), once);
  EXPECT_EQ(Service().ForgetRequests(), 0);

  ASSERT_TRUE(driver.Tap("UIDeleteAccountPopup/Panel/DeleteButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return Response() != nullptr; }, 600));
  // Response already finds the popup, but the tap needs its button to be visible too.
  ASSERT_TRUE(driver.StepUntilShown("UIDeleteAccountResponsePopup/Panel/Buttons/ReadMoreButton")) << driver.lastError();
  RunSeconds(0.6);
  ASSERT_TRUE(driver.Tap("UIDeleteAccountResponsePopup/Panel/Buttons/ReadMoreButton")) << driver.lastError();
  // Two equal entries, one for each popup: the second press must open the page again, and only
  // once.
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>(2, once[0]));
  EXPECT_EQ(Service().ForgetRequests(), 1);
  EXPECT_TRUE(Deletion()->IsScheduled()) << "reading more cancels nothing";
  EXPECT_EQ(Service().CancelRequests(), 0);
}

// A status fetch that never answers, or answers with an error, is no
// registered request: the player is told it failed and nothing is stored.
TEST_F(AccountDeletionJourneyTest, AnUnconfirmedRequestIsReportedAsFailedAndStoresNothing) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  for (const bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "timed out" : "error answer");
    Service().SetForgetStatusSilent(silent);
    // The silent pass clears the override, and the second pass answers with an error. The enum is
    // wrapped in an optional because a bare value and nullopt share no common type, so the
    // expression would not compile.
    Service().SetForgetStatusOverride(silent ? std::nullopt
                                             : std::optional(GDPR::FetchForgetStatusResult::ServerError));
    ConfirmDeletion();
    ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf(); }, 600));
    RunSeconds(0.5);
    PageDriver driver(harness());
    EXPECT_EQ(driver.TextOf("FeedbackNegativeMessage/BG/Text"),
              "Your deletion request could not be sent. Please try again later.");
    EXPECT_EQ(Response(), nullptr);
    EXPECT_FALSE(Deletion()->IsScheduled());
    // A commit still running here could get in the way of the second pass, which makes a new
    // request in the same client.
    EXPECT_FALSE(Deletion()->CommitRunning());
    // Either -1 for never written or 0 for not scheduled is acceptable; only 1 would mean that the
    // failed request was stored.
    EXPECT_NE(StoredFlag(), 1);
    UIRoot::RemoveFeedbackNegativeMessage();
    // The options have to be closed again, as the next ConfirmDeletion begins at the main page.
    ASSERT_TRUE(driver.Tap("UIOptionsPopup/Panel/BackButton")) << driver.lastError() << driver.DumpVisible();
    RunSeconds(1.0);
  }
}

// A request whose status came too late was reported as failed; when the
// service then says the deletion is scheduled, the player must still hear it.
TEST_F(AccountDeletionJourneyTest, AScheduledStatusAnsweredAfterAFailedRequestStillReminds) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  // Only the status is held back: the service still registers the request, so client and service
  // now disagree about the deletion.
  Service().SetForgetStatusSilent(true);
  ConfirmDeletion();
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->feedbackNegativeMessageGo->activeSelf(); }, 600));
  RunSeconds(0.5);
  EXPECT_EQ(Response(), nullptr);
  EXPECT_EQ(Service().ForgetRequests(), 1) << "the request itself went out";
  UIRoot::RemoveFeedbackNegativeMessage();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("UIOptionsPopup/Panel/BackButton")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(1.0);

  // The service answers after the wait gave up.
  Service().SetForgetStatusSilent(false);
  // Fetches the status again without a new request, as a later check would. The earlier failure
  // must not have used up the session's reminder, or this answer would pass unseen.
  Vel_Consents::DeletionUtility::FetchDeletionStatus();
  ASSERT_TRUE(RunUntil([] { return Response() != nullptr; }, 300)) << "the scheduled deletion was never shown";
  // The request's own wait is over, so the popup speaks of a deletion already scheduled and not of
  // one just registered.
  EXPECT_EQ(Response()->popupType, DeleteAccountResponsePopupType::DeletionAlreadyScheduled);
  EXPECT_EQ(Response()->contentText->text(), "Your account will be deleted in 6 days.");
  EXPECT_TRUE(Deletion()->IsScheduled());
  EXPECT_EQ(StoredFlag(), 1);
}

// Only a fresh status with a known deadline that the server's clock has
// passed forgets the sign-in; a stored deadline of 0 is none.
TEST_F(AccountDeletionJourneyTest, APassedDeadlineForgetsTheSignInOnlyWhenAFreshStatusConfirmsIt) {
  ASSERT_TRUE(StartClient());
  EnterLobby();
  Prefs::SaveSharedInt(Persistence::PPREF_KEY_DELETION_STATUS, 1);
  // As a Unix time 0 lies in 1970, so a plain comparison with the clock would treat it as long
  // passed; the test makes sure it is taken as no deadline.
  Prefs::SaveSharedLong(Persistence::PPREF_KEY_DELETION_DEADLINE, 0);
  Prefs::SaveSharedData();
  RunSeconds(0.5);
  ASSERT_TRUE(RestartClient());
  EnterLobby();
  // The log line is the sign that the sign-in was dropped, so its absence after a complete start
  // shows that the guest was kept.
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "the local sign-in is forgotten"));
  EXPECT_EQ(StoredFlag(), 0) << "the service's fresh answer replaces the stored one";

  const int64_t yesterday = platform::DateTime::UtcNow().ToUnixTimeSeconds() - kDay;
  Prefs::SaveSharedInt(Persistence::PPREF_KEY_DELETION_STATUS, 1);
  Prefs::SaveSharedLong(Persistence::PPREF_KEY_DELETION_DEADLINE, yesterday);
  Prefs::SaveSharedData();
  RunSeconds(0.5);
  ASSERT_TRUE(RestartClient());
  // The passed deadline in the preferences is not enough by itself, so the service is made to
  // confirm the same one.
  Service().SetScheduledDeadline(yesterday);
  // Waits for the log line and not for the lobby, since forgetting the sign-in may interrupt the
  // usual way to the main page.
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "the local sign-in is forgotten"); }, 3000));
  RunSeconds(1.0);
  EXPECT_EQ(StoredFlag(), 0);
  EXPECT_EQ(StoredDeadline(), 0);
  EXPECT_FALSE(Deletion()->IsScheduled());
  // With the deadline passed there is nothing left to cancel, so no reminder may appear.
  EXPECT_EQ(Response(), nullptr);
}

}  // namespace account_deletion_journey
