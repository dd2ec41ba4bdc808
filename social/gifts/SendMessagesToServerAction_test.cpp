/*
 * Drives the gift steps without a server. The fixture catches what a step sends, the coin balance
 * it sets and the bag it calls back with in three lists, and the tests play the server by hand:
 * they feed answers and coin updates, let time pass or report a lost connection. Each test starts
 * a step through Run and then checks when the callback comes and what "success" and "unanswered"
 * say. Nothing answers by itself, so a step stays open until the test closes it.
 */
#include "social/gifts/SendMessagesToServerAction.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Behaviour.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "protocol/player.pb.h"
#include "protocol/req.pb.h"
#include "testing/EngineFixture.h"

namespace gift_steps_test {

using Bag = Vel_ServicesUtils::GenericParameters;
using Response = OnGiftAction::GiftActionResponse;
using Result = OnGiftAction::GiftActionResponseResult;

// The time-out hook for the seconds stays unbound here, so the steps run with the default of 5
// seconds that the silence test counts on.
class GiftStepsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    Step(0.1);
    host_ = CreateObject("Host")->AddComponent<engine::MonoBehaviour>();
    SendMessagesToServerAction::Hooks& h = SendMessagesToServerAction::hooks();
    h.timeoutHost = [this]() -> engine::Component* { return host_; };
    h.setCoins = [this](uint64_t coins) { coinsSet.push_back(coins); };
    // Returning true reports the request as sent; only its gift action is kept, in sending order.
    OnGiftAction::send = [this](const protocol::req& r) {
      sent.push_back(r.gift_action_request_data());
      return true;
    };
  }
  void TearDown() override {
    // The bound function holds this fixture, so it is dropped before the fixture goes away.
    OnGiftAction::send = nullptr;
    EngineFixture::TearDown();
  }

  static GiftData Gift(const std::string& id, uint32_t amount) {
    GiftData g;
    g.CoreDetails.Id = id;
    g.Amount = amount;
    return g;
  }
  // The delta is 1 in every update while the final amounts differ, so a balance the tests see can
  // only come from the final amount. The origin is set only for an advert.
  static protocol::user_info_update Update(protocol::user_info_update::type_enum type, int32_t final, bool advert = false) {
    protocol::user_info_update u;
    u.set_type(type);
    u.set_delta_amount(1);
    u.set_final_amount(final);
    if (advert) u.set_origin(protocol::user_info_update::AdsReward);
    return u;
  }
  void Run(SendMessagesToServerAction& step, Bag bag) {
    // One entry per callback: the size of results tells how often the chain was let go on.
    step.RunAction(std::move(bag), [this](Bag result) { results.push_back(result); });
  }

  engine::MonoBehaviour* host_ = nullptr;
  std::vector<protocol::gift_action> sent;
  std::vector<uint64_t> coinsSet;
  std::vector<Bag> results;
};

TEST_F(GiftStepsTest, AnEmptyListCallsBackAtOnceAndHearsNoLaterCoins) {
  ServerConsumeGiftsAction step;
  Bag bag;
  // A false from an earlier step goes in, to show that a step with nothing to send hands it on and
  // doesn't raise it to true.
  bag.AddParameter("success", false);
  Run(step, bag);
  ASSERT_EQ(results.size(), 1u);
  // The default is the opposite of the expected value, so a missing "success" would fail the check
  // too.
  EXPECT_FALSE(results[0].TryGetParamterValue<bool>("success", true));
  EXPECT_TRUE(sent.empty());
  // The step has already ended, so this update must not reach the balance.
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Coins, 9000));
  EXPECT_TRUE(coinsSet.empty());
}

TEST_F(GiftStepsTest, CollectingWaitsForEveryAnswerAndCoinUpdateAndIgnoresOthers) {
  ServerConsumeGiftsAction step;
  Bag bag;
  // Three gifts make the step wait for three answers and three coin updates.
  bag.AddParameter("gifts_to_consume", std::vector<GiftData>{Gift("a", 200), Gift("b", 500), Gift("c", 350)});
  Run(step, bag);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[2].type(), protocol::ConsumeGift);
  EXPECT_EQ(sent[2].amount(), 350u);

  // An update may come before any answer; this is the first of the three.
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Coins, 1500));
  // Now all the answers are in, but two coin updates are still owed, so the step has to stay open.
  for (int i = 0; i < 3; ++i) step.OnGiftActionReceivedEvent(Response::ConsumeGift, Result::Success);
  // Neither a rewarded advert's coins, nor cash, nor another kind of answer counts.
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Coins, 99999, true));
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Cash, 99999));
  step.OnGiftActionReceivedEvent(Response::SendGift, Result::Success);
  // The second update that counts. Had the advert, the cash or the other kind of answer been
  // counted, the step would have ended before the check below.
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Coins, 1200));
  EXPECT_TRUE(results.empty());
  SendMessagesToServerAction::DispatchUserInfoUpdate(Update(protocol::user_info_update::Coins, 1350));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].TryGetParamterValue<bool>("success", false));
  // The balance is set once, to the highest final amount and not the last: of 1500, 1200 and 1350
  // it is 1500.
  EXPECT_EQ(coinsSet, std::vector<uint64_t>{1500});
}

TEST_F(GiftStepsTest, ARefusedAnswerEndsWithoutCoinsAndLowersSuccess) {
  ServerConsumeGiftsAction step;
  Bag bag;
  bag.AddParameter("gifts_to_consume", std::vector<GiftData>{Gift("a", 200)});
  Run(step, bag);
  // With its only answer refused, the step ends without waiting for a coin update, which never
  // comes here.
  step.OnGiftActionReceivedEvent(Response::ConsumeGift, Result::Failure);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].TryGetParamterValue<bool>("success", true));
  EXPECT_TRUE(coinsSet.empty());
}

TEST_F(GiftStepsTest, SilenceEndsTheStepUnansweredAfterTheTimeOut) {
  ServerSendGiftsAction step;
  Bag bag;
  bag.AddParameter("gifts_recipient_user_ids_list", std::vector<std::string>{"a", "b"});
  Run(step, bag);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].amount(), 0u);
  EXPECT_EQ(sent[0].other_party().display_name(), "");
  // One of two answers is in, so the step still waits for the other.
  step.OnGiftActionReceivedEvent(Response::SendGift, Result::Success);
  // 4.9 seconds is just short of the default 5; the next 0.2 makes 5.1 and passes it.
  StepSeconds(4.9);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.2);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].TryGetParamterValue<bool>("success", true));
  // This flag tells silence from a refusal, since "success" is false in both cases.
  EXPECT_TRUE(results[0].TryGetParamterValue<bool>("unanswered", false));
  // A late answer finds no run waiting.
  step.OnGiftActionReceivedEvent(Response::SendGift, Result::Success);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(GiftStepsTest, ALostConnectionEndsTheStepUnanswered) {
  ServerSendGiftRequestsAction step;
  Bag bag;
  bag.AddParameter("gift_requests_recipient_user_ids_list", std::vector<std::string>{"a"});
  Run(step, bag);
  EXPECT_EQ(sent[0].type(), protocol::SendGiftRequest);
  // Called directly, because the hook that joins the connection's listeners is not bound here. The
  // false says that nobody asked for the disconnect.
  step.OnConnectionLost(false);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].TryGetParamterValue<bool>("unanswered", false));
}

}  // namespace gift_steps_test
