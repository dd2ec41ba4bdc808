// A ball trail the server grants with a purchase reaches the analytics of the
// shipped client as unlocked, once; a goal effect is not a trail and is not
// reported. The loopback server answers a coins purchase and adds the item to
// its answer, as a server that gives an item with a purchase does.

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "persistence/PlayerData.h"
#include "testing/PostedAnalyticsEvents.h"
#include "testing/StoreClientFixture.h"

namespace ball_cosmetics_analytics_journey_test {

using protocol::req;

constexpr const char* kPurchase = "cash_pack_coins_1";

class BallCosmeticsAnalyticsJourneyTest : public freekick::testing::StoreClientFixture {
 protected:
  void SetUp() override {
    StoreClientFixture::SetUp();
    ServeStore("u-trails", "trails-token");
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (!answers_->Answer(request, replies) || request.type() != req::PurchaseProductRequest) return;
      // The first answer gives the trail, the second counts it again beside a goal effect.
      const bool first = purchases_.fetch_add(1) == 0;
      for (req& reply : replies) {
        if (reply.type() != req::PurchaseProductResponse) continue;
        for (int32_t id : first ? std::vector<int32_t>{30007} : std::vector<int32_t>{30007, 30034}) {
          protocol::user_info_update* item = reply.mutable_purchase_product_response_data()->add_product_updates();
          item->set_type(protocol::user_info_update::Product);
          item->set_product_id(id);
          item->set_delta_amount(first || id == 30034 ? 1 : 0);
          item->set_final_amount(1);
        }
      }
    });
  }
  // Buys the coins-priced product and waits until its answer granted `item`.
  bool BuyGranting(int32_t item) {
    GameManager::Instance()->BuyProductByPurchaseId(kPurchase, 0, 0.0f);
    return RunUntil([item] { return PlayerData::Instance()->OwnProduct(item); }, 600);
  }

  std::atomic<int32_t> purchases_{0};
};

TEST_F(BallCosmeticsAnalyticsJourneyTest, AGrantedTrailIsReportedUnlockedOnce) {
  SignedInWithProducts();
  // After the start-up, which sets whether the run reports.
  freekick::testing::PostedAnalyticsEventsInScope analytics;
  ASSERT_FALSE(PlayerData::Instance()->OwnProduct(30007));

  ASSERT_TRUE(BuyGranting(30007));
  ASSERT_TRUE(RunUntil([&analytics] { return !analytics.posted.OfType("trail_unlocked").empty(); }, 120));
  const std::vector<std::string> sent = analytics.posted.OfType("trail_unlocked");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("30007"), std::string::npos) << sent[0];

  // Bought again: the server counts the trail once still, and gives the
  // confetti goal effect, which is no trail.
  ASSERT_TRUE(BuyGranting(30034));
  RunSeconds(1.0);
  EXPECT_EQ(analytics.posted.OfType("trail_unlocked").size(), 1u);
}

}  // namespace ball_cosmetics_analytics_journey_test
