/*
 * Checks the ball card deals with hand-built protobuf sets: how confirmed and refused purchases
 * move a card, which cards are told again for a ball, and that the end is signalled once. Answer
 * stands for the server's reply to a purchase, and the Recorder keeps each callback as a string
 * for comparison.
 */
#include "economy/DealsManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "customization/BallsManager.h"
#include "testing/EngineFixture.h"

namespace {

using Result = protocol::purchase_product_result;

struct Recorder : DealsManager::IListener {
  std::vector<std::string> heard;
  void OnDealsChanged() override { heard.push_back("changed"); }
  void OnDealsAreEnding() override { heard.push_back("ending"); }
  void OnDealCardUpdated(int32_t idx, const DealsManager::ShopCard& card) override {
    // Written as position and remaining count, so "1:0" means that the card at position 1 has just
    // sold out.
    heard.push_back(std::to_string(idx) + ":" + std::to_string(card.GetRemaining()));
  }
};

class BallCardDealsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    deals = CreateWith<DealsManager>("deals");
  }
  static void Card(protocol::shop_cards& cards, int32_t ball, std::vector<int32_t> prices, int32_t remaining,
                   int32_t maxBuyable) {
    protocol::shop_card* card = cards.add_cards();
    card->set_id(ball);
    card->set_quantity(5);
    // Adds one currency per price, so both ladders have the same length.
    for (int32_t price : prices) {
      card->add_prizes(price);
      card->add_currencies("coins");
    }
    card->set_remaining(remaining);
    card->set_max_buyable(maxBuyable);
  }
  static Result Answer(const std::string& id, Result::result_enum result = Result::Success) {
    Result answer;
    answer.set_purchase_id(id);
    answer.set_result(result);
    return answer;
  }

  DealsManager* deals = nullptr;
};

TEST_F(BallCardDealsTest, ConfirmedPurchasesClimbTheLadderOfTheirPositionOnly) {
  protocol::shop_cards cards;
  cards.set_seconds_remaining(60);
  Card(cards, 5000, {1000, 1500}, 2, 2);
  Card(cards, 5006, {1000, 1500}, 2, 2);
  // None left of two puts this card at step 2, past its two prices, so it shows the last one, 600,
  // and cannot be bought.
  Card(cards, 5011, {300, 600}, 0, 2);
  Recorder views;
  deals->Subscribe(&views);
  deals->Subscribe(&views);
  deals->SetupDeals(cards);
  EXPECT_EQ(deals->GetThisDealCard(1)->GetPrice(), 1000);
  ASSERT_TRUE(deals->BoughtResult(Answer("deal_premium")));
  EXPECT_EQ(deals->GetThisDealCard(1)->GetPrice(), 1500);
  EXPECT_EQ(deals->GetThisDealCard(0)->GetPrice(), 1000) << "only position 1 moved";
  // The refusal must also stay unheard: the list compared at the end has only two card entries,
  // for the two successful answers.
  EXPECT_FALSE(deals->BoughtResult(Answer("deal_premium", Result::InsufficientFunds))) << "a refusal buys nothing";
  EXPECT_TRUE(deals->BoughtResult(Answer("deal_premium")));
  EXPECT_FALSE(deals->GetThisDealCard(1)->GetCanBeBought());
  EXPECT_FALSE(deals->GetThisDealCard(2)->GetCanBeBought()) << "sold out by the server";
  EXPECT_EQ(deals->GetThisDealCard(2)->GetPrice(), 600);
  // "deal_daily" is not one of the three names, so the answer is left for others to handle.
  EXPECT_FALSE(deals->BoughtResult(Answer("deal_daily")));
  EXPECT_EQ(views.heard, (std::vector<std::string>{"changed", "1:1", "1:0"})) << "one listener, heard once";

  for (const auto& [id, isDeal] : std::vector<std::pair<std::string, bool>>{
           {"deal_common", true}, {"deal_vip", true}, {"deal_daily", false}, {"", false}})
    EXPECT_EQ(DealsManager::IsDealBought(Answer(id)), isDeal) << id;
}

TEST_F(BallCardDealsTest, AnUpgradedBallsCardsAreToldAgainAndTheEndIsSignalledOnce) {
  auto* balls = CreateWith<BallsManager>("balls");
  auto ball = [](int32_t id) {
    auto data = std::make_shared<BallJsonData>();
    data->id = id;
    data->QuantityId = id + 1000;
    return data;
  };
  balls->initialize({{5000, ball(5000)}, {5006, ball(5006)}});
  protocol::shop_cards cards;
  cards.set_seconds_remaining(8);
  // The same ball is offered at positions 0 and 2 with another between them, so the expected "0:1"
  // and "2:1" show that every match is told and the rest is skipped.
  Card(cards, 5006, {10}, 1, 1);
  Card(cards, 5000, {10}, 1, 1);
  Card(cards, 5006, {10}, 1, 1);
  Recorder views;
  deals->Subscribe(&views);
  // Without a set the request returns early, although the ball itself is known.
  deals->RequestCardUpdate(*balls->GetBall(5006));
  EXPECT_TRUE(views.heard.empty()) << "no cards yet";
  deals->SetupDeals(cards);
  deals->RequestCardUpdate(*balls->GetBall(5006));
  EXPECT_EQ(views.heard, (std::vector<std::string>{"changed", "0:1", "2:1"}));
  // Eight seconds minus two leaves six, so nothing new is heard; the next step leaves four and
  // signals the end, and the one after must stay silent.
  StepSeconds(2);
  EXPECT_EQ(views.heard.size(), 3u);
  StepSeconds(2);
  StepSeconds(2);
  EXPECT_EQ(std::count(views.heard.begin(), views.heard.end(), "ending"), 1);
  deals->Unsubscribe(&views);
  // This would add "0:0" if the view were still subscribed.
  deals->CardBoughtUpdate(0);
  EXPECT_EQ(views.heard.back(), "ending");
}

}  // namespace
