// What an offer's buttons do: redirections, cross-promotion links and purchases
// whose end settles the waiting action, even when the purchase is refused at once.

#include "promotions/ReroraActionDelegate.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/CrossPromoData.h"
#include "economy/UIShopScrollerPage.h"
#include "platform/UrlOpener.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/ActionManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace action_delegate_test {

using Quillon::PromoSystem::ActionConfig;
using Quillon::PromoSystem::ActionManager;
using Quillon::PromoSystem::ActionResult;
using Quillon::PromoSystem::Offer;
using Quillon::PromoSystem::OfferConfig;

// Starts each test with a known shop area, an empty record of opened addresses and an offer
// configuration whose id the cross-promotion test registers.
class ActionDelegateTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    platform::UrlOpener::Reset();
    // A non-empty start value lets a test tell an area left alone from one that was overwritten or
    // cleared.
    UIShopScrollerPage::areaToBeShownAtStartup = "bags";
    UIShopScrollerPage::areaToBeShownAtStartupExtraData.clear();
    config_.name = "CrossOffer";
    config_.offerId = "cross_pack";
  }
  void TearDown() override {
    // The opener's record and the shop area are static, so they are reset here as well, or they
    // would reach the next test.
    platform::UrlOpener::Reset();
    UIShopScrollerPage::areaToBeShownAtStartup.clear();
    EngineFixture::TearDown();
  }

  OfferConfig config_;
  ReroraActionDelegate delegate_;
};

// Covers the optional area argument both ways, then one target for each kind of refusal: empty
// text, another page, a missing argument, an empty argument and an unknown command.
TEST_F(ActionDelegateTest, RedirectionsOpenTheShopAtTheirAreaAndRefuseTheRest) {
  EXPECT_EQ(delegate_.RedirectToTarget("RedirectToPage|shop", nullptr), ActionResult::Success);
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "bags");  // left as it was
  EXPECT_EQ(delegate_.RedirectToTarget("RedirectToPage|shop|cash", nullptr), ActionResult::Success);
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartup, "cash");
  EXPECT_EQ(UIShopScrollerPage::areaToBeShownAtStartupExtraData, "");
  // With a real offer, the two display targets are refused for their missing display type and not
  // for a null offer.
  Offer offer(&config_);
  for (const char* refused : {"", "RedirectToPage|lobby", "ShowOfferForDisplay", "ShowOfferForDisplay|", "Teleport|shop"})
    EXPECT_EQ(delegate_.RedirectToTarget(refused, &offer), ActionResult::Fail) << refused;
}

TEST_F(ActionDelegateTest, ACrossPromotionLinkCarriesTheTokenButTheLogNeverDoes) {
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  auto* promotions = CreateWith<ReroraPromoManager>("promotions");
  std::map<std::string, CrossPromoData::Info> entries;
  // The key equals the fixture's offer id, which is what RedirectToTarget looks up.
  entries.emplace("cross_pack", CrossPromoData::Info(std::nullopt, std::string("com.other.game"), 9000, true, false,
                                                     std::string("?ref="), std::nullopt));
  promotions->crossPromoData.Setup(std::move(entries));
  promotions->SetTokensForCrossPromotion({{"cross_pack", "s3cr3t"}});
  Offer offer(&config_);
  EXPECT_EQ(delegate_.RedirectToTarget("OpenCrossPromoUrl|https://other.example/get", &offer), ActionResult::Success);
  // The opened address is the target's own, then the link tag, then the token, in that order.
  EXPECT_EQ(platform::UrlOpener::Opened(), std::vector<std::string>{"https://other.example/get?ref=s3cr3t"});
  // The opened link is reported once, from the lobby.
  ASSERT_EQ(analytics.posted.OfType("cross_promo").size(), 1u);
  // No shop popup is in front in this test, so IsCurrentPageShop answers false and the event names
  // the main page.
  EXPECT_NE(analytics.posted.OfType("cross_promo")[0].find("MainPage"), std::string::npos);
  // A plain address of a campaign opens only over https or a store scheme.
  EXPECT_EQ(delegate_.OpenURL("http://other.example/?t=s3cr3t"), ActionResult::Fail);
  // Runs after both the opened link and the refused address, each of which carried the token, so
  // the log of both paths is checked.
  for (const auto& entry : log().entries()) EXPECT_EQ(entry.message.find("s3cr3t"), std::string::npos) << entry.message;

  // This offer's id is not among the entries set up above, so the redirect stops before the event
  // is sent and the count stays at one.
  OfferConfig other;
  other.name = "Other";
  other.offerId = "not_cross";
  Offer plain(&other);
  EXPECT_EQ(delegate_.RedirectToTarget("OpenCrossPromoUrl|https://other.example/get", &plain), ActionResult::Fail);
  EXPECT_EQ(analytics.posted.OfType("cross_promo").size(), 1u) << "a refused link is not reported";
}

// Goes through the action manager instead of calling Purchase directly, because the list of
// waiting actions is what has to end up empty.
TEST_F(ActionDelegateTest, APurchaseRefusedAtOnceStillSettlesItsWaitingAction) {
  CreateWith<ReroraPromoManager>("promotions");  // the engine with the game's delegates
  // The list is static: an action left by an earlier test would make the final check fail for the
  // wrong reason.
  ActionManager::ClearWaitingActions();
  OfferConfig config;
  config.name = "StarterOffer";
  config.offerId = "starter_pack";
  ActionConfig buy;
  buy.ActionId = "buy";
  buy.MethodName = "Purchase";
  // No configuration knows this product here, so Purchase takes the store branch, finds no store
  // and settles the action as failed.
  buy.Parameter = "starter_pack_product";
  buy.OfferName = "StarterOffer";
  config.actionConfigs.push_back(buy);
  Offer offer(&config);
  // No store and no game controller: nothing will answer later.
  ActionManager::ExecuteAction(buy, offer, nullptr);
  // Purchase still returns Delayed after settling, so this also shows that the late return does
  // not leave the action on the list.
  EXPECT_TRUE(ActionManager::WaitingActions().empty());
}

}  // namespace action_delegate_test
