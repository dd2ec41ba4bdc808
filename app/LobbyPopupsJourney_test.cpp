// The lobby's popups and the hub in the shipped client: opened from the main
// page and its footer, tapped through as a player would, against the
// loopback game server.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/UIStadiumButton.h"
#include "career/tiers/UITiersPage.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "economy/UIShopScrollerPage.h"
#include "lobby/UICredits.h"
#include "lobby/UIHubPage.h"
#include "ui/shell/UIBackgroundController.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "lobby/UIUserPanel.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "net/ServerConnection.h"
#include "protocol/session_state.pb.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/DateTime.h"
#include "platform/NativeAlert.h"
#include "platform/NativeLibrary.h"
#include "platform/TimeSpan.h"
#include "platform/UrlOpener.h"
#include "services/PluginsUtils.h"
#include "testing/ClientFixture.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/UIRuvivaScroller.h"

namespace {

using freekick::testing::ClientFixture;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

constexpr const char* kMainPage = "Interface/Canvas/UIRoot/Pages/MainPage";
constexpr const char* kHubPage = "Interface/Canvas/UIRoot/Pages/HubPage";

class LobbyPopupsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-popups", "popups-guest-token", 4);
    platform::UrlOpener::Reset();
  }

  void TearDown() override {
    UIOptionsPopup::hooks().removeAllFriendOnlineNotices = nullptr;
    UIUserPanel::hooks().giftsInboxCount = nullptr;
    UIUserPanel::hooks().report = nullptr;
    UIUserPanel::hooks().videoLadderOpen = nullptr;
    ClientFixture::TearDown();
  }

  void EnterLobby() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  }

  static bool DynamicShown(const std::string& name) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    if (dynamic == nullptr) return false;
    for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
      if (element != nullptr && element->TypeName() == name && element->IsShown() &&
          element->gameObject()->activeInHierarchy()) {
        return true;
      }
    }
    return false;
  }

  std::vector<protocol::update_settings_request> SettingsSent() const {
    std::vector<protocol::update_settings_request> out;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::UpdateSettings) out.push_back(r.update_settings_request_data());
    }
    return out;
  }

  // Opens the options from the main page and waits for its entrance.
  void OpenOptions(PageDriver& driver) {
    ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
    ASSERT_TRUE(driver.Tap("OptionsButton")) << driver.lastError() << driver.DumpVisible();
    ASSERT_TRUE(RunUntil([] { return DynamicShown("UIOptionsPopup"); }, 120));
    RunSeconds(0.6);
    driver.ClearPage();
  }

  void CloseOptions(PageDriver& driver) {
    ASSERT_TRUE(driver.Tap("UIOptionsPopup/Panel/BackButton")) << driver.lastError() << driver.DumpVisible();
    ASSERT_TRUE(RunUntil([] { return !DynamicShown("UIOptionsPopup"); }, 120));
    RunSeconds(0.5);
  }

  // The server turns the client away at sign-in as too old (`atSignIn` runs
  // just before), and the required update comes up.
  void TurnedAwayAsTooOld(std::function<void()> atSignIn = {}) {
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([atSignIn](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() != protocol::req::CreateSession) return;
      if (atSignIn) atSignIn();
      protocol::req reply;
      reply.set_type(protocol::req::Disconnect);
      reply.mutable_disconnect_data()->set_reason(protocol::disconnect::IncompatibleClient);
      reply.mutable_disconnect_data()->set_should_retry_sensible(false);
      replies.push_back(reply);
    });
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return DynamicShown("UIUpgradeGamePanel"); }, 1200))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(0.6);
  }
};

constexpr const char* kReceive = "SettingsPanel/ReceiveRow/ReceiveToggle";

TEST_F(LobbyPopupsJourneyTest, TheOptionsTellTheServerOnlyAStatusChangeOnClose) {
  EnterLobby();
  int32_t cleared = 0;
  UIOptionsPopup::hooks().removeAllFriendOnlineNotices = [&] { ++cleared; };
  PageDriver driver(harness());

  // Untouched: nothing.
  OpenOptions(driver);
  EXPECT_EQ(driver.TextOf("UIOptionsPopup/Panel/Title"), "Options");
  EXPECT_EQ(driver.TextOf(std::string(kReceive) + "/gfxOn/on"), "ON");
  CloseOptions(driver);
  // Off and on again: nothing either.
  OpenOptions(driver);
  ASSERT_TRUE(driver.Tap(kReceive)) << driver.lastError();
  ASSERT_TRUE(driver.Tap(kReceive)) << driver.lastError();
  CloseOptions(driver);
  RunSeconds(0.5);
  EXPECT_TRUE(SettingsSent().empty());
  EXPECT_EQ(cleared, 0);

  // Off, then closed: both settings, in order, and the friends' notices go.
  OpenOptions(driver);
  ASSERT_TRUE(driver.Tap(kReceive)) << driver.lastError();
  EXPECT_FALSE(GameManager::ReceiveFriendsOnlineStatusEnabled);
  EXPECT_EQ(Prefs::GetSharedInt("ReceiveFriendsOnlineStatus", -1), 0);
  CloseOptions(driver);
  ASSERT_TRUE(RunUntil([&] { return !SettingsSent().empty(); }, 300));
  const auto sent = SettingsSent();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].settings_size(), 2);
  EXPECT_EQ(sent[0].settings(0).name(), protocol::setting::HideOnlineStatus);
  EXPECT_FALSE(sent[0].settings(0).value().bool_value());
  EXPECT_EQ(sent[0].settings(1).name(), protocol::setting::DisableOnlineNotifications);
  EXPECT_TRUE(sent[0].settings(1).value().bool_value());
  EXPECT_EQ(cleared, 1);
}

// The shipped way into the language panel: the options' language button. The
// switch ends with the waiting panel down, the language panel closed and the
// options still open.
TEST_F(LobbyPopupsJourneyTest, TheOptionsLanguageButtonSwitchesTheTexts) {
  EnterLobby();
  PageDriver driver(harness());
  OpenOptions(driver);
  ASSERT_TRUE(driver.Tap("UIOptionsPopup/Panel/Scroll/Content/InfoPanel/LanguageRow/LanguageButton"))
      << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(driver.StepUntilShown("language_fr")) << driver.DumpVisible();
  ASSERT_TRUE(driver.Tap("language_fr")) << driver.lastError();
  Step();
  ASSERT_TRUE(driver.Tap("UILanguagePanel/ConfirmButton")) << driver.lastError();
  // The waiting panel stands until the texts come; a worker that reads the file within the
  // tap's own frames has already taken it down.
  EXPECT_TRUE(DynamicShown("UIWaitingPanel") || LocalizationManager::Instance()->CurrentLangId() == "fr");
  ASSERT_TRUE(RunUntil([] {
    const LocalizationManager* texts = LocalizationManager::Instance();
    return texts != nullptr && texts->CurrentLangId() == "fr" && !DynamicShown("UIWaitingPanel");
  }, 600));
  RunSeconds(1.0);
  EXPECT_FALSE(DynamicShown("UIWaitingPanel"));
  EXPECT_FALSE(UIRoot::IsLanguagePanelOpen());
  EXPECT_TRUE(DynamicShown("UIOptionsPopup"));
  EXPECT_EQ(Prefs::GetSharedString("language", "unset"), "fr");
}

// The options' privacy row, pressed as the player presses it, opens the
// maker's privacy page: the button's click takes no second input slot.
TEST_F(LobbyPopupsJourneyTest, TheOptionsPrivacyButtonOpensTheMakersPrivacyPage) {
  EnterLobby();
  PageDriver driver(harness());
  OpenOptions(driver);
  platform::NativeLibrary::Reset();
  ASSERT_TRUE(driver.Tap("UIOptionsPopup/Panel/Scroll/Content/InfoPanel/PrivacyRow/PrivacyButton"))
      << driver.lastError() << driver.DumpVisible();
  Step();
  const std::vector<std::string> calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "zo_displayPrivacyPolicy"), 1)
      << ::testing::PrintToString(calls);
  CloseOptions(driver);
}

TEST_F(LobbyPopupsJourneyTest, TheOptionsStoreTheStrikerSideAndAConnectedGuestSeesNoAccountRow) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_EQ(Prefs::GetSharedInt("shot_pos", -1), -1);
  OpenOptions(driver);
  const std::string striker = "SettingsPanel/StrikerRow/LeftRightToggle";
  // Nothing stored reads as off.
  EXPECT_TRUE(PageDriver::IsShown(driver.Find(striker + "/gfxOff")));
  ASSERT_TRUE(driver.Tap(striker)) << driver.lastError();
  EXPECT_EQ(Prefs::GetSharedInt("shot_pos", -1), 0);
  ASSERT_TRUE(driver.Tap(striker)) << driver.lastError();
  EXPECT_EQ(Prefs::GetSharedInt("shot_pos", -1), 1);
  // The power-bar row stays hidden.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("SettingsPanel/rowPowerBar")));
  // A guest on line: neither the connect block nor the log-out row.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("AccountPanel/NotConnected")));
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("AccountPanel/LogoutRow")));
  // The version and the id come two frames after the rest.
  EXPECT_EQ(driver.TextOf("InfoPanel/UserIdRow/Value"), "u-popups");
  CloseOptions(driver);
}

TEST_F(LobbyPopupsJourneyTest, TheOptionsVersionLineNamesTheServerThePlayerIsOn) {
  ReturningGuest("u-popups", "popups-guest-token", 4,
                 [](protocol::session_state& data) { data.set_server_props(R"({"server_id":"eu-2"})"); });
  EnterLobby();
  PageDriver driver(harness());
  OpenOptions(driver);
  const std::string line = driver.TextOf("InfoPanel/VersionRow/Value");
  const ServerConnection* connection = ServerConnection::Instance();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_NE(connection, nullptr);
  ASSERT_NE(config, nullptr);
  const std::string build = engine::Application::version() + " - " + std::to_string(ServerConnection::CLIENT_VERSION) +
                            " - (" + PluginsUtils::GetVersionType() + "-M" +
                            std::to_string(config->GetClientVersionId(ServerConnection::CLIENT_VERSION)) + ") - ";
  EXPECT_EQ(line, build + connection->CurrentServerData().display_name + "eu-2 - " +
                      engine::SystemInfo::processorType() + " (CFG:" +
                      std::to_string(config->GetUsedConfigurationVersion()) + ")");
  CloseOptions(driver);
}

TEST_F(LobbyPopupsJourneyTest, CreditsOpenFromTheOptionsWithBothParts) {
  EnterLobby();
  PageDriver driver(harness());
  OpenOptions(driver);
  ASSERT_TRUE(driver.Tap("InfoPanel/CreditsRow/CreditsButton")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UICredits"); }, 120));
  RunSeconds(0.6);
  auto* credits = UIDynamic::UIDynamicManager::Instance()->GetElement<UICredits>();
  ASSERT_NE(credits, nullptr);
  const std::string text = credits->tfCredits->text();
  EXPECT_EQ(text.rfind("<size=32><color=#FFFFFFFF>Freekick", 0), 0u) << text;
  EXPECT_NE(text.find("<size=50><color=#D25400FF>Special thanks"), std::string::npos) << text;
  auto* states = StateManagement::AppStateManager::Get();
  EXPECT_EQ(states->CurrentMajor(), StateManagement::State::UICredits);
  // Closed: back to the options' state, one step and no further.
  credits->Signal_OnButtonClose();
  ASSERT_TRUE(RunUntil([] { return !DynamicShown("UICredits"); }, 120));
  EXPECT_EQ(states->CurrentMajor(), StateManagement::State::UIOptionsPopup);
  EXPECT_TRUE(DynamicShown("UIOptionsPopup"));
}

TEST_F(LobbyPopupsJourneyTest, ARequiredUpdateStaysUpAndOpensTheStorePage) {
  EnterLobby();
  UIRoot::ShowUpgradeGamePanel(false, "Update", "A new version", "Thanks", 12345, true, 3);
  ASSERT_TRUE(RunUntil([] { return DynamicShown("UIUpgradeGamePanel"); }, 120));
  RunSeconds(0.6);
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("UIUpgradeGamePanel/Panel/Prize"), "12,345 cash!");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/CloseButton")));
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/Panel/IconNoAccess")));
  EXPECT_EQ(driver.TextOf("UIUpgradeGamePanel/Panel/ContinueButton/Label"), "Update");
  ASSERT_TRUE(driver.Tap("UIUpgradeGamePanel/Panel/ContinueButton")) << driver.lastError();
  RunSeconds(0.8);
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{ConfigurationManager::Instance()->storePageUrl});
  EXPECT_TRUE(DynamicShown("UIUpgradeGamePanel"));
  // Without a close button the back key asks whether to quit the game.
  platform::NativeAlert::Reset();
  UIDynamic::UIDynamicManager::Instance()->GetElement<UIUpgradeGamePanel>()->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([] { return platform::NativeAlert::Shown().has_value(); }, 30));
  EXPECT_TRUE(DynamicShown("UIUpgradeGamePanel"));
  platform::NativeAlert::Reset();
}

// The update the server only offers comes from the idle main page: it can be
// closed, by its button or the back key, and its update button leaves for the
// store and closes it.
TEST_F(LobbyPopupsJourneyTest, AnOfferedUpdateClosesAndItsUpdateButtonOpensTheStorePage) {
  EnterLobby();
  PageDriver driver(harness());
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "update button");
    platform::UrlOpener::Reset();
    platform::NativeAlert::Reset();
    GameManager::UpgradeGameInvite = true;
    ASSERT_TRUE(RunUntil([] { return DynamicShown("UIUpgradeGamePanel"); }, 120));
    EXPECT_FALSE(GameManager::UpgradeGameInvite) << "offered once";
    RunSeconds(0.6);
    EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/CloseButton")));
    EXPECT_TRUE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/Panel/IconDanger")));
    EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/Panel/IconNoAccess")));
    EXPECT_EQ(driver.TextOf("UIUpgradeGamePanel/Panel/ContinueButton/Label"),
              LocalizationManager::Localized("upgrade_update_now"));
    EXPECT_NE(driver.TextOf("UIUpgradeGamePanel/Panel/ContinueButton/Label"), "upgrade_update_now");
    if (byBackKey) {
      UIDynamic::UIDynamicManager::Instance()->GetElement<UIUpgradeGamePanel>()->OnBackButtonAction();
    } else {
      ASSERT_TRUE(driver.Tap("UIUpgradeGamePanel/Panel/ContinueButton")) << driver.lastError();
    }
    ASSERT_TRUE(RunUntil([] { return !DynamicShown("UIUpgradeGamePanel"); }, 120));
    EXPECT_EQ(platform::UrlOpener::Opened().size(), byBackKey ? 0u : 1u);
    EXPECT_FALSE(platform::NativeAlert::Shown().has_value()) << "closing never asks to quit";
    RunSeconds(0.5);
  }
}

// The information on what the new version brings comes up on the idle main
// page once the controller marks it due, holds the start-up popups back while
// it is up, and goes away by its close button, the back key or its stats
// button, which leads to the stats.
TEST_F(LobbyPopupsJourneyTest, TheUpgradeInformationComesUpOnceDueAndLeavesByEachOfItsWays) {
  EnterLobby();
  PageDriver driver(harness());
  UIRoot* root = UIRoot::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->upgradeInfoPanel);
  engine::GameObject* info = root->upgradeInfoPanel->gameObject();
  enum class Way { Close, BackKey, Stats };
  for (const Way way : {Way::Close, Way::BackKey, Way::Stats}) {
    SCOPED_TRACE(static_cast<int>(way));
    Prefs::SaveSharedString("last_upgrade_info_shown", std::string());
    // As the session state sets it when the update brought its bonus.
    GameManager::ShowUpgradeInfoPanel = true;
    ASSERT_TRUE(RunUntil([&] { return info->activeSelf(); }, 120));
    EXPECT_FALSE(GameManager::ShowUpgradeInfoPanel) << "shown once";
    EXPECT_EQ(Prefs::GetSharedString("last_upgrade_info_shown", ""), PluginsUtils::GetVersionString());
    RunSeconds(0.6);
    EXPECT_EQ(driver.TextOf("UpgradeInfoPanel/Content/tfTitle"), LocalizationManager::Localized("upgrade_info_title_1_5"));
    EXPECT_NE(driver.TextOf("UpgradeInfoPanel/Content/tfTitle"), "upgrade_info_title_1_5");
    EXPECT_EQ(driver.TextOf("UpgradeInfoPanel/Content/btSkills"), LocalizationManager::Localized("skills_btn_label"));
    // The offered update waits for it.
    GameManager::UpgradeGameInvite = true;
    RunSeconds(1.0);
    EXPECT_FALSE(DynamicShown("UIUpgradeGamePanel"));

    if (way == Way::Close) { ASSERT_TRUE(driver.Tap("UpgradeInfoPanel/Content/btClose")) << driver.lastError(); }
    if (way == Way::BackKey) driver.PressBack();
    if (way == Way::Stats) { ASSERT_TRUE(driver.Tap("UpgradeInfoPanel/Content/btSkills")) << driver.lastError(); }
    ASSERT_TRUE(RunUntil([&] { return !info->activeSelf(); }, 120));
    EXPECT_EQ(root->skillsPanel->activeSelf(), way == Way::Stats);
    if (way == Way::Stats) {
      UIRoot::RemoveSkillsPanel();
      RunSeconds(0.5);
    }
    ASSERT_TRUE(RunUntil([] { return DynamicShown("UIUpgradeGamePanel"); }, 120));
    EXPECT_FALSE(info->activeSelf()) << "not again";
    RunSeconds(0.6);
    UIDynamic::UIDynamicManager::Instance()->GetElement<UIUpgradeGamePanel>()->OnBackButtonAction();
    ASSERT_TRUE(RunUntil([] { return !DynamicShown("UIUpgradeGamePanel"); }, 120));
    RunSeconds(0.5);
  }
}

// A server that no longer speaks to this version says so at sign-in: the
// required update comes up in the player's language, not as its text keys.
TEST_F(LobbyPopupsJourneyTest, AnIncompatibleClientIsAskedToUpdateInItsLanguage) {
  ASSERT_NO_FATAL_FAILURE(TurnedAwayAsTooOld());
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("UIUpgradeGamePanel/Panel/Title"), "A new version is out");
  EXPECT_NE(driver.TextOf("UIUpgradeGamePanel/Panel/Descr"), "upgrade_prize_descr");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UIUpgradeGamePanel/CloseButton")));
}

// The update's prize is read from the downloaded configuration when the
// server turns the client away: a prize that does not read still lets the
// required update come up.
TEST_F(LobbyPopupsJourneyTest, AnIncompatibleClientIsAskedToUpdateWhenItsPrizeDoesNotRead) {
  ASSERT_NO_FATAL_FAILURE(TurnedAwayAsTooOld([] { SetGeneralCell("upgradeCashReward", "lots"); }));
  PageDriver driver(harness());
  EXPECT_EQ(driver.TextOf("UIUpgradeGamePanel/Panel/Title"), "A new version is out");
}

TEST_F(LobbyPopupsJourneyTest, TheUserPanelCountsGiftsForASocialPlayerOnlyAndThrottlesTaps) {
  int32_t leaderboards = 0;
  EnterLobby();
  // After the start-up, which binds the panel's report to the analytics hub.
  UIUserPanel::hooks().report = [&](const std::string& what) { leaderboards += what == "leaderboard"; };
  // Twelve gifts waiting (the start-up bound the real inbox, which is empty here).
  UIUserPanel::hooks().giftsInboxCount = [] { return 12; };
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("UserPanel/Level/Value"), "4");
  // A guest never sees the gift badge.
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("UserPanel/Gifts/Badge")));
  PlayerData::Instance()->loginData.realm = PlayerData::Realm::Facebook;
  engine::GameObject* panelGo = driver.Find("UserPanel");
  ASSERT_NE(panelGo, nullptr);
  UIUserPanel* panel = panelGo->GetComponent<UIUserPanel>();
  panel->SetupUserPanel();
  RunSeconds(0.5);
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("UserPanel/Gifts/Badge")));
  EXPECT_EQ(driver.TextOf("UserPanel/Gifts/Badge/tfValue"), "9");

  // Two leaderboard taps within a second count once.
  ASSERT_TRUE(driver.Tap("UserPanel/Achievements")) << driver.lastError();
  EXPECT_EQ(leaderboards, 1);
  RunSeconds(0.5);
  panel->Signal_OnLeaderboardsClick();
  EXPECT_EQ(leaderboards, 1);
  RunSeconds(0.6);
  panel->Signal_OnLeaderboardsClick();
  EXPECT_EQ(leaderboards, 2);

  // Back on the main page, off line: the panel dims and disables its buttons by itself.
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 120));
  RunSeconds(0.5);
  ASSERT_TRUE(panel->ProfileButton->interactable());
  ServerConnection::Instance()->DisconnectFromServer();
  ASSERT_TRUE(RunUntil([panel] { return !panel->ProfileButton->interactable(); }, 30));
  EXPECT_TRUE(panel->avatarDisabledImage->activeSelf());
  EXPECT_FLOAT_EQ(panel->freeCoinsCanvasGroup->alpha(), 0.6f);
  EXPECT_FALSE(panel->achievementsBadgeGo->activeSelf());
}

// Switched to the deals, the free-coins button opens the shop on the daily
// deals, scrolled so that their bottom shows, and not as a footer visit.
TEST_F(LobbyPopupsJourneyTest, TheFreeCoinsButtonSwitchedToTheDealsOpensTheShopAtTheirBottom) {
  std::vector<std::string> reports;
  EnterLobby();
  ASSERT_NO_FATAL_FAILURE(SetGeneralCell("freeCoinsOpenDealSection", "true"));
  ParsedConfiguration()->freeCoinsBtnOpenDeal.reset();
  UIUserPanel::hooks().report = [&](const std::string& what) { reports.push_back(what); };
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  engine::GameObject* panel = driver.Find("UserPanel");
  ASSERT_NE(panel, nullptr);
  // The button's handler is chosen as the panel shows.
  panel->SetActive(false);
  panel->SetActive(true);
  ASSERT_TRUE(driver.Tap("UserPanel/FreeCoins")) << driver.lastError();
  EXPECT_EQ(reports, std::vector<std::string>{"free_coins_shop"});
  EXPECT_FALSE(UIShopScrollerPage::shopOpenedFromFooter);
  UIShopScrollerPage* shop = nullptr;
  ASSERT_TRUE(RunUntil([&shop] {
    UIPopup* front = UIManager::Instance() != nullptr ? UIManager::Instance()->FrontPopup() : nullptr;
    shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
    return shop != nullptr;
  }, 300));
  UIRuvivaScroller* scroller = shop->shopScroller.get();
  ASSERT_NE(scroller, nullptr);
  ASSERT_TRUE(RunUntil([scroller] { return scroller->State() == UIRuvivaScroller::GenerationState::Idle; }, 600));
  EXPECT_EQ(UIShopScrollerPage::startupAreaAnchor, UIRuvivaScroller::ScrollAnchorPoint::Center) << "used once";
  const UIRuvivaScroller::ScrollableAreaState* deals = nullptr;
  for (const auto& area : scroller->CreatedScrollableAreas()) {
    if (area.name == "DailyDeals") deals = &area;
  }
  ASSERT_NE(deals, nullptr);
  const float bottom = scroller->GetScrollPositionForArea(*deals, UIRuvivaScroller::ScrollAnchorPoint::Bottom, 0.0f);
  ASSERT_NE(bottom, scroller->GetScrollPositionForArea(*deals, UIRuvivaScroller::ScrollAnchorPoint::Center, 0.0f));
  ASSERT_NE(scroller->myScrollerContentLayout, nullptr);
  EXPECT_FLOAT_EQ(scroller->myScrollerContentLayout->anchoredPosition().y, bottom);
}

// With the bonus a minute and a half away and no video ladder, the free-coins
// button counts down, then offers to collect once the wait is over.
TEST_F(LobbyPopupsJourneyTest, TheFreeCoinsButtonCountsDownToTheBonusThenOffersToCollectIt) {
  ReturningGuest("u-popups", "popups-guest-token", 4, [](protocol::session_state& data) {
    data.mutable_free_coins_bonus()->set_interval_in_secs(3600);
    data.mutable_free_coins_bonus()->set_secs_since_last(3600 - 90);
  });
  EnterLobby();
  UIUserPanel::hooks().videoLadderOpen = [] { return false; };
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  RunSeconds(0.6);
  const GameManager* game = GameManager::Instance();
  const float left = game->TimeToNextFreeCoinsBonus();
  ASSERT_GT(left, 60.0f);
  const std::string countdown = driver.TextOf("UserPanel/FreeCoins/Subtitle");
  // Refreshed at most half a second ago.
  EXPECT_TRUE(countdown == UIRoot::SecondsToTimeString(left) || countdown == UIRoot::SecondsToTimeString(left + 0.5f))
      << countdown << " with " << left << " s left";
  EXPECT_NE(countdown, LocalizationManager::Localized("freecash_collect_now"));
  RunSeconds(left + 1.0f);
  EXPECT_EQ(driver.TextOf("UserPanel/FreeCoins/Subtitle"), LocalizationManager::Localized("freecash_collect_now"));
  EXPECT_EQ(driver.TextOf("UserPanel/FreeCoins/Title"), LocalizationManager::Localized("menu_free_coins"));
}

TEST_F(LobbyPopupsJourneyTest, TheHubIgnoresTapsWhileEnteringAndOpensTheFirstPanelAsked) {
  EnterLobby();
  PlayerData::Instance()->userData.SetLevel(2);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  ASSERT_TRUE(driver.SetPage(kHubPage)) << driver.lastError() << driver.DumpVisible();
  UIHubPage* hub = driver.Find(kHubPage)->GetComponent<UIHubPage>();
  ASSERT_NE(hub, nullptr);
  // Still entering: ignored.
  ASSERT_TRUE(hub->checkIfEnterFinished);
  ASSERT_TRUE(driver.Tap("Entries/BtBalls")) << driver.lastError();
  EXPECT_TRUE(UIHubPage::panelToShow.empty());
  ASSERT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 120));

  // Level 2 of 3: the padlock holds the emotes.
  EXPECT_TRUE(PageDriver::IsShown(driver.Find("Entries/BtEmotes/Padlock")));
  EXPECT_EQ(driver.TextOf("Entries/BtEmotes/Padlock/UnlocksAt"), "Unlocks at level 3");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("Entries/BtEmotes/Label")));
  ASSERT_TRUE(driver.Tap("Entries/BtEmotes")) << driver.lastError();
  EXPECT_TRUE(UIHubPage::panelToShow.empty());

  // Balls, then skills at once: balls only, once the striker's exit has played.
  ASSERT_TRUE(driver.Tap("Entries/BtBalls")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Entries/BtSkills")) << driver.lastError();
  EXPECT_EQ(UIHubPage::panelToShow, "balls");
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->ballsPanel && UIRoot::Instance()->ballsPanel->activeSelf(); }, 300));
  EXPECT_FALSE(UIRoot::Instance()->skillsPanel && UIRoot::Instance()->skillsPanel->activeSelf());
}

// The keeper in the hub's background opens the kits entry, as the kits button does.
TEST_F(LobbyPopupsJourneyTest, TheHubsBackgroundKeeperOpensTheKits) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  UIHubPage* hub = engine::GameObject::Find(kHubPage)->GetComponent<UIHubPage>();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !hub->checkIfEnterFinished; }, 120));
  UIBackgroundController* background = engine::FindObjectOfType<UIBackgroundController>();
  ASSERT_NE(background, nullptr);
  background->OnHubPageGoalkeeperRelease();
  EXPECT_EQ(UIHubPage::panelToShow, "kits");
}

TEST_F(LobbyPopupsJourneyTest, TheFirstHubVisitAtTheUnlockLevelAnimatesThePadlockOnce) {
  EnterLobby();
  PlayerData::Instance()->userData.SetLevel(3);
  ASSERT_EQ(Prefs::GetInt("openEmotes", 0), 0);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Footer/BtnCustomize")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  UIHubPage* hub = engine::GameObject::Find(kHubPage)->GetComponent<UIHubPage>();
  EXPECT_TRUE(hub->unlockAnimationRunning);
  EXPECT_EQ(Prefs::GetInt("openEmotes", 0), 1);
  ASSERT_TRUE(RunUntil([&] { return !hub->unlockAnimationRunning; }, 120));
  EXPECT_FALSE(hub->emotesLockPad->activeSelf());

  // Home and back: unlocked at once.
  hub->GoToPageInternal("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 120));
  RunSeconds(1.0);
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  EXPECT_FALSE(hub->unlockAnimationRunning);
  EXPECT_FALSE(hub->emotesLockPad->activeSelf());
}

}  // namespace

namespace {

TEST_F(LobbyPopupsJourneyTest, AnUnlockAnimationOfNoLengthEndsAtOnce) {
  EnterLobby();
  PlayerData::Instance()->userData.SetLevel(3);
  // The hub's page is not active before it shows: reached through the interface root.
  ASSERT_TRUE(UIRoot::Instance()->HubPage);
  UIHubPage* hub = UIRoot::Instance()->HubPage->GetComponent<UIHubPage>();
  ASSERT_NE(hub, nullptr);
  hub->emoteUnlockAnimTime = 0.0f;
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 120));
  ASSERT_TRUE(RunUntil([&] { return !hub->unlockAnimationRunning; }, 5));
  EXPECT_FALSE(hub->emotesLockPad->activeSelf());
  EXPECT_TRUE(hub->tfEmotesButtonLabel->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(LobbyPopupsJourneyTest, TheTiersPageShowsItsOwnUserPanelAndDropsItOnLeaving) {
  EnterLobby();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kMainPage)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("BtFreeKicks")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }, 120));
  RunSeconds(0.5);
  engine::GameObject* tiers = UIRoot::Instance()->TiersPage.get();
  ASSERT_NE(tiers, nullptr);
  const UIUserPanel* panel = tiers->GetComponentInChildren<UIUserPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->tfStarsValue->text(), "4");
  EXPECT_TRUE(panel->ProfileButton->interactable());

  // The special-stadium button reports each new state of its toggle.
  UIStadiumButton* stadium = tiers->GetComponent<UITiersPage>()->stadiumButton.get();
  ASSERT_NE(stadium, nullptr);
  ASSERT_NE(stadium->toggle.get(), nullptr);
  const bool was = stadium->toggle->isOn();
  {
    freekick::testing::PostedAnalyticsEventsInScope analytics;
    stadium->Signal_OnButtonPressed();
    stadium->Signal_OnButtonPressed();
    const std::string first = was ? "false" : "true", second = was ? "true" : "false";
    EXPECT_EQ(analytics.posted.OfType("special_stadium_toggle"),
              (std::vector<std::string>{"{\"enabled\":" + first + "}", "{\"enabled\":" + second + "}"}));
  }

  // Leaving as its own buttons do.
  tiers->GetComponent<UITiersPage>()->GoToPageInternal("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 120));
  RunSeconds(0.5);
  EXPECT_EQ(tiers->GetComponentInChildren<UIUserPanel>(true), nullptr);
}

}  // namespace
