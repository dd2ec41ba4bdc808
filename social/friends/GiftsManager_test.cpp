/*
 * Exercises the gifts manager end to end with a clock the tests move by hand and a server they
 * play themselves. Session states, pushes and friend lists go in; outgoing gift actions are
 * captured instead of sent. A flow therefore advances only when a test calls Answer, dispatches a
 * coins update or lets simulated time run out. The checks then read three places: the inbox lists,
 * the per-user cooldowns with their device store keys, and the begin and end calls recorded by the
 * manager subclass.
 */
#include "social/friends/GiftsManager.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Behaviour.h"
#include "engine/PlayerPrefs.h"
#include "protocol/req.pb.h"
#include "protocol/session_state.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/gifts/GiftSuggestions.h"
#include "social/gifts/SendMessagesToServerAction.h"
#include "testing/EngineFixture.h"

namespace gifts_manager_table_test {

// At namespace scope because GiftsManager::nowSeconds is a plain function pointer, which cannot
// capture a fixture member.
int64_t gNow = 1'700'000'000;
int64_t ClockNow() { return gNow; }

// The manager with its five hooks recorded.
class RecordingGifts : public GiftsManager {
 public:
  // A day, far longer than the 3600 and 60 seconds the session test sends, so a user who is free
  // again after an hour proves that the server's time was used and not this one.
  int32_t CooldownSeconds() override { return 86400; }
  void RequestUiRefresh() override { ++refreshes; }
  void OnFlowBegin(Flow flow) override { begun.push_back(flow); }
  // Stores the outcome beside the flow, so a test can tell a flow that ended failed from one that
  // is still waiting (no entry at all).
  void OnFlowEnd(Flow flow, bool success) override { ended.emplace_back(flow, success); }
  void OnGiftAlreadyConsumed() override { ++alreadyConsumed; }

  using GiftsManager::giftRequestsByUserId;
  using GiftsManager::giftsByUserId;
  int32_t refreshes = 0;
  int32_t alreadyConsumed = 0;
  std::vector<Flow> begun;
  std::vector<std::pair<Flow, bool>> ended;
};

// Leaves the name and the amount unset, not merely empty or zero, when they are not given: that is
// how the tests build an incomplete gift. The ttl is set even when it is 0.
protocol::gifting_exchange Exchange(const std::string& id, const std::string& name, uint32_t amount, uint32_t ttl = 0) {
  protocol::gifting_exchange e;
  e.mutable_other_party()->set_user_id(id);
  if (!name.empty()) e.mutable_other_party()->set_display_name(name);
  e.set_ttl_next(ttl);
  if (amount > 0) e.set_amount(amount);
  return e;
}

// The Facebook id is derived from the user id, so "u-nameless" gets "fb-u-nameless"; the inbox
// test uses this to see that friend data reached the gift.
protocol::friend_info Friend(const std::string& id, const std::string& name) {
  protocol::friend_info f;
  f.set_user_id(id);
  f.set_display_name(name);
  f.set_facebook_id("fb-" + id);
  f.set_level(3);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  return f;
}

// Unlike Exchange, this sets the display name even when it is empty; only a zero amount is left
// out.
protocol::gift_action Push(protocol::gift_action_type type, const std::string& id, const std::string& name, uint32_t amount) {
  protocol::gift_action a;
  a.set_type(type);
  a.mutable_other_party()->set_user_id(id);
  a.mutable_other_party()->set_display_name(name);
  if (amount > 0) a.set_amount(amount);
  return a;
}

class GiftsManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Tests move this global forward, so it is put back before each one; the absolute times
    // computed from it then start equal.
    gNow = 1'700'000'000;
    GiftsManager::nowSeconds = ClockNow;
    CreateWith<TimeManager>("TimeManager");
    Step(0.1);
    host_ = CreateObject("Host")->AddComponent<engine::MonoBehaviour>();
    SendMessagesToServerAction::hooks().timeoutHost = [this]() -> engine::Component* { return host_; };
    SendMessagesToServerAction::hooks().timedOut = [this] { ++newSignIns; };
    GiftsManager::hooks().freeGiftUserId = [] { return std::string("free-account"); };
    GiftsManager::hooks().freeGiftDisplayName = [] { return std::string("Freekick"); };
    // Records the payload and answers nothing. Each step of a flow stays open until the test
    // supplies the answer.
    OnGiftAction::send = [this](const protocol::req& r) {
      sent.push_back(r.gift_action_request_data());
      return true;
    };
  }
  void TearDown() override {
    // The lambda captures this fixture while the static member outlives it, so it is dropped
    // before the fixture is torn down.
    OnGiftAction::send = nullptr;
    GiftsManager::nowSeconds = nullptr;
    EngineFixture::TearDown();
  }

  // Plays the server's reply to one action. It enters through the static receiver and not through
  // the manager, so it also shows what a waiting step does with a reply meant for another one.
  static void Answer(protocol::gift_action_type type, const std::string& id,
                     protocol::gift_action_result::status_type status = protocol::gift_action_result::Success) {
    protocol::gift_action_result r;
    r.set_type(type);
    r.set_status(status);
    r.mutable_other_party()->set_user_id(id);
    OnGiftAction::OnGiftActionResponseReceived(r);
  }
  void Friends(const std::vector<protocol::friend_info>& list) {
    // The list goes into the friends manager first, because OnFriendsListReceived takes no
    // argument and has to find the names already stored.
    PlayWithFriendsManager::Instance().FriendsResponseReceived(list);
    gifts.OnFriendsListReceived();
  }
  // Collects recipients in sending order from everything sent since the test began, so a second
  // flow in the same test would add to the result.
  std::vector<std::string> SentTo(protocol::gift_action_type type) const {
    std::vector<std::string> out;
    for (const protocol::gift_action& a : sent)
      if (a.type() == type) out.push_back(a.other_party().user_id());
    return out;
  }

  RecordingGifts gifts;
  engine::MonoBehaviour* host_ = nullptr;
  std::vector<protocol::gift_action> sent;
  int32_t newSignIns = 0;
};

TEST_F(GiftsManagerTest, ACooldownEndsAtExactlyItsSecondAndTheServersShorterOneWins) {
  // A user without any record is free in both directions.
  EXPECT_TRUE(gifts.CanSendGiftToUser("u-a"));
  EXPECT_TRUE(gifts.CanSendGiftRequestToUser("u-a"));
  protocol::session_state session;
  *session.add_last_sent_gifts() = Exchange("u-a", "Ana", 0, 3600);
  *session.add_last_sent_gift_requests() = Exchange("u-b", "Bo", 0, 60);
  gifts.OnSessionStateReceived(session, false);
  // Ana's cooldown runs 3600 seconds from the session. At 3599 she is still blocked, and one
  // second later she is free: the end second itself already counts as over.
  gNow += 3599;
  EXPECT_FALSE(gifts.CanSendGiftToUser("u-a"));
  EXPECT_TRUE(gifts.CanSendGiftRequestToUser("u-a"));  // the other direction has its own
  gNow += 1;
  EXPECT_TRUE(gifts.CanSendGiftToUser("u-a"));  // an hour, though our own cooldown is a day
  EXPECT_TRUE(gifts.CanSendGiftRequestToUser("u-b"));
  // The cooldown came from the session alone, yet it must also be written to the device.
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"));
}

TEST_F(GiftsManagerTest, TheSessionFillsTheInboxAndHoldsBackWhatIsIncomplete) {
  protocol::session_state session;
  *session.add_last_received_gifts() = Exchange("free-account", "", 50);
  *session.add_last_received_gifts() = Exchange("free-account", "", 70);
  *session.add_last_received_gifts() = Exchange("u-a", "Ana", 100);
  *session.add_last_received_gifts() = Exchange("u-nameless", "", 100);
  *session.add_last_received_gifts() = Exchange("u-zero", "Zed", 0);
  *session.add_last_received_gift_requests() = Exchange("u-a", "Ana", 0);  // a gift from Ana waits: dropped
  *session.add_last_received_gift_requests() = Exchange("u-b", "Bo", 0);
  gifts.OnSessionStateReceived(session, false);

  const std::vector<GiftData> received = gifts.GetAllReceivedGifts();
  // Of five gifts, three are shown: 50 and 70 from the free account, then Ana's 100. The two free
  // ones share a user id and still both count, because free gifts are not limited to one entry per
  // user.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_TRUE(received[0].IsFreeGift);
  EXPECT_EQ(received[0].CoreDetails.DisplayName, "Freekick");
  EXPECT_EQ(received[2].CoreDetails.Id, "u-a");
  ASSERT_EQ(gifts.GetAllFulfillableGiftRequests().size(), 1u);
  EXPECT_EQ(gifts.GetAllFulfillableGiftRequests()[0].CoreDetails.Id, "u-b");
  // Held back are the gift without a name and the gift with amount 0.
  EXPECT_EQ(gifts.IncompleteGifts().size(), 2u);
  EXPECT_EQ(gifts.GetAllIdsOfGiftsToReturn(), std::vector<std::string>{"u-a"});  // free gifts are never returned

  // The friend list names the nameless sender; the gift of nothing stays unseen.
  const int32_t before = gifts.refreshes;
  Friends({Friend("u-nameless", "Nia_#3")});
  // Naming the sender moves one gift over: the inbox goes from 3 to 4 and the held-back list from
  // 2 to 1. The gift of amount 0 stays, as a friend's name cannot complete it.
  ASSERT_EQ(gifts.GetAllReceivedGifts().size(), 4u);
  EXPECT_EQ(gifts.GetAllReceivedGifts()[3].CoreDetails.DisplayName, "Nia_#3");
  EXPECT_EQ(gifts.GetAllReceivedGifts()[3].FacebookId, "fb-u-nameless");
  EXPECT_GT(gifts.refreshes, before);
  EXPECT_EQ(gifts.IncompleteGifts().size(), 1u);

  // A pushed gift from Bo replaces Bo's request.
  gifts.OnNewGiftReceived(Push(protocol::SendGift, "u-b", "Bo", 30));
  EXPECT_TRUE(gifts.GetAllFulfillableGiftRequests().empty());
  EXPECT_TRUE(gifts.GetGiftSentByUser("u-b").has_value());
}

TEST_F(GiftsManagerTest, ARequestFromAFriendTheCooldownBlocksWaitsForItsEnd) {
  gifts.SetGiftCooldown("u-b", gNow + 3600);  // the player gifted Bo an hour ago
  gifts.OnNewGiftRequestReceived(Push(protocol::SendGiftRequest, "u-b", "Bo", 0));
  // A request is valid only while its sender may be gifted, so this one is kept among the
  // incomplete ones and not lost.
  EXPECT_TRUE(gifts.GetAllFulfillableGiftRequests().empty());
  gNow += 3600;
  // No event follows the clock's move here, so the test asks for the re-check itself.
  gifts.EvaluateIncompleteItems();
  ASSERT_EQ(gifts.GetAllFulfillableGiftRequests().size(), 1u);
  // Gifting Bo again moves the request back until that cooldown ends.
  gifts.SetGiftCooldown("u-b", gNow + 10);
  gifts.EvaluateIncompleteItems();
  EXPECT_TRUE(gifts.GetAllFulfillableGiftRequests().empty());
  // The evaluation works both ways: a request that was already fulfillable returns to the
  // held-back list and is not dropped.
  EXPECT_EQ(gifts.IncompleteGiftRequests().size(), 1u);
}

TEST_F(GiftsManagerTest, TwoFreeGiftsOfOneAccountAreCollectedOneAtATime) {
  protocol::session_state session;
  *session.add_last_received_gifts() = Exchange("free-account", "", 50);
  *session.add_last_received_gifts() = Exchange("free-account", "", 70);
  gifts.OnSessionStateReceived(session, false);
  gifts.AcceptGift("free-account");
  ASSERT_EQ(sent.size(), 1u);
  // Both gifts answer to the same id; the earlier one, 50, is taken first.
  EXPECT_EQ(sent[0].amount(), 50u);
  Answer(protocol::ConsumeGift, "free-account");
  // Collecting brings coins, so the answer is followed by the balance update before the flow's end
  // is checked.
  protocol::user_info_update coins;
  coins.set_type(protocol::user_info_update::Coins);
  coins.set_final_amount(1050);
  SendMessagesToServerAction::DispatchUserInfoUpdate(coins);
  ASSERT_EQ(gifts.ended.size(), 1u);
  EXPECT_TRUE(gifts.ended[0].second);
  ASSERT_EQ(gifts.GetAllReceivedGifts().size(), 1u);
  // Only the collected gift leaves. Removing by user id would have taken the 70 as well.
  EXPECT_EQ(gifts.GetAllReceivedGifts()[0].Amount, 70u);
  EXPECT_TRUE(gifts.CanSendGiftToUser("free-account"));  // no cooldown for the game's own gifts
}

TEST_F(GiftsManagerTest, ASecondUserOnThisDeviceStartsWithNoCooldownsOrPicks) {
  gifts.SetGiftCooldown("u-a", gNow + 500);
  gifts.SetGiftRequestCooldown("u-a", gNow + 500);
  gifts.Suggestions().CreationRecords().UpdateRecord("u-a", gNow);
  // Written out to the device so that the later check for the missing key has something to detect.
  gifts.Suggestions().CreationRecords().PersistRecords();
  protocol::session_state same;
  gifts.OnSessionStateReceived(same, false);
  // An ordinary new session, even an empty one, keeps the cooldowns; only the new-user flag clears
  // them.
  EXPECT_FALSE(gifts.CanSendGiftToUser("u-a"));
  gifts.OnSessionStateReceived(same, true);
  EXPECT_TRUE(gifts.CanSendGiftToUser("u-a"));
  EXPECT_TRUE(gifts.CanSendGiftRequestToUser("u-a"));
  EXPECT_FALSE(gifts.Suggestions().CreationRecords().HasRecordForKey("u-a"));
  for (const char* key : {"time_records_gifts_cooldowns", "time_records_gift_requests_cooldowns",
                          "time_records_gift_suggestions_creation"}) {
    // The device store is checked too: if only the memory were cleared, the previous user's
    // records would be loaded again later.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
  }
}

TEST_F(GiftsManagerTest, SendingToThreeSendsThreeActionsAtOnceThenSetsTheirCooldowns) {
  gifts.SendGifts({"u-a", "u-b", "u-c"});
  EXPECT_EQ(SentTo(protocol::SendGift), (std::vector<std::string>{"u-a", "u-b", "u-c"}));
  // Another step's answer changes nothing.
  Answer(protocol::ConsumeGiftRequest, "u-a");
  Answer(protocol::SendGift, "u-a");
  Answer(protocol::SendGift, "u-b", protocol::gift_action_result::TooSoon);
  // Two of three recipients have answered, so the step is still open, and even u-a, whose gift
  // succeeded, has no cooldown yet.
  EXPECT_TRUE(gifts.ended.empty());
  EXPECT_TRUE(gifts.CanSendGiftToUser("u-a"));
  Answer(protocol::SendGift, "u-c");
  ASSERT_EQ(gifts.ended.size(), 1u);
  // One recipient's TooSoon fails the flow, but the chain ran on.
  EXPECT_EQ(gifts.ended[0], std::make_pair(GiftsManager::Flow::SendGifts, false));
  // The refused u-b is blocked like the others: the cooldown covers everyone the flow addressed,
  // whatever the single answers were.
  for (const char* id : {"u-a", "u-b", "u-c"}) EXPECT_FALSE(gifts.CanSendGiftToUser(id)) << id;
  EXPECT_TRUE(gifts.CanSendGiftRequestToUser("u-a"));

  gifts.SendGifts({});
  // With no recipients there is nothing to wait for, so the flow ends at once and counts as
  // successful.
  ASSERT_EQ(gifts.ended.size(), 2u);
  EXPECT_EQ(gifts.ended[1], std::make_pair(GiftsManager::Flow::SendGifts, true));
}

TEST_F(GiftsManagerTest, AcceptingAllSendsInOrderAndASilentServerEndsItFailedWithANewSignIn) {
  protocol::session_state session;
  *session.add_last_received_gifts() = Exchange("u-a", "Ana", 100);
  *session.add_last_received_gifts() = Exchange("u-b", "Bo", 200);
  *session.add_last_received_gift_requests() = Exchange("u-c", "Cy", 0);
  gifts.OnSessionStateReceived(session, false);
  gifts.AcceptAll();
  // Gifts back to both senders and the asker, nothing else before their answers.
  EXPECT_EQ(SentTo(protocol::SendGift), (std::vector<std::string>{"u-a", "u-b", "u-c"}));
  EXPECT_TRUE(SentTo(protocol::ConsumeGiftRequest).empty());
  for (const char* id : {"u-a", "u-b", "u-c"}) Answer(protocol::SendGift, id);
  // The next step starts only after the third SendGift answer, and collecting the gifts comes
  // last.
  EXPECT_EQ(SentTo(protocol::ConsumeGiftRequest), std::vector<std::string>{"u-c"});
  EXPECT_TRUE(SentTo(protocol::ConsumeGift).empty());
  Answer(protocol::ConsumeGiftRequest, "u-c");
  EXPECT_EQ(SentTo(protocol::ConsumeGift), (std::vector<std::string>{"u-a", "u-b"}));
  // One of the two answered, then silence.
  Answer(protocol::ConsumeGift, "u-a");
  // Brackets the timeout: nothing has ended after 4.9 seconds, and the flow has failed by 5.2.
  StepSeconds(4.9);
  EXPECT_TRUE(gifts.ended.empty());
  StepSeconds(0.3);
  ASSERT_EQ(gifts.ended.size(), 1u);
  EXPECT_EQ(gifts.ended[0], std::make_pair(GiftsManager::Flow::AcceptAll, false));
  // The silence is reported once, although the chain had several steps.
  EXPECT_EQ(newSignIns, 1);
  EXPECT_EQ(gifts.GetAllReceivedGifts().size(), 2u);  // nothing taken away on the device
  EXPECT_EQ(gifts.alreadyConsumed, 0);
}

TEST_F(GiftsManagerTest, AGiftAlreadyCollectedElsewhereLeavesWithTheNoticeAndAMissingOneStartsNothing) {
  gifts.OnNewGiftReceived(Push(protocol::SendGift, "u-a", "Ana", 100));
  gifts.AcceptGift("u-nobody");
  gifts.AcceptGiftRequest("u-a");
  // Neither call may begin a flow: nobody has no gift, and Ana sent a gift but no request. The two
  // kinds are looked up separately.
  EXPECT_TRUE(gifts.begun.empty());
  gifts.AcceptGift("u-a");
  Answer(protocol::ConsumeGift, "u-a", protocol::gift_action_result::AlreadyConsumed);
  // This answer ends the flow without a coins update. The flow counts as failed, yet the gift
  // leaves the inbox, and no cooldown is set for its sender.
  ASSERT_EQ(gifts.ended.size(), 1u);
  EXPECT_FALSE(gifts.ended[0].second);
  EXPECT_EQ(gifts.alreadyConsumed, 1);
  EXPECT_TRUE(gifts.GetAllReceivedGifts().empty());
  EXPECT_TRUE(gifts.CanSendGiftToUser("u-a"));
}


// The server collected the gift or the request (even when returning a gift was
// refused): the inbox no longer offers it, now or once the new cooldown ends.
TEST_F(GiftsManagerTest, ACollectionTheServerTookLeavesTheInboxWhenOnlyTheGiftBackWasRefused) {
  using T = protocol::gift_action_result;
  // The name is more than a label: the expectations below are derived from its text, so renaming a
  // case changes what is checked.
  struct Case {
    const char* name;
    std::function<void(RecordingGifts&)> start;
    std::vector<std::pair<protocol::gift_action_type, T::status_type>> answers;
    // True for the cases that collect a gift, which need a balance update after the last answer.
    bool coins;
  };
  // The answers follow the order of the flow's steps, since an answer of another type does not
  // advance the step that is waiting. Accepting all has two SendGift answers, one for Ana and one
  // for Cy, and the second is refused.
  const std::vector<Case> cases = {
      {"accept and return", [](RecordingGifts& g) { g.AcceptGiftAndReturn("u-a"); },
       {{protocol::SendGift, T::TooSoon}, {protocol::ConsumeGift, T::Success}},
       true},
      {"send what was asked", [](RecordingGifts& g) { g.AcceptGiftRequest("u-c"); },
       {{protocol::SendGift, T::TooSoon}, {protocol::ConsumeGiftRequest, T::Success}},
       false},
      {"send what was asked, all answered", [](RecordingGifts& g) { g.AcceptGiftRequest("u-c"); },
       {{protocol::SendGift, T::Success}, {protocol::ConsumeGiftRequest, T::Success}},
       false},
      {"accept all", [](RecordingGifts& g) { g.AcceptAll(); },
       {{protocol::SendGift, T::Success}, {protocol::SendGift, T::TooSoon}, {protocol::ConsumeGiftRequest, T::Success},
        {protocol::ConsumeGift, T::Success}},
       true},
  };
  for (const Case& c : cases) {
    protocol::session_state session;
    *session.add_last_received_gifts() = Exchange("u-a", "Ana", 100);
    *session.add_last_received_gift_requests() = Exchange("u-c", "Cy", 0);
    // A new user each time: no cooldown left from the case before.
    gifts.OnSessionStateReceived(session, true);
    // One manager runs through all the cases, so the earlier results go before the count of
    // exactly one is checked.
    gifts.ended.clear();
    c.start(gifts);
    // Each answer names u-a, even where Cy is the recipient, so these cases pass only if a step
    // counts answers by action type.
    for (const auto& [type, status] : c.answers) Answer(type, "u-a", status);
    if (c.coins) {
      protocol::user_info_update coins;
      coins.set_type(protocol::user_info_update::Coins);
      coins.set_final_amount(1100);
      SendMessagesToServerAction::DispatchUserInfoUpdate(coins);
    }
    ASSERT_EQ(gifts.ended.size(), 1u) << c.name;
    const std::string name = c.name;
    // True for every case except the one whose name says all were answered; the others contain a
    // TooSoon.
    const bool refused = name.find("all answered") == std::string::npos;
    EXPECT_EQ(gifts.ended[0].second, !refused) << c.name;  // a refusal still fails the flow
    // A search limited to position 0 tests for a prefix. Both cases that start this way only
    // fulfil Cy's request, so Ana's gift remains.
    const size_t giftsLeft = name.rfind("send what was asked", 0) == 0 ? 1u : 0u;
    // Accepting and returning deals with Ana alone, so Cy's request is the one left.
    const size_t requestsLeft = name == "accept and return" ? 1u : 0u;
    EXPECT_EQ(gifts.GetAllReceivedGifts().size(), giftsLeft) << c.name;
    // A request held back behind the new gift cooldown would come back once it ends.
    EXPECT_EQ(gifts.GetAllFulfillableGiftRequests().size() + gifts.IncompleteGiftRequests().size(), requestsLeft) << c.name;
    // A refused gift back must not be mistaken for a gift collected elsewhere.
    EXPECT_EQ(gifts.alreadyConsumed, 0) << c.name;
  }
}

}  // namespace gifts_manager_table_test
