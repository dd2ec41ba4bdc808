/*
 * Checks the daily deals through their public calls: the price ladder, extreme counts, what
 * listeners hear, the "OLD" offer and the per-user marks. Each test installs sets built by Offer
 * and Set, then confirms purchases or moves time forward. A Recorder turns the callbacks into
 * strings, so that one comparison covers their order, number and content.
 */
#include "economy/DailyDealsManager.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "testing/EngineFixture.h"

namespace {

using namespace DailyDeals;

// Discounts, items and texts keep their defaults, as the tests here do not read them.
std::shared_ptr<DailyOfferData> Offer(const std::string& id, std::vector<int32_t> prices, int32_t remaining,
                                      int32_t maxBuyable, std::vector<std::string> currencies = {}) {
  auto data = std::make_shared<DailyOfferData>();
  data->offerID = id;
  data->prizes = std::move(prices);
  data->currencies = std::move(currencies);
  data->remaining = remaining;
  data->max_buyable = maxBuyable;
  return data;
}

struct Recorder : IDealsListener {
  std::vector<std::string> heard;
  void OnDealsChanged() override { heard.push_back("changed"); }
  void OnDealsAreEnding() override { heard.push_back("ending"); }
  void OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyOffer>& card) override {
    // The remaining count is part of the entry, so a purchase shows as a drop, such as "b:1"
    // followed by "b:0".
    heard.push_back(id + ":" + std::to_string(card->GetRemaining()));
  }
};

class DailyDealsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    deals = CreateWith<DailyDealsManager>("deals");
  }
  // The default of 60 seconds lies well above the five-second limit, so a test has to ask for a
  // shorter set to hear the ending.
  DailyOffers Set(std::vector<std::shared_ptr<DailyOfferData>> offers, float seconds = 60, int64_t stamp = 7) {
    DailyOffers set;
    set.offers = std::move(offers);
    set.seconds_remaining = seconds;
    set.generation_timestamp = stamp;
    return set;
  }

  DailyDealsManager* deals = nullptr;
};

TEST_F(DailyDealsTest, ThePriceLadderRisesWithEachConfirmedPurchaseAndHoldsItsLastStep) {
  // Offer "a" has three prices but two currencies, which shows each list holding its own last
  // entry: "cash" stays while the price still rises from 200 to 400.
  deals->SetupDeals(Set({Offer("a", {100, 200, 400}, 3, 3, {"coin", "cash"}), Offer("b", {50, 60}, 1, 3),
                         Offer("c", {}, 2, 2)}));
  const auto a = deals->GetCurrentOfferById("a");
  struct Step {
    int32_t price;
    const char* currency;
    bool canBuy;
  };
  // Each round checks the state first and buys afterwards, so the fourth row is the state after
  // three purchases: nothing left, last price kept.
  for (const Step& step : std::vector<Step>{{100, "coin", true}, {200, "cash", true}, {400, "cash", true}, {400, "cash", false}}) {
    EXPECT_EQ(a->GetPrice(), step.price);
    EXPECT_EQ(a->GetCurrency(), step.currency);
    EXPECT_EQ(a->GetCanBeBought(), step.canBuy);
    EXPECT_EQ(deals->BuyDealCardRequest("a"), step.canBuy);
    deals->BoughtResult("a");
  }
  EXPECT_EQ(deals->GetCurrentOfferById("b")->GetPrice(), 60) << "one left of three: the third step, past the end";
  // Empty lists have no last entry to hold, so the fallbacks 0 and "" come through.
  EXPECT_EQ(deals->GetCurrentOfferById("c")->GetPrice(), 0);
  EXPECT_EQ(deals->GetCurrentOfferById("c")->GetCurrency(), "");
  EXPECT_FALSE(deals->BoughtResult("nope"));
  EXPECT_FALSE(deals->BuyDealCardRequest("nope"));
}

// Counts are the server's, bought once here: extreme ones price the last step and never wrap into a purchase.
TEST_F(DailyDealsTest, ExtremeServerCountsNeitherWrapTheLadderNorTheRemainingCount) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* name;
    int32_t remaining;
    int32_t maxBuyable;
    int32_t price;
    bool canBuy;
  };
  // Plain 32-bit arithmetic would overflow in the first two rows: the highest count minus -1, and
  // the lowest count minus the one purchase. The third row starts at step 0, and its purchase
  // moves it to step 1, priced 200.
  for (const Case& c : std::vector<Case>{{"all bought, huge period", -1, kMax, 400, false},
                                         {"lowest remaining", kMin, 3, 400, false},
                                         {"fresh, huge period", kMax, kMax, 200, true}}) {
    SCOPED_TRACE(c.name);
    deals->SetupDeals(Set({Offer("x", {100, 200, 400}, c.remaining, c.maxBuyable)}));
    deals->BoughtResult("x");
    const auto offer = deals->GetCurrentOfferById("x");
    EXPECT_EQ(offer->GetPrice(), c.price);
    EXPECT_EQ(offer->GetCanBeBought(), c.canBuy);
    EXPECT_EQ(deals->BuyDealCardRequest("x"), c.canBuy);
  }
}

TEST_F(DailyDealsTest, ListenersHearNewSetsRefreshesPurchasesAndTheEndOnce) {
  Recorder views;
  deals->Subscribe(&views);
  // Subscribed twice on purpose: the exact list compared below would hold every entry double if
  // the second call counted.
  deals->Subscribe(&views);
  deals->RequestAllDealUpdate();
  deals->CardBoughtUpdate("a");
  EXPECT_TRUE(views.heard.empty()) << "nothing before the first set";
  EXPECT_EQ(deals->GetThisDealRemainingTime(), -1.0f);

  deals->SetupDeals(Set({Offer("a", {1}, 2, 2), Offer("b", {1}, 1, 1)}, 10));
  deals->RequestAllDealUpdate();
  deals->BoughtResult("b");
  // Ten seconds minus four leaves six, still above the limit, so no ending is in the list yet.
  StepSeconds(4);
  EXPECT_EQ(views.heard, (std::vector<std::string>{"changed", "a:2", "b:1", "b:0"}));
  // Four seconds are left after this step, which brings the signal; the next step leaves two and
  // must not repeat it.
  StepSeconds(2);
  StepSeconds(2);
  EXPECT_EQ(views.heard.back(), "ending");
  EXPECT_EQ(std::count(views.heard.begin(), views.heard.end(), "ending"), 1);
  // Three seconds is under the limit from the start, so a single frame is enough to signal the
  // end.
  deals->SetupDeals(Set({Offer("a", {1}, 2, 2)}, 3));
  Step();
  EXPECT_EQ(std::count(views.heard.begin(), views.heard.end(), "ending"), 2) << "a new set re-arms it";

  deals->Unsubscribe(&views);
  deals->RequestAllDealUpdate();
  // If the view were still subscribed, the last entry would be "a:2".
  EXPECT_EQ(views.heard.back(), "ending");
}

TEST_F(DailyDealsTest, TheOldOfferLeavesTheSpecialOffersOnceAndStaysFindable) {
  deals->SetupDeals(Set({Offer("deal_daily", {1}, 1, 1), Offer("OLD", {1}, 1, 1), Offer("x", {1}, 1, 1)}));
  EXPECT_TRUE(deals->AreSpecialOffersAvailable());
  EXPECT_EQ(deals->GetSpecialOffers().size(), 2u);
  // The second call finds no "OLD" any more and must not take another offer in its place.
  EXPECT_EQ(deals->GetSpecialOffers().size(), 2u);
  EXPECT_NE(deals->GetCurrentOfferById("OLD"), nullptr);
  deals->SetupDeals(Set({Offer("deal_daily", {1}, 1, 1)}));
  EXPECT_FALSE(deals->AreSpecialOffersAvailable()) << "a set of one offer";
  // Position 1 is the first one past the end of a one-offer set.
  EXPECT_EQ(deals->GetThisDealCard(1), nullptr);
}

TEST_F(DailyDealsTest, SeenAndHiddenMarksAreKeptPerUser) {
  // This timestamp does not fit 32 bits, so the test also covers marks being stored and read at
  // full width.
  deals->SetupDeals(Set({Offer("a", {1}, 1, 1)}, 60, 1234567890123));
  EXPECT_TRUE(deals->isDealNew("u1"));
  deals->SaveCurrentDealsGenerationTimestamp("u1");
  EXPECT_FALSE(deals->isDealNew("u1"));
  EXPECT_TRUE(deals->isDealNew("u2"));
  EXPECT_FALSE(deals->IsDealKilled("u1"));
  deals->SaveCurrentDealsAsKilled("u1");
  EXPECT_TRUE(deals->IsDealKilled("u1"));
  // Writes under the key the manager builds itself, the user followed by ppDealTimestamp.
  engine::PlayerPrefs::SetString("u1_deal_timestamp", "12x");
  EXPECT_EQ(deals->GetSavedDealsGenerationTimestamp("u1"), 0) << "a mark that is no number reads as 0";
  deals->SetupDeals(Set({Offer("a", {1}, 1, 1)}, 60, 5));
  EXPECT_FALSE(deals->IsDealKilled("u1")) << "the next set shows again";
}

}  // namespace
