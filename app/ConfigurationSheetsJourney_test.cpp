// The promotion, event, social, advert and consent sheets in the shipped
// client: read at start-up and handed to the receivers its scenes hold.

#include <gtest/gtest.h>

#include "analytics/ReroraAdjust.h"
#include "app/CompositionRoot.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/WhatsNewData.h"
#include "economy/UIShopScrollerPage.h"
#include "events/SpecialEventsManager.h"
#include "customization/panels/UIBallsPanel.h"
#include "lobby/UIHubPage.h"
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "config/records/OddsInfoData.h"
#include "services/ReroraConsents.h"
#include "services/ReroraNewsfeed.h"
#include "services/ReroraRuledActions.h"
#include "controller/GameManager.h"
#include "platform/UrlOpener.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"
#include "lobby/WhatsNewPopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/UIRoot.h"

namespace {

using freekick::app::CompositionRoot;
using freekick::app::UnwiredList;
using freekick::testing::ClientFixture;

class ConfigurationSheetsJourneyTest : public ClientFixture {};

TEST_F(ConfigurationSheetsJourneyTest, PackagedSheetsReachTheReceiversOfTheShippedScenes) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  ConfigurationManager* config = ConfigurationManager::Instance();
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(config->abTestedDataReady);

  ASSERT_NE(ReroraPom::Get(), nullptr);
  EXPECT_EQ(ReroraPom::Get()->PomPromos().count("pom_goalkeeper"), 1u);
  ASSERT_NE(ReroraPromoManager::Get(), nullptr);
  EXPECT_EQ(ReroraPromoManager::Get()->promoExtraData.Data().count("starter_pack"), 1u);
  ASSERT_NE(ReroraLobbyButton::Get(), nullptr);
  EXPECT_EQ(ReroraLobbyButton::Get()->ExtraData().count("partner_app"), 1u);
  ASSERT_NE(ReroraRuledActions::Get(), nullptr);
  EXPECT_EQ(ReroraRuledActions::Get()->RuleDefinitions().size(), 1u);
  ASSERT_NE(ReroraConsents::Get(), nullptr);
  EXPECT_TRUE(ReroraConsents::Get()->idfaParameters.Dictionary().has_value());
  EXPECT_FALSE(ReroraAdjust::Instance().EventTokens().empty());
  EXPECT_TRUE(ReroraNewsfeed::Configuration().has_value());
  EXPECT_FALSE(OddsInfoData::InfoConfigs().empty());
  ASSERT_NE(SpecialEventsManager::Instance(), nullptr);
  EXPECT_EQ(SpecialEventsManager::Instance()->GetAllEvents().size(), 4u);

  // The A/B groups answer for promotion packs from the configuration.
  EXPECT_TRUE(ReroraABTests::Instance()->IsPromoActive("starter_pack"));
  EXPECT_EQ(ReroraABTests::Instance()->GetPromoDuration("starter_pack"), 86400);
  EXPECT_FALSE(ReroraABTests::Instance()->IsPromoActive("from_the_server"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(ConfigurationSheetsJourneyTest, WhatsNewShopActionOpensTheSectionNamedInAnotherLetterCase) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  WhatsNew::WhatsNewConfigRulesData rules;
  rules.actionContinue = WhatsNew::WhatsNewData::ActionContinue::OpenShop;
  rules.extraDataButton = "BAGS";
  auto action = WhatsNew::WhatsNewData::GetButtonActionByRules(rules);
  ASSERT_TRUE(action);
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  action();
  RunSeconds(0.1);
  // The shop opened on that section (the start area serves one opening).
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Bags"), 1u);
  EXPECT_TRUE(UIShopScrollerPage::shopOpenedFromFooter);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("ShopScrollerPage"));
}

// A player past the tutorial whom the session puts into the test group the
// packaged rule names (from no group before): the main page
// shows the notice once, and its continue opens the shop on the section the
// rule names in another letter case.
TEST_F(ConfigurationSheetsJourneyTest, WhatsNewShowsOnceOnTheMainPageAndContinueOpensTheShopSection) {
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  auto* data = session.mutable_session_state_data();
  data->set_user_id("u-whatsnew");
  data->set_authentication_token("whatsnew-guest-token");
  protocol::abtest_registration* group = data->add_user_abtests();
  group->set_test_id("whatsnew_shop");
  group->set_test_group("b");
  peer_->SetSessionState(session);
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
  });
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_TRUE(RunUntil([] { return GameManager::WhatsNewPopupShown; }, 600));
  RunSeconds(0.5);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("WhatsNewPopup")) << driver.lastError();
  EXPECT_EQ(driver.TextOf("Body/Title"), "What's new");
  EXPECT_EQ(driver.TextOf("Body/Description"), "New bags are in the shop.");
  EXPECT_FALSE(PageDriver::IsShown(driver.Find("Body/Update"))) << "an update version of 0 hides the line";
  EXPECT_EQ(driver.TextOf("ContinueButton/Label"), "See the bags");
  // The rule's header, made from the popup's own list of header templates.
  auto* dynamicPopups = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamicPopups, nullptr);
  WhatsNewPopup* popup = dynamicPopups->GetElement<WhatsNewPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->header);
  ASSERT_EQ(popup->header->transform()->childCount(), 1);
  engine::GameObject* headerElement = popup->header->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(headerElement->name().rfind("WhatsNewHeaderBags", 0), 0u) << headerElement->name();
  EXPECT_TRUE(PageDriver::IsShown(headerElement));
  UIShopScrollerPage::areaToBeShownAtStartup.clear();
  ASSERT_TRUE(driver.Tap("ContinueButton")) << driver.lastError();
  driver.ClearPage();

  ASSERT_TRUE(RunUntil([] { return UIManager::Instance()->IsPopupInStack("ShopScrollerPage"); }, 300));
  RunSeconds(0.1);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Bags"), 1u);
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  EXPECT_FALSE(dynamic->IsElementActive<WhatsNewPopup>());
  // The header goes with the exit.
  EXPECT_EQ(popup->header->transform()->childCount(), 0);

  // Back on the main page, the notice does not come again in this run.
  UIManager::Instance()->PopPopup();
  RunSeconds(3.0);
  EXPECT_FALSE(dynamic->IsElementActive<WhatsNewPopup>());
}

// Addresses come from downloaded data: only plain web addresses reach the
// opener, which on the desktop records them and starts nothing.
TEST_F(ConfigurationSheetsJourneyTest, WhatsNewAddressesReachTheOpenerOnlyWhenTheyAreWebAddresses) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([&] { return SessionOpen(); }));
  platform::UrlOpener::Reset();
  using WhatsNew::WhatsNewData;
  struct Case {
    WhatsNewData::ActionContinue action;
    std::string address;
    bool hasAction;
  };
  const Case cases[] = {
      {WhatsNewData::ActionContinue::OpenUrl, "https://news.freekick.invalid/season", true},
      {WhatsNewData::ActionContinue::OpenUrl, "javascript:alert(1)", false},
      {WhatsNewData::ActionContinue::OpenUrl, "file:///etc/passwd", false},
      {WhatsNewData::ActionContinue::OpenUrl, "", false},
      {WhatsNewData::ActionContinue::OpenStorePage, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    WhatsNew::WhatsNewConfigRulesData rules;
    rules.actionContinue = c.action;
    rules.extraDataButton = c.address;
    auto action = WhatsNewData::GetButtonActionByRules(rules);
    EXPECT_EQ(static_cast<bool>(action), c.hasAction);
    if (action) action();
  }
  EXPECT_EQ(platform::UrlOpener::Opened(),
            (std::vector<std::string>{"https://news.freekick.invalid/season", ConfigurationManager::Instance()->storePageUrl}));
}

// A player past the tutorial on the main page: the continue actions that
// name the main page's entries open what its own buttons open; one whose page
// is not in this build does nothing.
TEST_F(ConfigurationSheetsJourneyTest, WhatsNewPageActionsOpenWhatTheMainPagesEntriesOpen) {
  protocol::req session;
  session.set_type(protocol::req::SessionState);
  auto* data = session.mutable_session_state_data();
  data->set_user_id("u-whatsnew-pages");
  data->set_authentication_token("whatsnew-pages-token");
  peer_->SetSessionState(session);
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
  });
  using A = WhatsNew::WhatsNewData::ActionContinue;
  const auto run = [](A what) {
    WhatsNew::WhatsNewConfigRulesData rules;
    rules.actionContinue = what;
    auto action = WhatsNew::WhatsNewData::GetButtonActionByRules(rules);
    ASSERT_TRUE(action);
    action();
  };
  const auto enterLobby = [this](bool restart) {
    ASSERT_TRUE(restart ? RestartClient() : StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    RunSeconds(1.5);
    UIRoot::RemoveAcquisitionFeedback();
    RunSeconds(1.0);
    ASSERT_EQ(UIManager::ActivePageName(), "MainPage");
  };

  enterLobby(false);
  run(A::OpenSpinAndWin);
  ASSERT_TRUE(UIRoot::Instance()->wheelPanel);
  EXPECT_TRUE(UIRoot::Instance()->wheelPanel->activeSelf());
  UIRoot::RemoveWheelPanel();
  RunSeconds(0.5);

  // The hub's sections open the hub straight on them.
  run(A::OpenTrails);
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));
  EXPECT_EQ(UIHubPage::panelToShow, "balls");
  ASSERT_TRUE(UIRoot::Instance()->HubPage);
  // The balls panel takes the hub's request: it opens on trails and the request is gone.
  ASSERT_TRUE(RunUntil([] { return UIRoot::Instance()->ballsPanel->activeInHierarchy(); }, 300));
  EXPECT_EQ(UIRoot::Instance()->ballsPanel->GetComponent<UIBallsPanel>()->activeTab, UIBallsPanel::TabsType::Trails);
  EXPECT_FALSE(UIRoot::Instance()->HubPage->GetComponent<UIHubPage>()->forceBallPanelTab.has_value());

  enterLobby(true);
  run(A::OpenCustomize);
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }, 300));

  enterLobby(true);
  run(A::OpenCareer);
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 300));
}

TEST_F(ConfigurationSheetsJourneyTest, TheirStepsAreReadAndTheirReceiversListedAsStandIns) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  for (const char* step : {"ParsePom", "ParseDailyDealsData", "ParseOddsInfo", "ParseSpecialEvents", "ParsePromoData",
                           "ParseRuledActions", "ParseSocialList", "ParseInterstitialsList", "ParseVideoAds",
                           "ParseConsentsParams", "ParseCredits", "ParseAdjustEvents"})
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Step, step)) << step;
  // Completed: the POM promotions keep their offers themselves; the promotion manager runs the
  // engine; the rules run, attribution reports and the consent flow has its tracking-permission popups;
  // the lobby button elects its promotion.
  for (const char* done : {"ReroraPom", "ReroraPromoManager", "ReroraRuledActions", "ReroraAdjust", "ReroraConsents",
                           "ReroraLobbyButton"})
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::StandIn, done)) << done;
  // Every continue action has its page, the leaderboard's included.
  for (const char* bound : {"WhatsNewData::Hooks::openShop", "WhatsNewData::Hooks::openUrl",
                            "WhatsNewData::Hooks::openStorePage", "WhatsNewData::Hooks::openPage"})
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, bound)) << bound;
}

}  // namespace
