/*
 * Checks the manager's purchase listeners, session hand-over, event queue, clock, offer queries
 * and cross-promotion rewards. Each test creates its own manager through the engine fixture, then
 * calls it directly and reads the outcome from the manager, the engine instance or the event
 * dispatcher. Callers are stood in for by lambdas and a small recording listener, which write what
 * they are told into local lists, so order can be compared as well as content.
 */
#include "promotions/ReroraPromoManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraDeliveryDelegate.h"
#include "promotions/ReroraPom.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "promotions/engine/PromoSystem.h"
#include "testing/EngineFixture.h"

namespace promo_manager_test {

// Records its turn; the first one told leaves the list, as a closing screen does.
class Turn : public PromoPurchaseListener {
 public:
  // The log is held by reference and shared between listeners, so it must outlive them. A null
  // `leaveFrom` makes a listener that stays subscribed.
  Turn(std::vector<std::string>& log, std::string name, ReroraPromoManager* leaveFrom = nullptr)
      : log_(log), name_(std::move(name)), leaveFrom_(leaveFrom) {}
  void OnPurchaseComplete() override {
    log_.push_back(name_);
    // Changes the manager's list from inside its own notification loop, which is the case the
    // manager's copy of the list is there for.
    if (leaveFrom_ != nullptr) leaveFrom_->UnsubscribeToPromoPurchase(this);
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  ReroraPromoManager* leaveFrom_;
};

class ReroraPromoManagerTest : public EngineFixture {};

TEST_F(ReroraPromoManagerTest, PurchaseListenersAreToldInOrderAndMayLeaveWhileTold) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  std::vector<std::string> log;
  Turn leaving(log, "limit text", manager);
  Turn staying(log, "shop");
  manager->SubscribeToPromoPurchase(&leaving);
  manager->SubscribeToPromoPurchase(&staying);
  manager->OnPurchaseComplete("welcome_starter_pack", false);  // no engine yet: the listeners are still told
  manager->OnPurchaseComplete("welcome_starter_pack", true);
  // The first purchase tells both, and "limit text" leaves during it; the second finds only
  // "shop". The listener after the leaving one is not skipped.
  EXPECT_EQ(log, (std::vector<std::string>{"limit text", "shop", "shop"}));
}

using Quillon::PromoSystem::OfferConfig;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;
using Quillon::PromoSystem::PromoSystem;

// The three cases cover the combinations that ResetPromotionsAndBadgesState tells apart. The
// engine must be new in each of them, while the POM is reset for a second user alone.
TEST_F(ReroraPromoManagerTest, EachSessionRebuildsTheEngineAndResetsByWhoSignedIn) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  ReroraPom* pom = CreateWith<ReroraPom>("pom");
  std::vector<bool> resets;
  manager->OnPromoSystemReset.Subscribe([&resets](bool anotherUser) { resets.push_back(anotherUser); });
  struct Case {
    const char* what;
    bool userChanged;
    bool firstLogin;
    bool pomReset;
  };
  const Case cases[] = {
      {"the run's first session", true, true, false},
      {"a reconnection of the same user", false, false, false},
      {"a second user in the run", true, false, true},
  };
  for (const Case& c : cases) {
    // Set before each session so that a reset shows as the flag turning false; without it, a case
    // could pass on what the previous one left behind.
    pom->PomPanelAlreadySeen = true;
    resets.clear();
    // Comparing addresses is sound here: CreatePromoSystem builds the new objects while the old
    // ones are still held, so an old address cannot be reused.
    const PromoManager* before = PromoManager::Instance();
    const ReroraDeliveryDelegate* deliveryBefore = ReroraPromoManager::DeliveryDelegate();
    manager->OnSessionState(c.userChanged, c.firstLogin);
    EXPECT_NE(PromoManager::Instance(), before) << c.what;
    EXPECT_NE(ReroraPromoManager::DeliveryDelegate(), deliveryBefore) << c.what;
    EXPECT_EQ(pom->PomPanelAlreadySeen, !c.pomReset) << c.what;
    EXPECT_EQ(resets, std::vector<bool>{c.pomReset}) << c.what;  // the lobby button hears every session
  }
}

TEST_F(ReroraPromoManagerTest, QueuedEventsWaitForTheCampaignsThenGoInOrder) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  manager->OnSessionState(true, true);  // no download manager: the index is counted as done
  PromoManager::Publish("SESSION_STARTED");
  PromoManager::Publish("USER_LOGGED_IN");
  // DeferPublishQueuedEvents gives up a frame before it first looks at the campaigns, so events
  // published in the same frame as the session start are still queued, in the order they were
  // sent.
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), (std::vector<std::string>{"SESSION_STARTED", "USER_LOGGED_IN"}));
  StepFrames(2);
  EXPECT_TRUE(PromoEventDispatcher::QueuedEvents().empty());
}

TEST_F(ReroraPromoManagerTest, ThePromotionClockIsTheLocalWallClockReadAsUtc) {
  // The zone is shared state, so it is saved here and put back at the end for the tests that
  // follow.
  const std::string zone = platform::DateTime::LocalTimeZoneName();
  platform::DateTime::SetLocalTimeZone("Etc/GMT-2");  // two hours ahead of UTC
  const int64_t noonUtc = 1767268800;                 // 2026-01-01 12:00:00 UTC
  // At noon UTC a clock in this zone shows 14:00. Reading 14:00 as if it were UTC gives a value
  // 7200 seconds larger.
  EXPECT_EQ(PromoEventDispatcher::LocalWallClockAsUtc(noonUtc), noonUtc + 2 * 3600);
  platform::DateTime::SetLocalTimeZone(zone);
}

TEST_F(ReroraPromoManagerTest, CommonPromosLeaveOutTimeFrameAndBubbleLessOffersOnly) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  // "starter_pack" is left out of this data on purpose: it shows how an offer without an entry is
  // treated, which is as a common offer that has a bubble.
  std::map<std::string, PromoExtraData::Info> extra;
  extra.emplace("weekend_pack", PromoExtraData::Info(true, true, true, false, true));   // time frame
  extra.emplace("quiet_pack", PromoExtraData::Info(false, true, false, false, true));   // no bubble
  manager->promoExtraData.Setup(std::move(extra));
  EXPECT_TRUE(manager->GetActiveCommonPromos().empty());
  EXPECT_EQ(manager->TotalActiveAndWithBubbleOffers(), 0);

  std::vector<std::shared_ptr<OfferConfig>> configs;
  for (const char* id : {"starter_pack", "weekend_pack", "quiet_pack"}) {
    auto config = std::make_shared<OfferConfig>();
    config->name = std::string(id) + "_offer";
    config->offerId = id;
    config->offerType = Quillon::PromoSystem::OfferType::Information;
    configs.push_back(config);
  }
  PromoManager::Instance()->LoadCampaign(configs);
  PromoManager::Instance()->SetCurrentTimestamp(1767225600, true);
  // An ASSERT, since the comparisons below would say little if some of the three offers were not
  // active.
  ASSERT_EQ(ReroraPromoManager::GetActiveOffersIds().size(), 3u);
  std::vector<std::string> common = ReroraPromoManager::GetActiveOffersIds();
  // "quiet_pack" stays in the expected list although it has no bubble: GetActiveCommonPromos asks
  // the isNoNewDealPromo hook, which this test does not bind, and not PromoHasBubble.
  common.erase(std::remove(common.begin(), common.end(), "weekend_pack"), common.end());
  EXPECT_EQ(manager->GetActiveCommonPromos(), common);  // in the engine's order
  EXPECT_EQ(manager->TotalActiveAndWithBubbleOffers(), 2);  // the time-frame offer keeps its bubble
}

TEST_F(ReroraPromoManagerTest, CrossPromotionRewardsNeedTheProductAndTheOtherApp) {
  ReroraPromoManager* manager = CreateWith<ReroraPromoManager>("promotions");
  std::map<std::string, CrossPromoData::Info> entries;
  // One product for each outcome: 9001 is owned and its app installed, 9002 is not owned, and 9003
  // lacks the app. The entries sit in a map sorted by id, which makes the order of the questions
  // predictable.
  for (int32_t product : {9001, 9002, 9003})
    entries.emplace("cross_" + std::to_string(product),
                    CrossPromoData::Info("reward_" + std::to_string(product), "app." + std::to_string(product), product,
                                         false, false, std::nullopt, std::nullopt));
  manager->crossPromoData.Setup(std::move(entries));
  std::vector<std::string> asked;
  manager->TriggerCrossPromoRewardEventOnConditions(
      [](int32_t product) { return product != 9002; },
      [&asked](const std::string& app) {
        asked.push_back(app);
        return app != "app.9003";
      });
  EXPECT_EQ(asked, (std::vector<std::string>{"app.9001", "app.9002", "app.9003"}));  // every entry is asked
  // The trigger can be read from the queue because no session was started here, so no routine is
  // waiting to publish it.
  EXPECT_EQ(PromoEventDispatcher::QueuedEvents(), std::vector<std::string>{"reward_9001"});
  EXPECT_EQ(manager->GetTokenForCrossPromo("cross_9001"), "");
  manager->SetTokensForCrossPromotion({{"cross_9001", "t1"}});
  EXPECT_EQ(manager->GetTokenForCrossPromo("cross_9001"), "t1");
}

}  // namespace promo_manager_test
