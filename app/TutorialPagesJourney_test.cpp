// The shipped client's tutorial pages: the interface scene holds the in-match
// tutorial page in the tutorial slot, the lobby's text box that the tutorial
// manager writes to, and the two mode-unlocked popups, which go on to the
// keeping lesson and to a shooting-race match on the tier keyed 1.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/ui/RectTransform.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/TutorialManager.h"
#include "controller/TutorialUITexts.h"
#include "match_ui/tutorial/UITutorialIngamePage.h"
#include "match_ui/tutorial/popups/UIFreeKicksUnlockedPopup.h"
#include "match_ui/tutorial/popups/UIShootingRaceUnlockedPopup.h"
#include "platform/NativeAlert.h"
#include "protocol/RequiredFields.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;

// The two popups hang under different parents and open through different managers: the free-kicks
// one under Dynamic through UIDynamicManager, the shooting-race one under Pages, pushed by name
// onto UIManager's popup stack. PageDriver::SetPage takes these full scene paths, and the shorter
// paths given to TextOf and Tap, such as Panel/KeepPlayingButton, are then resolved below the page
// that was set.
constexpr const char* kFreeKicksPopup = "Interface/Canvas/UIRoot/Dynamic/UIFreeKicksUnlockedPopup";
constexpr const char* kShootingRacePopup = "Interface/Canvas/UIRoot/Pages/ShootingRaceUnlockedPopup";
constexpr const char* kTutorialPage = "Interface/Canvas/UIRoot/Pages/TutorialInGamePage";

// SetUp prepares the session but does not start the client. A test calls ReachTheMainPage first,
// because the UI singletons used afterwards are read without null checks; leaving the start to the
// test also lets one test restart the client and walk in a second time.
class TutorialPagesJourneyTest : public ClientFixture {
 protected:
  // A returning guest past the chain (the test server's default progress), so no state is current.
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-tutorial-pages", "tutorial-pages-token", 3, [](protocol::session_state& data) {
      data.set_user_coins(5000);
      protocol::RequiredFields::FillDefaults(data);
    });
  }

  void ReachTheMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    // Reaching the main page is not taken as proof that the configuration is parsed, so both are
    // waited for. Later steps dereference ParsedConfiguration() and GameManager::Instance()
    // directly, for the tier lookup and CurrentTierId.
    ASSERT_TRUE(RunUntil([] { return ParsedConfiguration() != nullptr && GameManager::Instance() != nullptr; }));
  }

  // The screen as the player sees it (FREEKICK_SNAPSHOTS names a folder to keep it in).
  void Picture(const std::string& name) {
    // The picture is checked twice, by the driver's own result and by the file being on disk. Both
    // are EXPECTs, so a failed picture is reported while the test goes on to its behaviour checks.
    const std::filesystem::path file = PicturePath(name);
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Snapshot(file.string())) << driver.lastError();
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }

  UIFreeKicksUnlockedPopup* ShowFreeKicksPopup() {
    // The pointer comes back after 0.6 seconds of running, which gives the popup time to open
    // before anything is read or tapped. Callers assert that it is not null.
    auto* popup = UIDynamic::UIDynamicManager::Instance()->Show<UIFreeKicksUnlockedPopup>();
    RunSeconds(0.6);
    return popup;
  }
};

TEST_F(TutorialPagesJourneyTest, TheTutorialPageAndTheTextBoxAnswerTheTutorialManager) {
  ReachTheMainPage();
  ASSERT_TRUE(UIRoot::Instance()->TutorialPage);
  EXPECT_EQ(UIRoot::Instance()->TutorialPage->name(), "TutorialInGamePage");

  // The manager's texts reach the lobby's box.
  TutorialUITexts* box = TutorialUITexts::Instance();
  ASSERT_NE(box, nullptr);
  TutorialManager::Get()->ShowTutorialText("Free kicks are yours");
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/TutorialTexts")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("TextPanel/Text"), "Free kicks are yours");
  // The half second above lets the panel finish sliding, so its height can be compared with yIn,
  // its resting place when shown. Hiding is given the same time, and ends with the panel's object
  // inactive.
  EXPECT_FLOAT_EQ(box->TextPanel->anchoredPosition().y, box->yIn);
  Picture("TutorialUITexts.png");
  TutorialManager::Get()->HideTutorialText();
  RunSeconds(0.5);
  EXPECT_FALSE(box->TextPanel->gameObject()->activeSelf());

  // The page by its name; its continue button steps the tutorial.
  UIManager::GoToPage("TutorialInGamePage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TutorialInGamePage"; }, 120));
  auto* page = UIRoot::Instance()->TutorialPage->GetComponent<UITutorialIngamePage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->initialized);
  // The back key there asks whether to quit; "no" keeps the lesson going.
  platform::NativeAlert::Reset();
  driver.PressBack();
  RunSeconds(0.2);
  ASSERT_TRUE(platform::NativeAlert::Shown().has_value());
  // The label of the "no" button is read from the alert on screen and then clicked by that label,
  // so the test does not depend on the wording.
  const std::string no = platform::NativeAlert::Shown()->cancelButton;
  ASSERT_TRUE(platform::NativeAlert::Click(no));
  EXPECT_FALSE(engine::Application::quitRequested());
  EXPECT_EQ(UIManager::ActivePageName(), "TutorialInGamePage");
  page->ShowToolTip("Swipe up to shoot");
  // The driver still points at the lobby's text box from the earlier SetPage. It has to be moved
  // to the tutorial page before ToolTip/Label here, and ContinueButton further down, can be found.
  ASSERT_TRUE(driver.SetPage(kTutorialPage)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("ToolTip/Label"), "Swipe up to shoot");
  page->Animate({300, 300}, {1300, 700}, true);
  RunSeconds(1.1);
  ASSERT_TRUE(page->hand->gameObject()->activeInHierarchy());
  Picture("TutorialInGamePage.png");
  // The keeping lesson steps on with it.
  ASSERT_TRUE(TutorialManager::GoToState("GoalkeepingTutorial"));
  // The lesson shows its button once its match is set up and the stage has faded in.
  ASSERT_TRUE(RunUntil([page] { return !UIFader::IsActive() && page->button->gameObject()->activeInHierarchy(); }, 600));
  // The step is read just before the tap, since entering the lesson and setting up its match may
  // have moved it already.
  const int32_t step = TutorialManager::GetTutorialStep();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  Step();
  // Either outcome counts as progress: the step number changed, or the tutorial left the lesson.
  // Comparing numbers alone would miss a tap that ends the lesson and lands in another state with
  // the same number, say step 0 before and step 0 after.
  EXPECT_TRUE(TutorialManager::GetTutorialStep() != step || !TutorialManager::IsInState("GoalkeepingTutorial"));
}

TEST_F(TutorialPagesJourneyTest, KeepPlayingOnTheFreeKicksPopupGoesToTheKeepingLesson) {
  ReachTheMainPage();
  // The lesson must not be current beforehand, or the wait after the tap would succeed at once and
  // prove nothing about the button.
  ASSERT_FALSE(TutorialManager::IsInState("GoalkeepingTutorial"));
  ASSERT_NE(ShowFreeKicksPopup(), nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kFreeKicksPopup)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Panel/Descr"), "Free kicks are unlocked: now learn to keep goal!");
  EXPECT_EQ(driver.TextOf("Panel/KeepPlayingButton/Label"), "Let's go");
  Picture("UIFreeKicksUnlockedPopup.png");
  ASSERT_TRUE(driver.Tap("Panel/KeepPlayingButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return TutorialManager::IsInState("GoalkeepingTutorial"); }, 180));
  // The screen goes dark for the lesson.
  RunSeconds(0.3);
  // The alpha is compared with zero and not with full darkness, because the fade may still be
  // under way after 0.3 seconds.
  EXPECT_GT(UIFader::Alpha(), 0.0f);
}

// The device's back key closes either popup, and nothing starts.
TEST_F(TutorialPagesJourneyTest, TheBackKeyClosesBothPopupsAndStartsNothing) {
  ReachTheMainPage();
  // No page is set on this driver: the back key belongs to the device and not to an element, so
  // the same driver serves both popups.
  PageDriver driver(harness());
  ASSERT_NE(ShowFreeKicksPopup(), nullptr);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIFreeKicksUnlockedPopup>(); }, 120));
  // The extra half second after the popup closes gives a lesson that starts late the chance to
  // show up in the check below.
  RunSeconds(0.5);
  EXPECT_FALSE(TutorialManager::IsInState("GoalkeepingTutorial"));

  UIManager::Instance()->PushPopup(UIShootingRaceUnlockedPopup::kPopupName);
  RunSeconds(0.6);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return !UIManager::Instance()->IsPopupInStack(UIShootingRaceUnlockedPopup::kPopupName); }, 120));
  RunSeconds(0.5);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  // A queue request is what keep playing on this popup leads to, so a count of zero shows that
  // closing it did not act like the button.
  EXPECT_EQ(peer_->CountOf(protocol::req::EnterGameQueueRequest), 0u);
}

// Offline, keep playing on either popup hands over to the lost-connection
// handling: its new sign-in finds no network and says so.
TEST_F(TutorialPagesJourneyTest, KeepPlayingOfflineHandsOverToTheLostConnectionInsteadOfTheLesson) {
  for (bool shootingRace : {false, true}) {
    SCOPED_TRACE(shootingRace);
    if (shootingRace) {
      // Reachability is static and outlives the client, and the first pass leaves it at
      // NotReachable. It has to be restored before the restart, or the second pass could not sign
      // in and reach the main page.
      engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
      Restart();
    }
    ReachTheMainPage();
    if (shootingRace) {
      UIManager::Instance()->PushPopup(UIShootingRaceUnlockedPopup::kPopupName);
      RunSeconds(0.6);
    } else {
      ASSERT_NE(ShowFreeKicksPopup(), nullptr);
    }
    // The network goes away after the popup is open, because signing in and reaching the main page
    // need it. The tap is then the first action the player takes offline.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage(shootingRace ? kShootingRacePopup : kFreeKicksPopup)) << driver.lastError();
    ASSERT_TRUE(driver.Tap("Panel/KeepPlayingButton")) << driver.lastError();
    if (shootingRace) { EXPECT_FALSE(UIManager::Instance()->IsPopupInStack(UIShootingRaceUnlockedPopup::kPopupName)); }
    ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->networkErrorGo->activeInHierarchy(); }, 120));
    // Another second passes after the error appears, so that a lesson or a queue request started
    // behind it would be caught by the checks below.
    RunSeconds(1.0);
    EXPECT_FALSE(TutorialManager::IsInState("GoalkeepingTutorial"));
    EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIFreeKicksUnlockedPopup>());
    EXPECT_EQ(peer_->CountOf(protocol::req::EnterGameQueueRequest), 0u);
  }
}

TEST_F(TutorialPagesJourneyTest, KeepPlayingOnTheShootingRacePopupQueuesOnTheTierKeyedOne) {
  ReachTheMainPage();
  // kTierKey is used just to find the tier. The id and stage name expected below are read from the
  // tier itself, so the test still holds when the configuration gives that tier another id or
  // stage.
  const std::shared_ptr<Rerora::TierData> tier = ParsedConfiguration()->GetTierData(UIShootingRaceUnlockedPopup::kTierKey);
  ASSERT_NE(tier, nullptr);
  UIManager::Instance()->PushPopup(UIShootingRaceUnlockedPopup::kPopupName);
  RunSeconds(0.6);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kShootingRacePopup)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Panel/Title"), "Unlocked!");
  EXPECT_EQ(driver.TextOf("Panel/Descr"), "The Shooting Race is unlocked: hit the targets faster than your rival!");
  Picture("ShootingRaceUnlockedPopup.png");
  ASSERT_TRUE(driver.Tap("Panel/KeepPlayingButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 300));
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack(UIShootingRaceUnlockedPopup::kPopupName));
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, tier->id);
  EXPECT_EQ(UIMatchMakingPage::StageToLoad, tier->stageName);
  EXPECT_FALSE(UIMatchMakingPage::StageIsExternal);
  // The matchmaking page can be active before the request has reached the peer, so the request
  // gets its own wait. It also ensures that the loop below has at least one request to check.
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(protocol::req::EnterGameQueueRequest) >= 1; }));
  // The peer records every kind of request, so others are skipped, and each queue request, not
  // just the first, must name the same tier.
  for (const protocol::req& r : peer_->Received()) {
    if (r.type() == protocol::req::EnterGameQueueRequest) {
      EXPECT_EQ(r.enter_game_queue_request_data().tier_id(), tier->id);
    }
  }
}

}  // namespace
