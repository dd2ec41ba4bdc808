// The hub's economy handlers, read back as the JSON the client posts.

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/Halvard.h"
#include "analytics/builders/BuilderFacts.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "testing/EngineFixture.h"
#include "testing/PostedAnalyticsEvents.h"

namespace economy_handlers_test {

namespace E = Services::Analytics::Events;

class EconomyHandlersTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    posted.Listen();
    E::builderFacts().hardCurrency = [] { return uint64_t{75}; };
    hub = CreateWith<ReroraAnalyticsEvents>("Hub");
    Step();
  }
  void TearDown() override {
    posted.Stop();
    E::builderFacts() = E::BuilderFacts();
    EngineFixture::TearDown();
  }
  std::vector<std::string> Posted() { return posted.All(); }

  ReroraAnalyticsEvents* hub = nullptr;
  freekick::testing::PostedAnalyticsEvents posted;
};

TEST_F(EconomyHandlersTest, AVideoOfferCarriesItsResultOnlyWhenWatchedAndTheStepOnlyForProgressiveRewards) {
  hub->OnVideoAdsProgressiveAction(3);
  hub->OnVideoAdsWatched(1, "rewarded");
  hub->OnVideoAdsWatched(2, "not_available");
  hub->OnVideoAdsSuggestionClosed(5);
  hub->OnVideoAdsSuggestionUserPurchase(2);
  hub->OnVideoAdsSuggestionClosed(4);
  hub->OnVideoAdsWatched(6, "skipped");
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
  hub->OnUITiersPageEnter();
  hub->OnUIFreeCoinsButtonClick();
  hub->OnUIFreeCoinsCollectClick(120);
  hub->OnFreeCoinsCollectResponseReceived(120, "FreeCashPopup");
  hub->OnPiggyBankFilled(2);
  hub->OnPiggyBankOpened(3, "ShopScrollerPage");
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "free_coins {\"coins_amount\":0,\"free_coins_step\":\"1_press_free_coins_menu\","
                          "\"placement\":\"MainPage\"}",
                          "free_coins {\"coins_amount\":0,\"free_coins_step\":\"2_press_free_coins_button\","
                          "\"placement\":\"TiersPage\"}",
                          "free_coins {\"coins_amount\":120,\"free_coins_step\":\"3_collect_free_coins\","
                          "\"placement\":\"TiersPage\"}",
                          "free_coins_collected {\"coins\":120,\"placement\":\"FreeCashPopup\"}",
                          "piggy_bank_fill {\"piggy_bank_level\":2}",
                          "piggy_bank_open {\"piggy_bank_level\":3,\"placement\":\"ShopScrollerPage\"}"}));
}

}  // namespace economy_handlers_test
