/*
 * Takes a ReroraPom through the life of a promotion: definition, activation by an offer, progress
 * in the inventory, arrival of the prize, and its end. A test defines a promotion with Define,
 * fills player->productsOwned with Own where items matter, and then calls the component's handlers
 * directly. Results are read from the getters and from the dispatcher's queue of event names. The
 * session counter is stored in PlayerPrefs, so it outlives the component that Restart destroys and
 * rises by one with every fresh component.
 */
#include "promotions/ReroraPom.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/prizes.pb.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace rerora_pom_test {

using Dispatch = Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::ActionConfig;
using Quillon::PromoSystem::OfferConfig;

// The same ids stand in the promotion, the inventory and the prize answers, and the tests depend
// on them matching across all three.
constexpr int32_t kReward = 2500;
constexpr int32_t kShirt = 120;
constexpr int32_t kShorts = 121;

// One entry of a prize answer. OnPrizesReceived takes a list of these, so a prize delivered twice
// is written as two entries with the same id.
protocol::item_won Won(int32_t id) {
  protocol::item_won won;
  won.set_items_id(id);
  won.set_quantity(1);
  return won;
}

class ReroraPomTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The limit of 1 decides the counter tests: a claimed promotion is kept at a count of 1 and
    // killed at 2. The settings are parsed before the component is created.
    Load(R"({"generalList": [{"pomPromosEnabled": "true", "pomPromoMaxSessionsWithClaimedPrize": 1}]})");
    manager->ParseGeneralList();
    player = CreateWith<PlayerData>("player");
    pom = CreateWith<ReroraPom>("pom");
    Step(0.0);
    // The queue is static and shared between tests, so it is emptied last and holds only what the
    // test body publishes.
    Dispatch::CleanUp();
  }

  // "pom_kit": a shirt once and shorts twice, for the reward product.
  static std::shared_ptr<Vel_Pom::PomPromotion> Kit(bool withItems = true) {
    auto promo = std::make_shared<Vel_Pom::PomPromotion>("pom_kit", kReward, "pom", 3, "RewardPickerPage", "pom_table");
    // Without items there is nothing to collect, and the promotion is eligible for its prize as
    // soon as it is active.
    if (withItems) {
      // The last argument is an action id. On activation it is matched with the ActionId of the
      // offer's actions, and the Parameter of the match becomes the item's product id.
      promo->AddItem(kShirt, 1, 1.5f, std::string("buy_shirt"));
      promo->AddItem(kShorts, 2, 0.0f, std::string("buy_shorts"));
    }
    return promo;
  }

  static OfferConfig Offer(const std::string& id = "pom_kit") {
    OfferConfig config;
    config.name = "PomKitOffer";
    // This must equal the promoId of a defined promotion, or the activation is ignored.
    config.offerId = id;
    // Only the shirt gets an action, which leaves the shorts as the example of an item without a
    // product id.
    ActionConfig shirt;
    shirt.ActionId = "buy_shirt";
    shirt.Parameter = "pom_shirt_pack";
    config.actionConfigs.push_back(shirt);
    return config;
  }

  // The definitions are keyed by promoId, the same text an offer carries as its offerId.
  void Define(std::shared_ptr<Vel_Pom::PomPromotion> promo) { pom->Setup({{promo->promoId, promo}}); }
  // Sets the owned quantity and replaces an earlier entry for the id; it does not add to it.
  void Own(int32_t id, int32_t quantity) { player->productsOwned[id] = {id, quantity, false, false}; }

  // The application starts again: a fresh component counts one more start.
  void Restart() {
    // The definitions are copied out first, because the component that holds them is destroyed on
    // the next line. The shared pointers in the copy keep the promotions alive.
    Vel_Pom::PomPromotions kept = pom->PomPromos();
    engine::DestroyImmediate(pom->gameObject());
    pom = CreateWith<ReroraPom>("pom");
    pom->Setup(kept);
    // Names published before the restart are dropped, so later checks see only those of the new
    // session.
    Dispatch::CleanUp();
  }

  PlayerData* player = nullptr;
  // Restart points this at a new component, so a test must not keep its own copy of the pointer
  // across one.
  ReroraPom* pom = nullptr;
};

TEST_F(ReroraPomTest, ActivationTakesTheOffersActionsAndSuppressesOtherPromotions) {
  Define(Kit());
  pom->OnPomActivated(Offer());
  ASSERT_TRUE(pom->ExistsActivePromo());
  // Counts kinds of item, not units: the shorts are needed twice but add one.
  EXPECT_EQ(pom->GetNumAvailablePromoItems(), 2);
  EXPECT_EQ(pom->ProductId(0), "pom_shirt_pack");
  EXPECT_EQ(pom->ProductId(1), "") << "the offer has no action buy_shorts";
  // An index past either end of the list gives null, so callers can probe without checking the
  // count first.
  EXPECT_EQ(pom->GetPromoItem(2), nullptr);
  EXPECT_EQ(pom->GetPromoItem(-1), nullptr);
  EXPECT_EQ(Dispatch::QueuedEvents(), (std::vector<std::string>{"KILL_ALL_TIER_PROMOS", "POM_PROMO_ACTIVATION_EVENT"}));
}

TEST_F(ReroraPomTest, AnUndefinedOfferOrTheFeatureOffChangesNothing) {
  Define(Kit());
  pom->OnPomActivated(Offer("another_promo"));
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_TRUE(Dispatch::QueuedEvents().empty());

  // The component already exists here and still follows the newly parsed value, so the switch is
  // not fixed at creation.
  Load(R"({"generalList": [{"pomPromosEnabled": "false"}]})");
  manager->ParseGeneralList();
  EXPECT_FALSE(pom->IsPomEnabled());
  pom->OnPomActivated(Offer());
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_TRUE(Dispatch::QueuedEvents().empty());
}

TEST_F(ReroraPomTest, AnABTestSwitchesTheFeatureForItsGroupOnly) {
  // A setting can also be an object with a test name, a default and a value per group. Without a
  // group the default "false" applies; in group b of pom_switch the value is "true".
  Load(R"({"generalList": [{"pomPromosEnabled": {"name": "pom_switch", "default": "false", "b": "true"}}]})");
  manager->ParseGeneralList();
  Define(Kit());
  EXPECT_FALSE(pom->IsPomEnabled()) << "the control group has the feature off";
  pom->OnPomActivated(Offer());
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_TRUE(Dispatch::QueuedEvents().empty());

  // Only the group changes between the two activations. The same definitions and the same offer
  // now succeed.
  Groups({{"pom_switch", "b"}});
  EXPECT_TRUE(pom->IsPomEnabled());
  pom->OnPomActivated(Offer());
  EXPECT_TRUE(pom->ExistsActivePromo());
}

TEST_F(ReroraPomTest, EligibilityFollowsTheInventory) {
  struct Case {
    const char* what;
    bool withItems;
    int32_t shirts, shorts;
    bool reward;
    int32_t ownCards;
    bool eligible;
  };
  // ownCards counts the items that are complete, not the units owned: one shirt and one of two
  // shorts give 1. The prize needs every item complete and the reward not yet owned, so the last
  // row has 2 cards and is still not eligible.
  const std::vector<Case> cases = {
      {"no items: eligible at once", false, 0, 0, false, 0, true},
      {"nothing owned", true, 0, 0, false, 0, false},
      {"one short of the shorts", true, 1, 1, false, 1, false},
      {"every item complete", true, 1, 2, false, 2, true},
      {"complete and already claimed", true, 1, 2, true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one player, so what the previous case owned has to go first.
    player->productsOwned.clear();
    if (c.shirts > 0) Own(kShirt, c.shirts);
    if (c.shorts > 0) Own(kShorts, c.shorts);
    if (c.reward) Own(kReward, 1);
    Define(Kit(c.withItems));
    // Each round after the first activates over the promotion the round before left active, with
    // no deactivation in between.
    pom->OnPomActivated(Offer());
    ASSERT_TRUE(pom->ExistsActivePromo());
    EXPECT_EQ(ReroraPom::OwnCards(*pom->activePromo()), c.ownCards);
    EXPECT_EQ(pom->IsElegibleForFinalPrize(), c.eligible);
    EXPECT_EQ(pom->HasBeenUnlocked(), c.reward);
  }
}

TEST_F(ReroraPomTest, AnItemThatRequiresNothingIsCompleteWithNoneOwned) {
  auto promo = Kit(false);
  // Zero units are required and none are owned; 0 of 0 counts as complete, even though the test
  // gives the player no entry for the shirt.
  promo->AddItem(kShirt, 0, 0.0f, std::string("buy_shirt"));
  Define(promo);
  pom->OnPomActivated(Offer());
  EXPECT_TRUE(ReroraPom::OwnsAllRequired(*pom->GetPromoItem(0)));
  EXPECT_TRUE(pom->IsElegibleForFinalPrize());
}

TEST_F(ReroraPomTest, ThePrizeCountsAsRedeemedOnlyWhenItArrivesAndIsOwned) {
  std::vector<std::string> redeemed;
  // The hooks belong to the class and not to one component, so this one still reports after
  // Restart has replaced pom.
  ReroraPom::hooks().rewardRedeemed = [&redeemed](const std::string& id) { redeemed.push_back(id); };
  Own(kShirt, 1);
  Own(kShorts, 2);
  Define(Kit());
  pom->OnPomActivated(Offer());
  pom->OnPrizesReceived({Won(kReward)});  // in the answer, not yet in the inventory
  EXPECT_TRUE(redeemed.empty());

  Own(kReward, 1);
  // The counter was 1 after SetUp, went to 0 with the unclaimed activation above, and is 1 again
  // after this restart, which is within the limit.
  Restart();
  pom->OnPomActivated(Offer());  // claimed, one start since: kept, and the counter with it
  ASSERT_TRUE(pom->ExistsActivePromo());
  pom->OnPrizesReceived({Won(kShirt)});  // owned, but this answer did not bring it
  pom->OnPrizesReceived({});
  EXPECT_TRUE(redeemed.empty());
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 1);
  // The reward is listed twice but reported once, and the redemption sets the counter back to 0.
  pom->OnPrizesReceived({Won(kShirt), Won(kReward), Won(kReward)});
  EXPECT_EQ(redeemed, (std::vector<std::string>{"pom_kit"}));
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 0);
  ReroraPom::hooks() = {};
}

TEST_F(ReroraPomTest, AClaimedPromotionLastsOneFurtherStartThenIsKilled) {
  Own(kShirt, 1);
  Own(kShorts, 2);
  Own(kReward, 1);  // claimed in this session: the redemption set the counter to 0
  Define(Kit());
  pom->ResetSessionsCounterWithClaimedPrize();

  Restart();
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 1);
  pom->OnPomActivated(Offer());
  EXPECT_TRUE(pom->ExistsActivePromo());

  Restart();
  // Read straight from the stored preference, to show that the count of 2 is saved and not only
  // held by the component.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Vel_Pom::PomPersistence::pprefsKey_sessionsCounterWithClaimedPrize), 2);
  pom->OnPomActivated(Offer());
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 0);
  // The offer is refused because 2 exceeds the limit of 1. The suppression names are absent since
  // nothing became active, and those of the first activation were dropped by Restart.
  EXPECT_EQ(Dispatch::QueuedEvents(), (std::vector<std::string>{"pom_kit_KILL_EVENT"}));
}

TEST_F(ReroraPomTest, AnUnclaimedActivationRestartsTheCounter) {
  Define(Kit());
  Restart();
  Restart();
  // One start from SetUp and two restarts make 3. That is over the limit, but the limit applies
  // only once the reward is owned, so the activation succeeds and clears the count.
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 3);
  pom->OnPomActivated(Offer());
  EXPECT_TRUE(pom->ExistsActivePromo());
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 0);
}

TEST_F(ReroraPomTest, OnlyItsOwnOfferEndsTheActivePromotion) {
  int32_t ended = 0;
  Define(Kit());
  pom->OnPomActivated(Offer());
  pom->OnPomDeactivated.Subscribe([&ended] { ++ended; });
  pom->OnPromoDeactivated("pom_other");
  // Ids are compared exactly, so a difference in case alone is another promotion.
  pom->OnPromoDeactivated("POM_KIT");
  EXPECT_TRUE(pom->ExistsActivePromo());
  pom->OnPromoDeactivated("pom_kit");
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_EQ(pom->ProductId(0), "");
  // The two foreign ids above did not notify the subscriber; only the matching one did.
  EXPECT_EQ(ended, 1);
}

TEST_F(ReroraPomTest, AUserChangeForgetsThePromotionButKeepsTheDefinitions) {
  Define(Kit());
  pom->OnPomActivated(Offer());
  pom->OnPomPanelSeen();
  pom->OnPromoSystemReset();
  EXPECT_FALSE(pom->ExistsActivePromo());
  EXPECT_FALSE(pom->PomPanelAlreadySeen);
  EXPECT_EQ(pom->NumSessionsCounterWithClaimedPrize(), 0);
  // Reset drops the active promotion and the panel flag, while the definitions given to Setup
  // stay.
  EXPECT_EQ(pom->PomPromos().size(), 1u);
  EXPECT_FALSE(pom->ShouldShowExtraBadgeForPendingRequest());
}

}  // namespace rerora_pom_test
