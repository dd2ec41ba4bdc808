// The rewarded video's game event: which placement flag is set and the
// progressive reward's prize index.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/watch_videoads.h"
#include "protocol/adverts.pb.h"
#include "testing/EngineFixture.h"
#include "testing/HeardGameEvents.h"

namespace video_event_test {

// Starts listening for watch_videoads after the event system is initialised, so a test can read
// the posted events as text from heard->data, in posting order.
class VideoEventTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RYGameEvents::GameEventsSystem::Initialize();
    heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::watch_videoads));
  }
  std::shared_ptr<freekick::testing::HeardGameEvents> heard;
};

// One answer is changed step by step through three calls, and the first of them must post nothing.
TEST_F(VideoEventTest, EachPlacementSetsItsOwnFlagAndOnlyAnAnswerWithVideoDataCounts) {
  using P = protocol::video_ads_response;
  protocol::video_ads_response answer;
  answer.set_placement(P::progressiveReward);
  ReroraMissionEventUtils::TriggerWatchVideoAdsGameEvent(answer);
  EXPECT_TRUE(heard->data.empty()) << "no video data, no event";

  // Filling in the nested reward also creates the video data around it, so the same placement now
  // posts an event.
  answer.mutable_video_ads_data()->mutable_video_progressive_reward_data()->set_prize_index(3);
  ReroraMissionEventUtils::TriggerWatchVideoAdsGameEvent(answer);
  answer.set_placement(P::bagcommoncard);
  // Only the reward goes; the video data itself stays present, so the event is posted but its
  // index falls back to -1.
  answer.mutable_video_ads_data()->clear_video_progressive_reward_data();
  answer.mutable_video_ads_data()->mutable_video_indexed_bag_common_card_data();
  ReroraMissionEventUtils::TriggerWatchVideoAdsGameEvent(answer);
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(heard->data.size(), 2u);
  EXPECT_EQ(heard->data[0],
            "progressiveReward:1; extraCard:0; cupEvent:0; openTimedBag:0; timedBagReduceTime:0; prizeIndex:3");
  EXPECT_EQ(heard->data[1],
            "progressiveReward:0; extraCard:1; cupEvent:0; openTimedBag:0; timedBagReduceTime:0; prizeIndex:-1");
}

}  // namespace video_event_test
