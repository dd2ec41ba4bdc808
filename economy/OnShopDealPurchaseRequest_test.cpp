// Opening a daily deal at the server: one request at a time, its answer
// matched by deal, ended by a lost connection or the time-out.

#include "economy/OnShopDealPurchaseRequest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/TimeManager.h"
#include "protocol/purchases.pb.h"
#include "testing/EngineFixture.h"

namespace shop_deal_request_test {

// Builds the server's answer by hand; the tests pass it straight to OnResponseReceived, with no
// connection in between.
protocol::shop_deal_response Answer(const std::string& id, const std::string& transaction) {
  protocol::shop_deal_response answer;
  answer.set_id(id);
  answer.set_transaction_id(transaction);
  return answer;
}

class ShopDealRequestTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    config = CreateWith<ConfigurationManager>("configuration");
    StepFrames(1);
  }
  // Turns each response into one line of text: "deal_1 tx-9" when answered, "unanswered deal_1"
  // when not. The lambda holds the fixture's pointer, so it must not run after the test object is
  // gone.
  OnShopDealPurchaseRequest::Callback Record() {
    return [this](const OnShopDealPurchaseRequest::Response& r) {
      answers.push_back(r.answered ? r.dealId + " " + r.transactionId : "unanswered " + r.dealId);
    };
  }

  ConfigurationManager* config = nullptr;
  // One entry for each callback run, so comparing the whole vector checks the number of calls as
  // well as their content.
  std::vector<std::string> answers;
};

TEST_F(ShopDealRequestTest, AnAnswerInTimeRunsTheCallbackOnceAndEndsTheWait) {
  ASSERT_TRUE(OnShopDealPurchaseRequest::Send("deal_1", Record()));
  EXPECT_TRUE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  // 20 frames of 0.1 s make 2 s, inside the 5 s that Send falls back to. The 60 frames further
  // down add 6 s, which would be past it.
  StepFrames(20, 0.1);
  OnShopDealPurchaseRequest::OnResponseReceived(Answer("deal_1", "tx-9"));
  EXPECT_FALSE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  OnShopDealPurchaseRequest::OnResponseReceived(Answer("deal_1", "tx-10"));  // late: no callback left
  StepFrames(60, 0.1);  // the stopped time-out stays quiet
  EXPECT_EQ(answers, std::vector<std::string>{"deal_1 tx-9"});
}

TEST_F(ShopDealRequestTest, ASecondSendWhileOneWaitsIsRefusedAndAnotherDealsAnswerIgnored) {
  ASSERT_TRUE(OnShopDealPurchaseRequest::Send("deal_a", Record()));
  // Counts runs of the refused callback. It has to stay 0 even when an answer for deal_b arrives,
  // since Send returned before storing it.
  int32_t secondCalls = 0;
  EXPECT_FALSE(OnShopDealPurchaseRequest::Send("deal_b", [&secondCalls](const auto&) { ++secondCalls; }));
  // The id differs from the waiting deal_a, so the answer is dropped and the wait goes on.
  OnShopDealPurchaseRequest::OnResponseReceived(Answer("deal_b", "tx-b"));
  EXPECT_TRUE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  OnShopDealPurchaseRequest::OnResponseReceived(Answer("deal_a", "tx-a"));
  EXPECT_EQ(answers, std::vector<std::string>{"deal_a tx-a"});
  EXPECT_EQ(secondCalls, 0);
}

// The time-out runs on the server connection's component: ShopJourneyTest covers it.

TEST_F(ShopDealRequestTest, ALostConnectionOrTheTimeOutEndsTheWaitOnceWithoutBuying) {
  ASSERT_TRUE(OnShopDealPurchaseRequest::Send("deal_1", Record()));
  OnShopDealPurchaseRequest::OnDisconnectReceived();
  EXPECT_FALSE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  // An answer after the disconnect finds no wait, so it cannot turn the reported failure into a
  // purchase.
  OnShopDealPurchaseRequest::OnResponseReceived(Answer("deal_1", "tx"));
  OnShopDealPurchaseRequest::OnDisconnectReceived();  // nothing waits any more
  EXPECT_EQ(answers, std::vector<std::string>{"unanswered deal_1"});
  answers.clear();
  ASSERT_TRUE(OnShopDealPurchaseRequest::Send("deal_3", Record()));
  OnShopDealPurchaseRequest::OnMessageTimeOut();
  // The repeated time-out still logs, but EndWithoutAnswer returns at its waiting check and adds
  // no second entry.
  OnShopDealPurchaseRequest::OnMessageTimeOut();
  EXPECT_FALSE(OnShopDealPurchaseRequest::IsWaitingForResponse());
  EXPECT_EQ(answers, std::vector<std::string>{"unanswered deal_3"});
  ASSERT_TRUE(OnShopDealPurchaseRequest::Send("deal_2", Record()));  // the next one may go
}

}  // namespace shop_deal_request_test
