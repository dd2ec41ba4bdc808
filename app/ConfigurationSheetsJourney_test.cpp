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
#include "promotions/ReroraLobbyButton.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "rewards/OddsInfoData.h"
#include "services/ReroraConsents.h"
#include "services/ReroraNewsfeed.h"
#include "services/ReroraRuledActions.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIManager.h"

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
  EXPECT_EQ(ReroraLobbyButton::Get()->ExtraData().count("starter_pack"), 1u);
  ASSERT_NE(ReroraRuledActions::Get(), nullptr);
  EXPECT_EQ(ReroraRuledActions::Get()->RuleDefinitions().size(), 1u);
  ASSERT_NE(ReroraConsents::Get(), nullptr);
  EXPECT_TRUE(ReroraConsents::Get()->idfaParameters.Dictionary().has_value());
  EXPECT_FALSE(ReroraAdjust::Instance().EventTokens().empty());
  EXPECT_TRUE(ReroraNewsfeed::Instance().Configuration().has_value());
  EXPECT_FALSE(OddsInfoData::InfoConfigs().empty());
  EXPECT_EQ(SpecialEventsManager::SpecialEvents().size(), 1u);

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
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "bags");
  EXPECT_TRUE(UIShopScrollerPage::shopOpenedFromFooter);
  ASSERT_NE(UIManager::Instance(), nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("ShopScrollerPage"));
}

TEST_F(ConfigurationSheetsJourneyTest, TheirStepsAreReadAndTheirReceiversListedAsStandIns) {
  const UnwiredList waiting = CompositionRoot::Waiting();
  for (const char* step : {"ParsePom", "ParseDailyDealsData", "ParseOddsInfo", "ParseSpecialEvents", "ParsePromoData",
                           "ParseRuledActions", "ParseSocialList", "ParseInterstitialsList", "ParseVideoAds",
                           "ParseConsentsParams", "ParseCredits", "ParseAdjustEvents"})
    EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Step, step)) << step;
  for (const char* receiver : {"ReroraPom", "ReroraPromoManager", "ReroraLobbyButton", "ReroraRuledActions",
                               "ReroraConsents", "ReroraAdjust", "SpecialEventsManager::Initialize"})
    EXPECT_TRUE(waiting.Contains(UnwiredList::Kind::StandIn, receiver)) << receiver;
  EXPECT_TRUE(waiting.Contains(UnwiredList::Kind::Hook, "WhatsNewData::Hooks::openUrl"));
  EXPECT_FALSE(waiting.Contains(UnwiredList::Kind::Hook, "WhatsNewData::Hooks::openShop"));
}

}  // namespace
