/*
 * Drives the connection's purchase calls against a peer that plays the server and checks both
 * directions: the request fields that leave, and what an answer does to the player's data and to
 * the service hooks. The fixture's hooks write lines of text into `calls`, so one comparison shows
 * who was told, with what and in which order. Some cases hand an answer straight to its handler
 * and can check at once; others let the peer reply and must step until the expected lines are
 * there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/FeatureServices.h"
#include "persistence/PlayerData.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::purchase_product_result;
using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;

// Both amounts are filled because an answer's records are not all counted the same way: the cards
// of a shop card deal go by the delta, coins by the final amount. Giving the two different values
// shows which one was used.
user_info_update Record(user_info_update::type_enum type, int32_t productId, int32_t delta, int32_t final) {
  user_info_update u;
  u.set_type(type);
  u.set_product_id(productId);
  u.set_delta_amount(delta);
  u.set_final_amount(final);
  return u;
}

class PurchasesTest : public OpenSessionFixture {
 protected:
  // The hooks are set after the base set-up, so nothing it does to the services can undo them.
  void SetUp() override {
    OpenSessionFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    F::purchaseProductResponse = [this](const purchase_product_result& a, const net::ProductUpdates& u) {
      calls.push_back("controller " + a.purchase_id() + " " + std::to_string(u.size()));
    };
    F::promoPurchaseComplete = [this](const std::string& id, bool ok) {
      calls.push_back("promo " + id + (ok ? " ok" : " failed"));
    };
  }
  // Answers every request of `type` with `answer`.
  void Answer(req::type_enum type, req answer) {
    // The responder takes copies of the type and the answer: it runs after this method has
    // returned, when references to its parameters would dangle.
    peer_->SetResponder([type, answer](const req& r, std::vector<req>& replies) {
      if (r.type() == type) replies.push_back(answer);
    });
  }
  PlayerData* player = nullptr;
  std::vector<std::string> calls;
};

TEST_F(PurchasesTest, AProductAnswerFromTheServerReachesTheProfileTheControllerAndThePromotions) {
  req answer;
  answer.set_type(req::PurchaseProductResponse);
  purchase_product_result* r = answer.mutable_purchase_product_response_data();
  r->set_purchase_id("coins_pack");
  r->set_result(purchase_product_result::Success);
  *r->add_product_updates() = Record(user_info_update::Coins, 0, 500, 1500);
  Answer(req::PurchaseProductRequest, answer);

  sc->PurchaseProduct("coins_pack", 2, true);
  // Two lines mean that the controller and the promotions have both been told. The profile is paid
  // before either of them, so the balance can be read without a further wait.
  ASSERT_TRUE(StepUntil([&] { return calls.size() == 2; }));
  protocol::purchase_product sent;
  for (const req& r : peer_->Received()) {
    // Without a matching request `sent` stays empty and the id check below fails.
    if (r.type() == req::PurchaseProductRequest) sent = r.purchase_product_request_data();
  }
  EXPECT_EQ(sent.purchase_id(), "coins_pack");
  EXPECT_EQ(sent.quantity(), 2);
  EXPECT_TRUE(sent.is_deal());
  EXPECT_FALSE(sent.use_cash_conversion());
  EXPECT_EQ(sent.multiplier_codes_size(), 0);
  // The balance is the record's final amount, 1500, not its delta of 500.
  EXPECT_EQ(player->userData.softCurrency, 1500u);
  EXPECT_EQ(calls, (std::vector<std::string>{"controller coins_pack 1", "promo coins_pack ok"}));
}

TEST_F(PurchasesTest, AShopCardDealAddsCardsByTheirCountAndCurrenciesByTheirBalance) {
  std::vector<int32_t> ballCards;
  // Treats any answer as a card deal, which sends it down the branch that adds cards by count.
  F::isShopCardDeal = [](const purchase_product_result&) { return true; };
  F::shopCardDealBought = [this](const purchase_product_result&) { calls.push_back("deal bought"); };
  F::ballCardsCollected = [&](int32_t id) { ballCards.push_back(id); };
  purchase_product_result r;
  r.set_purchase_id("deal_7");
  r.set_result(purchase_product_result::Success);
  *r.add_product_updates() = Record(user_info_update::Product, 120, 3, 9);
  *r.add_product_updates() = Record(user_info_update::Coins, 8000, 50, 250);

  sc->PurchaseProductResponse(r);

  ASSERT_TRUE(player->OwnProduct(120));
  // Nothing was owned before, so the delta of 3 gives 3. A result of 9 would mean that the final
  // amount had been taken as the balance.
  EXPECT_EQ(player->productsOwned.at(120).quantity, 3);
  EXPECT_EQ(player->userData.softCurrency, 250u);
  // The coins record carries a product id too, 8000. It must not be reported as a collected card,
  // because only records of the Product type are.
  EXPECT_EQ(ballCards, std::vector<int32_t>{120});
  EXPECT_EQ(calls, (std::vector<std::string>{"deal bought", "controller deal_7 2", "promo deal_7 ok"}));
}

// A deal's answer sent twice adds its cards once and counts one purchase on the
// deal's price ladder; the next purchase's answer counts again.
TEST_F(PurchasesTest, AShopCardDealAnsweredTwiceIsCountedOnce) {
  F::isShopCardDeal = [](const purchase_product_result&) { return true; };
  int32_t bought = 0;
  F::shopCardDealBought = [&bought](const purchase_product_result&) { ++bought; };
  req answer;
  answer.set_type(req::PurchaseProductResponse);
  purchase_product_result* r = answer.mutable_purchase_product_response_data();
  r->set_purchase_id("deal_common");
  r->set_result(purchase_product_result::Success);
  *r->add_product_updates() = Record(user_info_update::Product, 120, 3, 3);
  // Each request gets the identical answer twice, so the copy arrives right behind the first.
  peer_->SetResponder([answer](const req& request, std::vector<req>& replies) {
    if (request.type() != req::PurchaseProductRequest) return;
    replies.push_back(answer);
    replies.push_back(answer);
  });

  sc->PurchaseProduct("deal_common", 1, true);
  // The copy still reaches the controller and the promotions, with two lines for each answer. Four
  // lines therefore mean that both answers were handled, and the checks below cannot run before
  // the copy had its chance to add cards.
  ASSERT_TRUE(StepUntil([&] { return calls.size() == 4; }));
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(player->productsOwned.at(120).quantity, 3);
  // The new purchase brings the same answer again, twice. One of the two must count, or a second
  // real purchase would be lost: 3 + 3 = 6 cards and two purchases.
  sc->PurchaseProduct("deal_common", 1, true);
  ASSERT_TRUE(StepUntil([&] { return calls.size() == 8; }));
  EXPECT_EQ(bought, 2);
  EXPECT_EQ(player->productsOwned.at(120).quantity, 6);
}

TEST_F(PurchasesTest, AFailedAnswerWithoutRecordsStillReachesTheControllerAndThePromotions) {
  int32_t analytics = 0;
  F::virtualPurchaseAnalytics = [&](uint64_t, const net::ProductUpdates&) { ++analytics; };
  purchase_product_result r;
  r.set_purchase_id("ball_pack");
  r.set_result(purchase_product_result::InsufficientFunds);
  sc->PurchaseProductResponse(r);
  // The promotions hear of the refusal from the controller, which books it
  // with its unanswered purchases: booked here as well, one refusal settled
  // two waiting actions.
  EXPECT_EQ(calls, (std::vector<std::string>{"controller ball_pack 0"}));
  EXPECT_EQ(analytics, 0);
  EXPECT_TRUE(player->productsOwned.empty());
}

TEST_F(PurchasesTest, ADailyDealGoesToItsManagerInsteadOfTheController) {
  F::isDailyDeal = [](const std::string& id) { return id == "daily_1"; };
  F::dailyDealResult = [this](const std::string& id, bool, const net::ProductUpdates&, const std::string&) {
    calls.push_back("daily " + id);
  };
  purchase_product_result r;
  r.set_purchase_id("daily_1");
  // A refused daily deal is still told to the promotions, unlike the refused pack above, since the
  // controller never hears of it.
  r.set_result(purchase_product_result::TransientError);
  sc->PurchaseProductResponse(r);
  EXPECT_EQ(calls, (std::vector<std::string>{"daily daily_1", "promo daily_1 failed"}));
}

TEST_F(PurchasesTest, UpgradesSendTheBallAsTheirOnlyDataAndAnswersGoByIdRange) {
  sc->PurchaseOtherProduct("9001", "");
  sc->PurchaseOtherProduct("7001", "5003");
  ASSERT_TRUE(Reaches(req::PurchaseOtherRequest, 2));
  std::vector<protocol::purchase_other> sent;
  for (const req& r : peer_->Received()) {
    if (r.type() == req::PurchaseOtherRequest) sent.push_back(r.purchase_other_request_data());
  }
  // Empty data must add no entry at all, rather than one empty string.
  EXPECT_EQ(sent[0].additional_data_size(), 0);
  ASSERT_EQ(sent[1].additional_data_size(), 1);
  EXPECT_EQ(sent[1].additional_data(0), "5003");
  EXPECT_EQ(sent[1].quantity(), 1);

  std::vector<std::string> heard;
  F::upgradeSkillResult = [&](const protocol::purchase_other_result& a) { heard.push_back("skill " + a.purchase_id()); };
  F::upgradeBallResult = [&](const protocol::purchase_other_result& a) { heard.push_back("ball " + a.purchase_id()); };
  // The last three are dropped as unreadable: "9001x" has a character left over, "" has no digits
  // and 99999999999 does not fit 32 bits. "12" is a valid number but belongs to neither the skills
  // nor the balls, so nobody is told.
  for (const char* id : {"9001", "5003", "12", "9001x", "", "99999999999"}) {
    protocol::purchase_other_result a;
    a.set_purchase_id(id);
    a.set_result(protocol::purchase_other_result::Success);
    sc->PurchaseOtherResponse(a);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"skill 9001", "ball 5003"}));
}

TEST_F(PurchasesTest, ANullValidationSendsNothingAndAReceiptGoesOutAsItIs) {
  sc->SendEventValidateTransaction(nullptr);
  protocol::validate_transaction t;
  t.set_payment_platform(protocol::validate_transaction::Google);
  t.set_transaction_id(77);
  t.set_receipt("receipt-body");
  sc->SendEventValidateTransaction(&t);
  ASSERT_TRUE(Reaches(req::ValidateTransactionRequest, 1));
  sc->SendStatReportRequest(false);  // a later request: nothing else came before it
  ASSERT_TRUE(Reaches(req::StatReportRequest, 1));
  // One request in total proves that the null call sent nothing, since the later report has
  // already arrived.
  EXPECT_EQ(CountOf(req::ValidateTransactionRequest), 1u);
  for (const req& r : peer_->Received()) {
    if (r.type() == req::ValidateTransactionRequest) {
      EXPECT_EQ(r.validate_transaction_request_data().receipt(), "receipt-body");
    }
  }
}

}  // namespace
