#include "social/friends/RoreviVozer.h"

#include <string>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "protocol/req.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace gifts_manager_test {

using Result = OnGiftAction::GiftActionResponseResult;
using Response = OnGiftAction::GiftActionResponse;

// Keeps the results in order of arrival, so a test can compare both how many came and which came
// when.
struct Recorder : OnGiftAction::GiftActionResponseListener {
  void OnGiftActionReceivedEvent(Response response, Result result) override { told.emplace_back(response, result); }
  std::vector<std::pair<Response, Result>> told;
};

// Builds an incoming action: the other party is the friend who sent it, not the player.
protocol::gift_action Gift(const std::string& from, protocol::gift_action_type type) {
  protocol::gift_action a;
  a.set_type(type);
  a.mutable_other_party()->set_user_id(from);
  a.mutable_other_party()->set_display_name("Friend " + from);
  a.set_amount(25);
  return a;
}

class RoreviVozerTest : public EngineFixture {
 protected:
  // The base fixture comes first; the capture then answers true, so the dispatcher sees a send
  // that worked.
  void SetUp() override {
    EngineFixture::SetUp();
    OnGiftAction::send = [this](const protocol::req& r) {
      sent.push_back(r);
      return true;
    };
  }
  std::vector<protocol::req> sent;
};

TEST_F(RoreviVozerTest, ResultsReachEachListenerOnceAsSuccessOrFailureAndUnknownTypesNobody) {
  Recorder a, b;
  OnGiftAction::AddListener(&a);
  // A second add of the same listener must change nothing: with four results below, a is told four
  // times, not eight.
  OnGiftAction::AddListener(&a);
  OnGiftAction::AddListener(&b);
  struct Case {
    protocol::gift_action_result::status_type status;
    protocol::gift_action_type type;
    Response response;
    Result result;
  };
  const Case cases[] = {
      {protocol::gift_action_result::Success, protocol::SendGift, Response::SendGift, Result::Success},
      {protocol::gift_action_result::TooSoon, protocol::SendGiftRequest, Response::SendGiftRequest, Result::Failure},
      {protocol::gift_action_result::AlreadyConsumed, protocol::ConsumeGift, Response::ConsumeGift, Result::Failure},
      {protocol::gift_action_result::InternalError, protocol::ConsumeGiftRequest, Response::ConsumeGiftRequest, Result::Failure},
  };
  for (const Case& c : cases) {
    protocol::gift_action_result r;
    r.set_status(c.status);
    r.set_type(c.type);
    OnGiftAction::OnGiftActionResponseReceived(r);
  }
  // Fatal on purpose, as the loop below indexes told up to 3.
  ASSERT_EQ(a.told.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(a.told[i].first, cases[i].response);
    EXPECT_EQ(a.told[i].second, cases[i].result);
  }
  EXPECT_EQ(b.told.size(), 4u);

  // A type this client cannot read (as a type 5 arrives) reaches nobody.
  protocol::gift_action_result unknown;
  unknown.set_status(protocol::gift_action_result::Success);
  // With the type cleared, the Success status alone must not be enough to tell a listener, so the
  // count stays at 4.
  unknown.clear_type();
  OnGiftAction::OnGiftActionResponseReceived(unknown);
  EXPECT_EQ(a.told.size(), 4u);

  // The dispatcher holds plain pointers to a and b, which are locals; starting a session empties
  // the list before they go out of scope.
  OnGiftAction::OnSessionStarted();
  EXPECT_EQ(OnGiftAction::ListenerCount(), 0u);
}

TEST_F(RoreviVozerTest, GiftActionsGoOutAsTheServerReadsThem) {
  OnGiftAction::SendGift("u-a");
  GiftData gift;
  gift.CoreDetails = {"u-b", "Bo"};
  gift.Amount = 40;
  OnGiftAction::ConsumeGift(gift);
  OnGiftAction::ConsumeGiftRquest(gift);
  ASSERT_EQ(sent.size(), 3u);
  for (const protocol::req& r : sent) EXPECT_EQ(r.type(), protocol::req::GiftActionRequest);
  // An unset protobuf number reads as 0, so this holds for an amount left out as well as for one
  // sent as zero.
  EXPECT_EQ(sent[0].gift_action_request_data().amount(), 0u);
  EXPECT_EQ(sent[0].gift_action_request_data().other_party().display_name(), "");
  EXPECT_EQ(sent[1].gift_action_request_data().amount(), 40u);
  EXPECT_EQ(sent[1].gift_action_request_data().other_party().display_name(), "Bo");
  // Checks presence rather than value: consuming a request must leave the amount out, although the
  // gift passed in carries 40.
  EXPECT_FALSE(sent[2].gift_action_request_data().has_amount());
}

TEST_F(RoreviVozerTest, TheInboxCountsGiftsAndAnswerableRequestsOnlyOnceTheFriendsAreIn) {
  RoreviVozer* gifts = RoreviVozer::Instance();
  int64_t now = 1000;
  GiftsManager::nowSeconds = [] { return int64_t{1000}; };
  OnGiftAction::OnGiftActionRequestReceived(Gift("u-a", protocol::SendGift));
  OnGiftAction::OnGiftActionRequestReceived(Gift("u-b", protocol::SendGiftRequest));
  OnGiftAction::OnGiftActionRequestReceived(Gift("u-c", protocol::ConsumeGift));  // changes nothing
  // A kind the client does not list, as a newer server writes it, is no gift either.
  protocol::gift_action newer = Gift("u-d", protocol::SendGift);
  newer.clear_type();
  // Puts the value 7 under field number 1 as raw wire data. The partial calls skip the check for
  // required fields, so a message without a known type survives the round trip.
  newer.GetReflection()->MutableUnknownFields(&newer)->AddVarint(1, 7);
  protocol::gift_action read;
  ASSERT_TRUE(read.ParsePartialFromString(newer.SerializePartialAsString()));
  OnGiftAction::OnGiftActionRequestReceived(read);
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  EXPECT_EQ(gifts->GetInboxCount(), 0);  // the friend list is still on its way
  // Even an empty friend list counts as arrived. The count goes from 0 to 2: the gift of u-a and
  // the request of u-b; u-c and u-d add nothing.
  friends.FriendsResponseReceived({});
  EXPECT_EQ(gifts->GetInboxCount(), 2);
  // The cooldown runs to 1010 while the clock stands at 1000, so the request of u-b cannot be
  // answered now and leaves the count.
  gifts->SetGiftRequestCooldown("u-b", now + 10);  // the player asked u-b a moment ago
  EXPECT_EQ(gifts->GetInboxCount(), 1);
  // Gifts and gift requests have separate cooldowns: the one just set blocks asking u-b, not
  // sending to u-b.
  EXPECT_TRUE(gifts->CanInteractWithUser("u-b", false));
  EXPECT_FALSE(gifts->CanInteractWithUser("u-b", true));
  // One day: 24 * 3600 seconds.
  EXPECT_EQ(gifts->CooldownSeconds(), 86400);
  // The clock is static and would otherwise stay at 1000 for later tests.
  GiftsManager::nowSeconds = nullptr;
}

TEST_F(RoreviVozerTest, AFlowHoldsTheFlagUntilItsEndOrALostConnection) {
  struct Flows : RoreviVozer::FlowEventsListener {
    void OnGiftFlowBegin(GiftsManager::Flow) override { ++begun; }
    void OnGiftFlowEnd(GiftsManager::Flow, bool) override { ++ended; }
    int begun = 0, ended = 0;
  } flows;
  RoreviVozer* gifts = RoreviVozer::Instance();
  gifts->FlowEvents().AddListener(&flows);
  gifts->FlowEvents().AddListener(&flows);
  gifts->OnFlowBegin(GiftsManager::Flow::SendGifts);
  EXPECT_TRUE(gifts->FlowIsInProgress());
  gifts->OnFlowEnd(GiftsManager::Flow::SendGifts, true);
  EXPECT_FALSE(gifts->FlowIsInProgress());
  gifts->OnFlowBegin(GiftsManager::Flow::AcceptAll);
  // A lost connection clears the flag without telling the listeners of an end, hence two begins
  // but one end below.
  gifts->OnConnectionLost();
  EXPECT_FALSE(gifts->FlowIsInProgress());
  EXPECT_EQ(flows.begun, 2);
  EXPECT_EQ(flows.ended, 1);
}

}  // namespace gifts_manager_test
