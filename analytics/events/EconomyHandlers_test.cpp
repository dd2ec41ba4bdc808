// The hub's economy handlers, read back as the JSON the client posts.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/builders/BuilderFacts.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace economy_handlers_test {

namespace E = Services::Analytics::Events;

// Runs the real hub inside the engine fixture and collects what it posts. Each entry of Posted is
// the event type, a space and the JSON body, in the order of sending.
class EconomyHandlersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Listening starts before the hub is created, so anything it sent while starting would be seen
    // too.
    posted.Listen();
    // A fixed balance of 75 makes the "wallet_gold" of the video events predictable.
    E::builderFacts().hardCurrency = [] { return uint64_t{75}; };
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  void TearDown() override {
    posted.Stop();
    // The facts are shared beyond this fixture, so they go back to their defaults here; otherwise
    // the fixed balance would reach later tests.
    E::builderFacts() = E::BuilderFacts();
    EngineFixture::TearDown();
  }
  std::vector<std::string> Posted() { return posted.All(); }

  ReroraAnalyticsEvents* hub = nullptr;
  freekick::testing::PostedAnalyticsEvents posted;
};

TEST_F(EconomyHandlersTest, AVideoOfferCarriesItsResultOnlyWhenWatchedAndTheStepOnlyForProgressiveRewards) {
  // Sets step 3 for all the calls below, yet only the event of placement 1 is expected to carry
  // it.
  hub->OnVideoAdsProgressiveAction(3);
  hub->OnVideoAdsWatched(1, "rewarded");
  hub->OnVideoAdsWatched(2, "not_available");
  hub->OnVideoAdsSuggestionClosed(5);
  hub->OnVideoAdsSuggestionUserPurchase(2);
  hub->OnVideoAdsSuggestionClosed(4);
  hub->OnVideoAdsWatched(6, "skipped");
  // Placement 9 has no name of its own, and the event is still sent, as "unknown".
  hub->OnVideoAdsWatched(9, "skipped");
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{
                "video_ads {\"placement\":\"progressiveReward\",\"popup_action\":\"watch\",\"progressive_reward\":3,"
                "\"result\":\"rewarded\",\"wallet_gold\":75}",
                "video_ads {\"placement\":\"openTimedBag\",\"popup_action\":\"watch\",\"result\":\"not_available\","
                "\"wallet_gold\":75}",
                "video_ads {\"placement\":\"bagcommoncard\",\"popup_action\":\"skip\",\"wallet_gold\":75}",
                "video_ads {\"placement\":\"openTimedBag\",\"popup_action\":\"purchase\",\"wallet_gold\":75}",
                "video_ads {\"placement\":\"cupevent\",\"popup_action\":\"skip\",\"wallet_gold\":75}",
                "video_ads {\"placement\":\"timedBagReduceTime\",\"popup_action\":\"watch\",\"result\":\"skipped\","
                "\"wallet_gold\":75}",
                "video_ads {\"placement\":\"unknown\",\"popup_action\":\"watch\",\"result\":\"skipped\","
                "\"wallet_gold\":75}"}));
}

TEST_F(EconomyHandlersTest, FreeCoinsAndThePiggyBankSendTheirAmountsLevelsAndPlacements) {
  hub->OnUIMainPageEnter();
  hub->OnUIFreeCoinsPopupEnter();
  // Changing page between the first two steps shows that the placement is read at each press and
  // not kept from the popup's opening: "MainPage" first, then "TiersPage".
  hub->OnUITiersPageEnter();
  hub->OnUIFreeCoinsButtonClick();
  hub->OnUIFreeCoinsCollectClick(120);
  // This placement comes from the caller, so the event names "FreeCashPopup" although the last
  // page is still "TiersPage".
  hub->OnFreeCoinsCollectResponseReceived(120, "FreeCashPopup");
  hub->OnPiggyBankFilled(2);
  hub->OnPiggyBankOpened(3, "ShopScrollerPage");
  hub->OnPiggyBankPopupAppeared(4);
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "free_coins {\"coins_amount\":0,\"free_coins_step\":\"1_press_free_coins_menu\","
                          "\"placement\":\"MainPage\"}",
                          "free_coins {\"coins_amount\":0,\"free_coins_step\":\"2_press_free_coins_button\","
                          "\"placement\":\"TiersPage\"}",
                          "free_coins {\"coins_amount\":120,\"free_coins_step\":\"3_collect_free_coins\","
                          "\"placement\":\"TiersPage\"}",
                          "free_coins_collected {\"coins\":120,\"placement\":\"FreeCashPopup\"}",
                          "piggy_bank_fill {\"piggy_bank_level\":2}",
                          "piggy_bank_open {\"piggy_bank_level\":3,\"placement\":\"ShopScrollerPage\"}",
                          "piggy_bank_show {\"piggy_bank_level\":4}"}));
}

TEST_F(EconomyHandlersTest, UpgradesWheelSpinsAndBagsSendWhatTheirRecordsGathered) {
  // The flag picks the currency name: true goes out as "cash" and false, as in the ball upgrade
  // below, as "coins".
  hub->OnUpgradeStat(9001, true, 40);
  hub->OnUpgradeBall(5002, false, 1500);
  hub->OnUIMainPageEnter();
  hub->OnSpinAndWinSpin();
  EXPECT_EQ(hub->LastPage(), "SpinAndWin");
  hub->OnSpinAndWinPrize(false, "coins", 250);
  // The second press comes while the last page is already the wheel, so its event is placed on
  // "SpinAndWin" and counts one earlier free spin.
  hub->OnSpinAndWinSpin();
  hub->OnSpinAndWinPrize(false, "timed_bag_vip", 1);
  // Leaving the wheel sends a third event: both free spins are counted, the prize is "none" with
  // amount 0, and skipped is true.
  hub->OnSpinAndWinDismissed();
  hub->OnUIOpenBagPageEnter();
  // The category "common" is posted as "standard", and of the product's three values only the
  // first, 8000, appears in "bag_items".
  hub->OnSportBagsOpened("common", {{8000, 300, 4}});
  // Here the bag is opened straight from the proposal, without the page being entered again, and
  // still carries "DiscountOffer".
  hub->OnUIPromoBagProposeEnter();
  hub->OnSportBagsOpened("premium", {{5001, 1, 2}});
  hub->OnSportBagsOpened("vip", {});  // the placement went with the last bag
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{
                "upgrade {\"currency_amount\":40,\"currency_name\":\"cash\",\"upgrade_id\":\"9001\","
                "\"upgrade_type\":\"stat\"}",
                "upgrade {\"currency_amount\":1500,\"currency_name\":\"coins\",\"upgrade_id\":\"5002\","
                "\"upgrade_type\":\"ball\"}",
                "spin_win {\"counter_previous_free_spin\":0,\"counter_previous_gold_spin\":0,\"placement\":\"MainPage\","
                "\"prize_amount\":250,\"prize_id\":\"coins\",\"skipped\":false,\"type\":\"Free\"}",
                "spin_win {\"counter_previous_free_spin\":1,\"counter_previous_gold_spin\":0,\"placement\":\"SpinAndWin\","
                "\"prize_amount\":1,\"prize_id\":\"timed_bag_vip\",\"skipped\":false,\"type\":\"Free\"}",
                "spin_win {\"counter_previous_free_spin\":2,\"counter_previous_gold_spin\":0,\"placement\":\"SpinAndWin\","
                "\"prize_amount\":0,\"prize_id\":\"none\",\"skipped\":true,\"type\":\"Free\"}",
                "sport_bags {\"bag_items\":[[8000]],\"bag_type\":\"standard\",\"placement\":\"SpinAndWin\"}",
                "sport_bags {\"bag_items\":[[5001]],\"bag_type\":\"premium\",\"placement\":\"DiscountOffer\"}",
                "sport_bags {\"bag_items\":[[]],\"bag_type\":\"vip\",\"placement\":\"\"}"}));
  // Neither the proposal nor the opened bags change the last page, so it is still the one set on
  // entering the bag page.
  EXPECT_EQ(hub->LastPage(), "OpenBagPage");
}

// The proposal shows on the bag page; its purchase sets that page up again
// before the bag is opened, while closing it leaves the page's own placement.
TEST_F(EconomyHandlersTest, ABagBoughtFromTheDiscountedProposalKeepsItsPlacementThroughThePagesSetUp) {
  hub->OnUIMainPageEnter();
  hub->OnUIOpenBagPageEnter();
  // Replaces the page's placement "MainPage" with "DiscountOffer", which the first bag has to
  // carry.
  hub->OnUIPromoBagProposeEnter();
  hub->OnUIOpenBagPageEnter();  // the purchase's refresh of the page
  hub->OnSportBagsOpened("vip", {{5001, 1, 2}});
  // The refresh above used up the offer but also recorded the bag page as the last page, which is
  // why the second bag is expected on "OpenBagPage".
  hub->OnUIOpenBagPageEnter();  // a later bag page is placed on the last page again
  hub->OnSportBagsOpened("vip", {{5002, 1, 2}});

  // Going back to the main page gives the third bag a placement that differs from both earlier
  // ones, so a wrong restore would show.
  hub->OnUIMainPageEnter();
  hub->OnUIOpenBagPageEnter();
  hub->OnUIPromoBagProposeEnter();
  // If this second showing saved the placement again, closing would bring back "DiscountOffer"
  // instead of "MainPage".
  hub->OnUIPromoBagProposeEnter();  // shown again before an answer
  hub->OnUIPromoBagProposeClosed();
  hub->OnSportBagsOpened("premium", {{5003, 1, 2}});
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{
                "sport_bags {\"bag_items\":[[5001]],\"bag_type\":\"vip\",\"placement\":\"DiscountOffer\"}",
                "sport_bags {\"bag_items\":[[5002]],\"bag_type\":\"vip\",\"placement\":\"OpenBagPage\"}",
                "sport_bags {\"bag_items\":[[5003]],\"bag_type\":\"premium\",\"placement\":\"MainPage\"}"}));
}

// The placement belongs to the next purchase of whatever kind. A pass bought without a button
// press before it still sends its event, with an empty placement.
TEST_F(EconomyHandlersTest, AVipPassPurchaseUsesUpThePlacementOfTheButtonPressedBeforeAnyPurchase) {
  // The hub finds a product's type in this configuration by its id, and the type decides whether a
  // purchase is reported as a pass.
  auto* config = CreateWith<ConfigurationManager>("configuration");
  // The shipped catalogue's passes are "type_vip_pass", older data's "type_pass".
  for (const auto& [id, type] : {std::pair{"vip_pass_gold", "type_pass"}, std::pair{"vip_pass_kc", "type_vip_pass"},
                                 std::pair{"coins_pack", "type_coins"}}) {
    auto product = std::make_shared<ProductData>();
    product->id = id;
    product->productType = type;
    config->productsDictionary.Add(product->id, product);
  }
  Step();  // the configuration is the running one once started
  using Placement = ReroraAnalyticsEvents::VipPassPlacement;
  hub->SetVipPassPurchasePlacement(Placement::TournamentInfo);
  // Takes the placement set just above, posted as "tournament_info_popup".
  hub->OnInAppPurchaseEventId("vip_pass_gold", 900, {});
  hub->SetVipPassPurchasePlacement(Placement::TournamentTeaser);
  hub->OnInAppPurchaseEventId("coins_pack", 901, {});  // not a pass, yet the placement is gone
  // Purchase 901 used up the teaser placement, so this pass goes out with an empty one.
  hub->OnInAppPurchaseEventId("vip_pass_gold", 902, {});
  // An id missing from the catalogue sends no pass event.
  hub->OnInAppPurchaseEventId("unknown_product", 903, {});
  hub->OnInAppPurchaseEventId("vip_pass_kc", 904, {});
  EXPECT_EQ(posted.OfType("vip_pass_purchase"),
            (std::vector<std::string>{
                "{\"in_app_purchase_event_id\":\"900\",\"placement\":\"tournament_info_popup\",\"product_id\":\"vip_pass_gold\"}",
                "{\"in_app_purchase_event_id\":\"902\",\"placement\":\"\",\"product_id\":\"vip_pass_gold\"}",
                "{\"in_app_purchase_event_id\":\"904\",\"placement\":\"\",\"product_id\":\"vip_pass_kc\"}"}));
  // The shop visit gathers all five ids in order, passes or not, including 903, whose product is
  // unknown.
  EXPECT_EQ(hub->shopVisit.InAppPurchaseEventIds, (std::vector<uint64_t>{900, 901, 902, 903, 904}));
}

TEST_F(EconomyHandlersTest, StorePurchaseIdsJoinTheRunningLuckyShotAndStreetTricksVisitsOnly) {
  // Bought before either visit begins, so id 1 must appear in neither record.
  hub->OnInAppPurchaseEventId("coins_pack", 1, {});
  hub->OnLuckyShotSessionPreBegin();
  hub->OnTrickshotsPageEnter();
  hub->OnInAppPurchaseEventId("coins_pack", 2, {});
  // The same id reported twice is kept once in each visit, so both lists hold a single 2.
  hub->OnInAppPurchaseEventId("coins_pack", 2, {});
  EXPECT_EQ(hub->luckyShotSessionData.InAppPurchaseEventIds, (std::vector<uint64_t>{2}));
  EXPECT_EQ(hub->trickshotPageSessionData.InAppPurchaseEventIds, (std::vector<uint64_t>{2}));
}

}  // namespace economy_handlers_test
