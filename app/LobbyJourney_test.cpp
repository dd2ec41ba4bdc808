// The shipped client after the session state: the walk ends on the main page,
// whose periodic tick offers the start-up popups one at a time, in the order
// of the packaged priorities, while the tutorial resumes where the server
// left it and reports back.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "engine/render/Camera.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UI3DManager.h"
#include "app/PageSnapshots.h"
#include "engine/ui/ScreenCapture.h"
#include <filesystem>
#include "net/ServerConnection.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "controller/GameManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "seasonpass/UISeasonMainButton.h"
#include "lobby/FooterManager.h"
#include "lobby/UIMainPage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/modes/UIModeSelectionPage.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "engine/animation/Animator.h"
#include "controller/TutorialManager.h"
#include "platform/NativeAlert.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "clubs/pages/UIClubPage.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "testing/DynamicElementsTestSupport.h"


using ui_test::DynamicShown;
namespace {

using freekick::testing::ClientFixture;

constexpr const char* kAcquisition = "Interface/Canvas/UIRoot/Panels/AcquisitionFeedback";
constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";

class LobbyJourneyTest : public ClientFixture {
 protected:
  // The bag step needs the bag it points at: without one the tutorials end.
  static void AddCollectedBag(protocol::session_state* data) {
    protocol::user_timed_bag* bag = data->add_user_timed_bags();
    bag->set_slot(1);
    bag->set_status(protocol::user_timed_bag::Collected);
    bag->set_id(3100);
    bag->set_expiration_time(0);
    bag->set_category("common");
    bag->set_tier_id(1);
  }

  // A player three states into the tutorial, at the bag lesson, a collected bag in a slot.
  static protocol::req SessionAtTheBagLesson() {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    data->mutable_tutorial_data()->set_index(3);
    for (int32_t done : {0, 1, 2}) data->mutable_tutorial_data()->add_completed_states(done);
    AddCollectedBag(data);
    return session;
  }

  // A returning player three states into the tutorial, with an update out
  // and a prize for having updated.
  void SetUp() override {
    ClientFixture::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    data->set_authentication_token("lobby-guest-token");
    data->mutable_tutorial_data()->set_index(3);
    for (int32_t done : {0, 1, 2}) data->mutable_tutorial_data()->add_completed_states(done);
    AddCollectedBag(data);
    data->set_is_client_update_available(true);
    data->mutable_upgrade_bonus()->set_type(protocol::user_info_update::Cash);
    data->mutable_upgrade_bonus()->set_delta_amount(0);
    data->mutable_upgrade_bonus()->set_final_amount(120);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
      }
    });
  }

  void TearDown() override {
    UIMainPage::hooks().bagToTap = nullptr;
    ClientFixture::TearDown();
  }

  static bool AcquisitionShown() {
    const UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->acquisitionFeedbackGo && root->acquisitionFeedbackGo->activeSelf();
  }
  // Stands in for the timed-bags bar, which shows the slot's bag to tap.
  static void ShowABagToTap() {
    UIMainPage::hooks().bagToTap = [] { return true; };
  }
};

TEST_F(LobbyJourneyTest, TheMainPageOffersOneStartupPopupPerTickInPriorityOrder) {
  ShowABagToTap();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());

  // The tutorial resumed at the server's index and reported it, without itself among the done ones.
  EXPECT_TRUE(TutorialManager::IsInState(3));
  // Entered, the bag step points at the main page at once; the main page, shown in this
  // hard state, takes it on to the bag.
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 1);
  ASSERT_TRUE(RunUntil([&] { return !TutorialReports().empty(); }));
  const protocol::tutorial_shown first = TutorialReports()[0];
  EXPECT_EQ(first.index(), 3);
  EXPECT_EQ(std::vector<int32_t>(first.completed_states().begin(), first.completed_states().end()),
            (std::vector<int32_t>{0, 1, 2}));

  // The frame after the show: the prize (priority 3, an amount of 0 counts) and not the invitation (4).
  Step(kFrame);
  EXPECT_TRUE(AcquisitionShown());
  EXPECT_EQ(GameManager::UpgradeGamePrize, -1);
  EXPECT_TRUE(GameManager::UpgradeGameInvite);
  // Its popup holds the queue back, tick after tick.
  RunSeconds(1.0);
  EXPECT_TRUE(GameManager::UpgradeGameInvite);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kAcquisition)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !GameManager::UpgradeGameInvite; }, 120));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  // Online, the play button plays.
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("StartPageMenu/PlayButton/Label"), "Play");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("ConnectButton")));
}

// Back from the free-kick bot match of the hard tutorial, the lobby moves the
// chain on: to the free-kick part when the timed bags are done, else to them.
TEST_F(LobbyJourneyTest, ShownDuringTheFreeKickBotMatchTheLobbyMovesTheTutorialOn) {
  struct Case {
    bool timedBagsDone;
    int32_t entered;
  };
  for (const Case& c : {Case{true, 8}, Case{false, 2}}) {
    SCOPED_TRACE(c.entered);
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    data->mutable_tutorial_data()->set_index(7);
    for (int32_t done : {0, 1, 2, 3, 4, 5, 6}) {
      if (done != 3 || c.timedBagsDone) data->mutable_tutorial_data()->add_completed_states(done);
    }
    peer_->SetSessionState(session);
    ASSERT_TRUE(c.entered == 8 ? StartClient() : RestartClient());
    ASSERT_TRUE(RunUntil([] { return TutorialManager::Get() != nullptr; }));
    // The free-kick bot match counts as hard here.
    TutorialManager::Get()->hardTutorialsIds = {7};
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    EXPECT_TRUE(TutorialManager::IsInState(c.entered));
    ASSERT_TRUE(RunUntil([&] {
      const auto reports = TutorialReports();
      return !reports.empty() && reports.back().index() == c.entered;
    }));
  }
}

TEST_F(LobbyJourneyTest, TheBackKeyAsksToQuitOnlyOnceTheLobbyHasEntered) {
  peer_->SetSessionState([] {
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->set_user_id("u-lobby");
    return session;
  }());
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  PageDriver driver(harness());
  // Still entering: the key is ignored.
  driver.PressBack();
  EXPECT_FALSE(platform::NativeAlert::Shown().has_value());
  RunSeconds(1.0);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return platform::NativeAlert::Shown().has_value(); }, 30));
  platform::NativeAlert::Reset();
}

// During the timed-bag tutorial the play buttons hold the player on the lobby.
TEST_F(LobbyJourneyTest, DuringTheTimedBagTutorialPlayAndFreeKicksDoNothing) {
  peer_->SetSessionState(SessionAtTheBagLesson());
  ShowABagToTap();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RunSeconds(1.5);
  UIRoot::RemoveAcquisitionFeedback();
  RunSeconds(1.0);
  ASSERT_TRUE(TutorialManager::IsInState("TimedBagsTutorial"));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  for (const char* button : {"StartPageMenu/PlayButton", "BtFreeKicks"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(driver.Tap(button)) << driver.lastError() << driver.DumpVisible();
    RunSeconds(0.5);
    EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
    EXPECT_TRUE(UIRoot::Instance()->MainPage->GetComponent<UIMainPage>()->pageToGo.empty());
  }
}

// Only the bag's panel moves the bag lesson on, and without the timed-bags
// bar there is no bag to tap: a session resumed in the lesson waits before it,
// in this session and the next, and play stays open.
TEST_F(LobbyJourneyTest, TheBagLessonNeverHoldsPlayWithoutABagToTap) {
  // The slot's bag is already unlocking: its view offers no bag to tap.
  protocol::req unlocking = SessionAtTheBagLesson();
  protocol::user_timed_bag* bag = unlocking.mutable_session_state_data()->mutable_user_timed_bags(0);
  bag->set_status(protocol::user_timed_bag::Waiting);
  bag->set_seconds_remaining(3600);
  peer_->SetSessionState(unlocking);
  auto waitingReports = [this] {
    size_t n = 0;
    for (const protocol::tutorial_shown& report : TutorialReports()) n += report.index() == 2 ? 1 : 0;
    return n;
  };
  for (bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "the next session" : "the first session");
    const size_t reportedBefore = waitingReports();
    ASSERT_TRUE(restart ? RestartClient() : StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    EXPECT_TRUE(TutorialManager::IsInState("BeforeTimedBagsTutorial"));
    EXPECT_FALSE(TutorialManager::GetStateDone("TimedBagsTutorial"));
    // The server hears where the lesson waits.
    ASSERT_TRUE(RunUntil([&] { return waitingReports() > reportedBefore; }));
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
    ASSERT_TRUE(driver.Tap("StartPageMenu/PlayButton")) << driver.lastError() << driver.DumpVisible();
    ASSERT_TRUE(RunUntil([] {
      const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
      if (dynamic == nullptr) return false;
      for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
        if (element != nullptr && element->TypeName() == "UIModeSelectionPage") return true;
      }
      return false;
    }, 120));
  }
}

// A player past the guided tutorial taps through the lobby and reaches each
// destination.
class LobbyButtonsJourneyTest : public LobbyJourneyTest {
 protected:
  void SetUp() override {
    LobbyJourneyTest::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    auto* data = session.mutable_session_state_data();
    data->set_user_id("u-lobby");
    peer_->SetSessionState(session);
  }

  // Started (again), on the main page, its menu entered and every offer out of the way.
  void EnterLobby(bool restart = false) {
    ASSERT_TRUE(restart ? RestartClient() : StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }

};

TEST_F(LobbyButtonsJourneyTest, PlayOpensTheModesAndFreeKicksGoesToTheTiersPageWithItsTier) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("StartPageMenu/PlayButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIModeSelectionPage"); }, 120));
  RunSeconds(0.5);
  // The coins bar came along, with its plus buttons, showing the wallet.
  {
    auto* modes = engine::FindObjectOfType<UIModeSelectionPage>(true);
    ASSERT_NE(modes, nullptr);
    const UICurrencyBar* bar = CurrencyBarManager::Instance()->CurrencyBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform()->parent(), modes->currencyBarPlaceholder->transform());
    EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
    EXPECT_TRUE(bar->btSoftCurrencyPlus->activeSelf());
    EXPECT_EQ(bar->tfSoftCurrency->text(), UICurrencyBar::FormatSoft(PlayerData::Instance()->userData.softCurrency, false));
  }

  // A club visit left open (the club page lent its footer away) ends at the page the player chose.
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  hub->OnClubPageEnter("Main");
  ASSERT_TRUE(hub->clubData.IsVisitStarted());

  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIModeSelectionPage/Buttons/FreeKicks/bt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }, 120));
  EXPECT_FALSE(hub->clubData.IsVisitStarted());
  EXPECT_EQ(hub->clubData.EndPoint, "TiersPage");
  const auto* tier = ConfigurationManager::Get()->tiersData.Find(4);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(GameManager::Instance()->CurrentTierId, (*tier)->id);
  EXPECT_EQ(GameManager::Instance()->GameplayTypeForOffgame(), GameManager::GameplayTypes::Penaltykick);
  EXPECT_EQ(UIMatchMakingPage::StageToLoad, (*tier)->stageName);
  EXPECT_FALSE(DynamicShown("UIModeSelectionPage"));
}

// The back key during the career's loading wait is not taken: the player goes
// on into the career instead of to the main page and then, a moment later, the career.
TEST_F(LobbyButtonsJourneyTest, TheBackKeyWhileTheCareerLoadsFromTheModesKeepsTheCareer) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("StartPageMenu/PlayButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIModeSelectionPage"); }, 120));
  RunSeconds(0.5);
  driver.ClearPage();
  ASSERT_TRUE(driver.Tap("UIModeSelectionPage/Buttons/Career/bt")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.1);
  driver.PressBack();
  bool backOnMain = false;
  ASSERT_TRUE(RunUntil([&] {
    backOnMain = backOnMain || UIManager::ActivePageName() == "MainPage";
    return UIManager::ActivePageName() == "Career3DPage";
  }, 240)) << UIManager::ActivePageName();
  EXPECT_FALSE(backOnMain);
}

TEST_F(LobbyButtonsJourneyTest, TheMenuButtonsEnterThroughTheirSlotsAndReachTheirDestinations) {
  struct Case {
    const char* button;
    const char* page;
  };
  for (const Case& c : {Case{"BtShootingRace", "TiersPage"}, Case{"BtCareer", "Career3DPage"}}) {
    SCOPED_TRACE(c.button);
    EnterLobby(std::string(c.button) != "BtShootingRace");
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
    // The default layout: four buttons over the four-slot set.
    int32_t slot = 0;
    for (const char* name : {"BtFreeKicks", "BtShootingRace", "BtCareer", "BtSpecial"}) {
      EXPECT_TRUE(PageDriver::IsShown(driver.Find("Set4/Slot" + std::to_string(slot++) + "/" + name)))
          << name << "\n" << driver.DumpVisible();
    }
    ASSERT_TRUE(driver.Tap(c.button)) << driver.lastError();
    ASSERT_TRUE(RunUntil([&] { return UIManager::ActivePageName() == c.page; }, 120));
  }
}

TEST_F(LobbyButtonsJourneyTest, TheSpecialButtonOpensTheMorePopupWhosePracticeStartsPractice) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtSpecial")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIMainMorePopup"); }, 120));
  RunSeconds(0.5);
  driver.ClearPage();
  EXPECT_EQ(driver.TextOf("UIMainMorePopup/Panel/Practice/Label"), "Practice");
  ASSERT_TRUE(driver.Tap("UIMainMorePopup/Panel/Practice")) << driver.lastError() << driver.DumpVisible();
  // No stadium is configured for practice here: it plays in the one there,
  // at once, rather than wait behind a black screen for one that never comes.
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 120)) << UIManager::ActivePageName();
  const UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  EXPECT_EQ(page->pageToGo, "");
  EXPECT_FALSE(GameManager::Instance()->IsOffgame);
  EXPECT_FALSE(DynamicShown("UIMainMorePopup"));
}

// The lobby carries the shared coins bar with its ways to the shop, and its
// logo where no season's button stands; a page that borrows the bar gives it back.
TEST_F(LobbyButtonsJourneyTest, TheMainPageCarriesTheCoinsBarAndItsLogoWhileNoSeasonRuns) {
  EnterLobby();
  const UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  auto barOnTheLobby = [page] {
    const CurrencyBarManager* bars = CurrencyBarManager::Instance();
    const UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
    return bar != nullptr && bar->transform()->parent() == page->currencyBarPlaceholder->transform() &&
           bar->gameObject()->activeInHierarchy();
  };
  ASSERT_TRUE(barOnTheLobby());
  const UICurrencyBar* bar = CurrencyBarManager::Instance()->CurrencyBar();
  EXPECT_EQ(bar->tfSoftCurrency->text(), UICurrencyBar::FormatSoft(PlayerData::Instance()->userData.softCurrency, false));
  EXPECT_TRUE(bar->btSoftCurrencyPlus->activeSelf());
  EXPECT_TRUE(bar->btHardCurrencyPlus->activeSelf());
  EXPECT_TRUE(page->LogoGO->activeSelf());
  EXPECT_FALSE(page->seasonPassButtonInstance->rootGo->activeSelf());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Footer/BtnLeaderboard")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 120));
  RunSeconds(1.5);
  EXPECT_FALSE(barOnTheLobby());
  ASSERT_TRUE(driver.Tap("Footer/BtnMain")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 240));
  EXPECT_TRUE(RunUntil(barOnTheLobby, 60));

  // The wheel takes the bar over the lobby and, once it has left, the lobby has it back.
  UIRoot::ShowWheelPanel();
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 60));
  RunSeconds(1.5);
  EXPECT_FALSE(barOnTheLobby());
  ASSERT_TRUE(driver.Tap("Interface/Canvas/UIRoot/Panels/WheelPanel/BtBack")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 240));
  EXPECT_TRUE(RunUntil(barOnTheLobby, 60));
}

// Offline the lobby's ways into the shop and the bag slots go with the footer's
// shop button; back online the coins bar's plus buttons come back, unless the
// wheel has the bar.
TEST_F(LobbyButtonsJourneyTest, OfflineTheCoinsBarAndTheBagSlotsLeadNowhere) {
  EnterLobby();
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  const UICurrencyBar* bar = CurrencyBarManager::Instance()->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(page->timedBagsBar);
  auto plusShown = [bar] { return bar->btSoftCurrencyPlus->activeSelf() && bar->btHardCurrencyPlus->activeSelf(); };
  auto plusHidden = [bar] { return !bar->btSoftCurrencyPlus->activeSelf() && !bar->btHardCurrencyPlus->activeSelf(); };
  ASSERT_TRUE(plusShown());
  ASSERT_TRUE(page->timedBagsBar->gameObject()->activeInHierarchy());

  // The session's refresh of the page, as a session state finds the player offline.
  PlayerData::Instance()->loginData.offlineMode = true;
  page->RefreshButtons();
  EXPECT_TRUE(plusHidden());
  EXPECT_FALSE(page->timedBagsBar->gameObject()->activeInHierarchy());
  EXPECT_FALSE(FooterManager::Instance()->Footer->BtnShop->interactable());
  // A panel that gives the bar back turns its buttons on; offline the page
  // looks again every frame and they go.
  page->gameObject()->SendMessage("OnWheelPanelRemoved", engine::SendMessageOptions::DontRequireReceiver);
  RunSeconds(0.1);
  EXPECT_TRUE(plusHidden());

  // Online again while the wheel has the bar: the wheel's choice stands.
  UIRoot::ShowWheelPanel();
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 60));
  PlayerData::Instance()->loginData.offlineMode = false;
  page->RefreshButtons();
  EXPECT_TRUE(plusHidden());
  EXPECT_TRUE(page->timedBagsBar->gameObject()->activeSelf());
  UIRoot::RemoveWheelPanel();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 240));
  page->RefreshButtons();
  EXPECT_TRUE(plusShown());
}

// The bag's panel holds the leaving lobby while it is up and gives it back
// when it goes; a sweep that finds the panel down leaves the page's own
// leaving alone, so a second press during the career's half second is refused.
TEST_F(LobbyButtonsJourneyTest, TheBagPanelGivesBackOnlyTheLeavingItHeld) {
  TimedBagManager::AreTimedBagsEnabled = true;
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  session.mutable_session_state_data()->set_user_id("u-lobby");
  AddCollectedBag(session.mutable_session_state_data());
  peer_->SetSessionState(session);
  EnterLobby();
  UIMainPage* page = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  // The panel of the slot that holds the bag, as its item's tap opens it.
  const std::vector<std::shared_ptr<TimedBag>>& slots = TimedBagManager::Instance()->BagsSlots;
  const auto held = std::find_if(slots.begin(), slots.end(), [](const auto& bag) { return bag && bag->data; });
  ASSERT_NE(held, slots.end());
  UIRoot::ShowInfoTimedBagPanel("3100", static_cast<int32_t>(held - slots.begin()));
  RunSeconds(0.5);
  ASSERT_TRUE(UIRoot::Instance()->infoTimedBagPanel->activeSelf());
  EXPECT_TRUE(page->exiting);
  UIRoot::RemoveAllPanels();
  EXPECT_FALSE(page->exiting);
  RunSeconds(1.5);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtCareer")) << driver.lastError();
  ASSERT_TRUE(page->exiting);
  for (bool offline : {false, true}) {
    if (offline) {
      UIRoot::RemovePanelsOfflineMode();
    } else {
      UIRoot::RemovePanelsConnectionLost(false);
    }
    EXPECT_TRUE(page->exiting);
  }
  page->PlayMultiplayerFreeKicks();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 120)) << UIManager::ActivePageName();
}

// A page first pictured under a panel is pictured again once it shows alone,
// so the lobby's picture shows the lobby and its striker, not the panel.
TEST_F(LobbyButtonsJourneyTest, ThePagePictureTakenUnderAPanelIsTakenAgainOnceThePageShowsAlone) {
  EnterLobby();
  const std::filesystem::path folder = std::filesystem::path(persistentPath()).parent_path() /
                                       (std::filesystem::path(persistentPath()).filename().string() + "-pictures");
  std::filesystem::create_directories(folder);
  freekick::app::PageSnapshots snapshots(folder);
  auto frames = [&](double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      RunSeconds(1.0 / 60.0);
      snapshots.AfterFrame();
    }
  };
  UIRoot::ShowWheelPanel();
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 60));
  const uint64_t before = engine::ui::ScreenCapture::captures();
  frames(2.0);
  const std::filesystem::path page = snapshots.FileOf("MainPage");
  ASSERT_TRUE(std::filesystem::exists(page));
  const uint64_t underThePanel = engine::ui::ScreenCapture::captures();
  EXPECT_GE(underThePanel - before, 2u) << "the page and the panel";
  // Nothing new while the panel stays.
  frames(1.0);
  EXPECT_EQ(engine::ui::ScreenCapture::captures(), underThePanel);

  UIRoot::RemoveWheelPanel();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::Instance()->wheelPanel->activeInHierarchy(); }, 240));
  frames(2.0);
  EXPECT_EQ(engine::ui::ScreenCapture::captures(), underThePanel + 1) << "the page alone, once";
  frames(1.0);
  EXPECT_EQ(engine::ui::ScreenCapture::captures(), underThePanel + 1);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

// A player who quit inside the customise page never looked at its new items:
// the next start's lobby lets the list go, and the stored flag with it.
TEST_F(LobbyButtonsJourneyTest, AQuitInsideTheCustomisePageClearsItsNewItemsOnTheNextStart) {
  EnterLobby();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  ASSERT_NE(prefs, nullptr);
  // Where the customise page leaves things while it is open.
  prefs->SetIsInCustomize(true);
  prefs->AddNewItem(1201);
  prefs->UpdateItemsList();
  RunSeconds(0.5);

  EnterLobby(true);
  prefs = UserPlayerPrefsHandler::Get();
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->GetIsInCustomize());
  EXPECT_EQ(prefs->GetNewItemsCount(), 0);
  // Gone from the stored file too: a third start reads nothing back.
  EnterLobby(true);
  EXPECT_EQ(UserPlayerPrefsHandler::Get()->GetNewItemsCount(), 0);
}

TEST_F(LobbyButtonsJourneyTest, EachShowLaysTheSideColumnOutByGroupAndResumesTheBackground) {
  EnterLobby();
  UIMainPage* main = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->topBadgesPlaceHolder && main->lbPlaceHolder);
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  struct Case {
    const char* group;
    float badgesMin, badgesMax, board;
  };
  for (const Case& c : {Case{"B", 0.666f, 0.749f, 0.589f}, Case{"A", 0.572f, 0.644f, 0.49f}}) {
    SCOPED_TRACE(c.group);
    ReroraABTests::Instance()->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_main_page", c.group}});
    // A page that paused the menu background and left without resuming it.
    background->PauseRendering();
    ASSERT_TRUE(background->bgCamera);
    ASSERT_FALSE(background->bgCamera->enabled());
    main->lbPlaceHolder->SetAnchoredPosition({12.0f, 7.0f});
    UIManager::GoToPage("LeaderboardPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 120));
    RunSeconds(1.5);
    UIManager::GoToPage("MainPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 240));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(main->topBadgesPlaceHolder->anchorMin().y, c.badgesMin);
    EXPECT_FLOAT_EQ(main->topBadgesPlaceHolder->anchorMax().y, c.badgesMax);
    EXPECT_FLOAT_EQ(main->lbPlaceHolder->anchorMin().y, c.board);
    EXPECT_FLOAT_EQ(main->lbPlaceHolder->anchorMax().y, c.board);
    EXPECT_FLOAT_EQ(main->lbPlaceHolder->anchoredPosition().x, 0.0f);
    EXPECT_TRUE(background->bgCamera->enabled());
  }
}

// The lobby stands the player's striker in its 3D menu scene, named by the
// page's group and the player's looks; a covering panel takes the scene away
// until it starts to close.
TEST_F(LobbyButtonsJourneyTest, TheStrikerStandsInTheMenuSceneWhileNothingCoversTheLobby) {
  // The player's looks: the ball, the man striker and the man keeper selected.
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  session.mutable_session_state_data()->set_user_id("u-lobby");
  session.mutable_session_state_data()->set_equipment_selected_slots("1,2,3");
  peer_->SetSessionState(session);
  EnterLobby();
  UI3DManager* scenes = UI3DManager::Get();
  ASSERT_NE(scenes, nullptr);
  engine::Transform* striker = scenes->transform()->Find("Characters/Striker");
  const engine::Transform* spot = scenes->transform()->Find("Spots/Striker_Main");
  ASSERT_TRUE(striker != nullptr && spot != nullptr);
  EXPECT_EQ(scenes->GetActualScene(), std::optional<std::string>("MainPage_male"));
  EXPECT_TRUE(scenes->ui3dCameraGO->activeInHierarchy());
  EXPECT_TRUE(striker->gameObject()->activeInHierarchy());
  // On its spot, pushed back only by the wide screen's offset.
  EXPECT_NEAR(striker->position().x, spot->position().x, 0.01f);
  EXPECT_NEAR(striker->position().y, spot->position().y, 0.01f);

  UIMainPage* main = UIRoot::Instance()->MainPage->GetComponent<UIMainPage>();
  auto send = [main](const char* message) {
    main->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
  };
  struct Case {
    const char* group;
    bool female;
    const char* scene;
  };
  for (const Case& c : {Case{"A", false, "MainPageCentered_male"}, Case{"B", true, "MainPageCentered_female"},
                        Case{"C", true, "MainPage_female"}}) {
    SCOPED_TRACE(c.scene);
    send("OnBigPanelAppeared");
    RunSeconds(0.5);
    EXPECT_EQ(scenes->GetActualScene(), std::nullopt);
    EXPECT_FALSE(scenes->ui3dCameraGO->activeInHierarchy());
    ReroraABTests::Instance()->TreatABTestData(std::vector<ReroraABTests::Registration>{{"new_main_page", c.group}});
    auto* looks = rerora::PlayerCustomizationDataManager::Get();
    ASSERT_NE(looks, nullptr);
    const CharacterFilterFlag wanted = c.female ? CharacterFilterFlag::Female : CharacterFilterFlag::Male;
    if (looks->GetActiveGender() != wanted) looks->ChangeActiveGender(looks->GetActiveGender(), wanted);
    ASSERT_EQ(looks->GetActiveGender(), wanted);
    send("OnStartRemoveBigPanel");
    RunSeconds(0.5);
    EXPECT_EQ(scenes->GetActualScene(), std::optional<std::string>(c.scene));
    EXPECT_TRUE(scenes->ui3dCameraGO->activeInHierarchy());
    EXPECT_TRUE(striker->gameObject()->activeInHierarchy());
  }
}

TEST_F(LobbyButtonsJourneyTest, TheFooterFollowsTheMainPageAndTakesItToItsPages) {
  EnterLobby();
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  FooterBar* bar = footer->Footer.get();
  ASSERT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->hightlightButton.get(), bar->BtnMain.get());
  EXPECT_EQ(bar->BtnMain->colors().normalColor, bar->HighLightColor);
  // Drawn right after the main page.
  EXPECT_EQ(footer->transform()->parent(), UIRoot::Instance()->MainPage->transform()->parent());
  EXPECT_EQ(footer->transform()->GetSiblingIndex(), UIRoot::Instance()->MainPage->transform()->GetSiblingIndex() + 1);

  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("Footer/BtnLeaderboard/tfValue"), "Rankings");
  ASSERT_TRUE(driver.Tap("Footer/BtnLeaderboard")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 120));
  // The leaderboard page keeps the bar, with its own button current.
  ASSERT_TRUE(RunUntil([&] { return bar->gameObject()->activeInHierarchy(); }, 60));
  EXPECT_EQ(bar->hightlightButton.get(), bar->BtnLeaderboard.get());
  EXPECT_EQ(footer->transform()->GetSiblingIndex(), UIRoot::Instance()->LeaderboardPage->transform()->GetSiblingIndex() + 1);

  // The page takes the bar's clicks: the shop opens over it and keeps the bar,
  // home on the shop leads back to the main page, and so does home from here.
  RunSeconds(1.5);  // the page's entry
  ASSERT_TRUE(driver.Tap("Footer/BtnShop")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] {
    UIManager* pages = UIManager::Instance();
    return pages->FrontPopup() != nullptr && pages->FrontPopup()->name() == "ShopScrollerPage";
  }, 120));
  EXPECT_EQ(UIManager::ActivePageName(), "LeaderboardPage");
  RunSeconds(1.0);
  ASSERT_TRUE(driver.Tap("Footer/BtnMain")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && UIManager::Instance()->FrontPopup() == nullptr; }, 240));
  ASSERT_TRUE(RunUntil([&] { return bar->gameObject()->activeInHierarchy(); }, 60));
  EXPECT_EQ(bar->hightlightButton.get(), bar->BtnMain.get());

  ASSERT_TRUE(driver.Tap("Footer/BtnLeaderboard")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 120));
  RunSeconds(1.5);
  ASSERT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 240));

  // Clubs: the club page, a dynamic page, opens over the main page the leaderboard leaves for.
  UIManager::GoToPage("LeaderboardPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }, 120));
  RunSeconds(1.5);
  UIRoot::Instance()->LeaderboardPage->GetComponent<UILeaderboardPage>()->OnClubsClick(nullptr);
  RunSeconds(2.0);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubPage* clubs = dynamic != nullptr ? dynamic->GetElement<UIClubPage>() : nullptr;
  ASSERT_NE(clubs, nullptr);
  EXPECT_TRUE(clubs->IsShown() && clubs->gameObject()->activeInHierarchy()) << UIManager::ActivePageName();
  EXPECT_FALSE(UIRoot::Instance()->LeaderboardPage->activeInHierarchy()) << UIManager::ActivePageName();
}

// The career button of a player below the career's level looks locked, and
// still does when the main page comes back from another page (the page's
// animators start again from their idle look).
TEST_F(LobbyButtonsJourneyTest, ALockedCareerButtonStillLooksLockedWhenTheMainPageComesBack) {
  EnterLobby();
  TutorialItem* career = nullptr;
  for (TutorialItem* item : engine::FindObjectsOfType<TutorialItem>(true)) {
    if (item->gameObject()->name() == "BtCareer") career = item;
  }
  ASSERT_NE(career, nullptr);
  ASSERT_TRUE(career->myAnimator);
  auto looksLocked = [career] { return career->myAnimator->GetCurrentAnimatorStateInfo(0).IsName("locked"); };
  PlayerData::Instance()->userData.SetLevel(1);
  career->CheckUnlockState();
  ASSERT_FALSE(career->usable);
  ASSERT_TRUE(looksLocked());

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtFreeKicks")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }, 240));
  RunSeconds(1.0);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 240)) << UIManager::ActivePageName();
  RunSeconds(1.0);
  EXPECT_EQ(PlayerData::Instance()->userData.level(), 1);
  EXPECT_FALSE(career->usable);
  EXPECT_TRUE(looksLocked());
}

}  // namespace
