// The shipped client of a player signed in through the social network, with
// friends' gifts waiting: collecting them all sends one gift action each,
// waits for every result and coin update and sets the balance once to the
// highest; a gift already collected elsewhere ends its flow with the notice
// and the balance untouched; a silent server ends the flow after its time-out.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "social/friends/RoreviVozer.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"

namespace gifts_journey_test {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using freekick::testing::GiftAnswers;
using protocol::req;

struct FlowRecorder : RoreviVozer::FlowEventsListener {
  void OnGiftFlowBegin(GiftsManager::Flow) override { ++begun; }
  void OnGiftFlowEnd(GiftsManager::Flow flow, bool success) override { ended.emplace_back(flow, success); }
  int32_t begun = 0;
  std::vector<std::pair<GiftsManager::Flow, bool>> ended;
};

class GiftsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-gifted", "gifted-token", 9, [](protocol::session_state& s) { s.set_user_coins(1000); });
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      if (FriendAnswers().Answer(request, replies)) GiftAnswers::PushAll(replies, true);
      GiftAnswers::Answer(request, replies);
    });
  }

  void TearDown() override {
    if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->FlowEvents().RemoveListener(&flows_);
    ClientFixture::TearDown();
  }

  // In the lobby with the four gifts in the inbox.
  void InTheLobbyWithGifts() {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return RoreviVozer::Instance()->GetAllReceivedGifts().size() == 4; }));
    RoreviVozer::Instance()->FlowEvents().AddListener(&flows_);
  }

  std::vector<protocol::gift_action> ConsumesSent() const {
    std::vector<protocol::gift_action> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::GiftActionRequest && r.gift_action_request_data().type() == protocol::ConsumeGift)
        out.push_back(r.gift_action_request_data());
    return out;
  }

  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }

  FlowRecorder flows_;
};

TEST_F(GiftsJourneyTest, CollectingEveryGiftSetsTheBalanceOnceToTheHighestFinalAmount) {
  InTheLobbyWithGifts();
  // The one already collected elsewhere goes first, alone.
  RoreviVozer::Instance()->AcceptGift(GiftAnswers::kCollectedElsewhere.userId);
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::AcceptGift, false));
  EXPECT_EQ(Coins(), 1000u);
  EXPECT_FALSE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_EQ(RoreviVozer::Instance()->GetAllReceivedGifts().size(), 3u);

  RoreviVozer::Instance()->AcceptAll();
  EXPECT_TRUE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 2; }));
  EXPECT_EQ(flows_.ended[1], std::make_pair(GiftsManager::Flow::AcceptAll, true));
  EXPECT_EQ(Coins(), 1500u);
  const std::vector<protocol::gift_action> consumes = ConsumesSent();
  ASSERT_EQ(consumes.size(), 4u);
  EXPECT_EQ(consumes[1].other_party().user_id(), GiftAnswers::kGifts[0].userId);
  EXPECT_EQ(consumes[1].amount(), 200u);
  EXPECT_TRUE(RoreviVozer::Instance()->GetAllReceivedGifts().empty());
  // The three senders were gifted back and wait out their cooldown.
  for (const GiftAnswers::Gift& gift : GiftAnswers::kGifts)
    EXPECT_FALSE(RoreviVozer::Instance()->CanInteractWithUser(gift.userId, false)) << gift.userId;
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"));
}

TEST_F(GiftsJourneyTest, ASilentServerEndsTheFlowWithoutSuccessAfterFiveSeconds) {
  InTheLobbyWithGifts();
  peer_->GoSilent();
  RoreviVozer::Instance()->AcceptGift(GiftAnswers::kGifts[0].userId);
  StepSeconds(4.8);
  EXPECT_TRUE(flows_.ended.empty());
  EXPECT_TRUE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_TRUE(RunUntil([&] { return !flows_.ended.empty(); }, 60));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::AcceptGift, false));
  EXPECT_FALSE(RoreviVozer::Instance()->FlowIsInProgress());
  EXPECT_EQ(Coins(), 1000u);
  // Not collected: still there to be tried again.
  EXPECT_EQ(RoreviVozer::Instance()->GetAllReceivedGifts().size(), 4u);
}

}  // namespace gifts_journey_test
