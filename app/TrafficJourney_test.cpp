// The connection's feature traffic in the shipped client: the session's event
// steps, server notices and a wheel spin, answered by the loopback game server
// and applied through the composition root's bindings.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "controller/GameManager.h"
#include "events/SpecialEventsManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "testing/ClientFixture.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

// Prepares a session with one running event and a server that answers a spin with three messages.
// Both must be in place before the test calls StartClient, since the session state is delivered
// while the client starts.
class TrafficJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first because peer_, used below, belongs to it.
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    protocol::cup_event_wrapped_data* current = session.mutable_session_state_data()->add_cup_event_status_list();
    current->set_cup_event_type("current");
    protocol::cup_event_status_data* status = current->mutable_cup_event_status();
    status->set_current_chapter_id(12);
    status->set_current_stage_id(1);
    status->set_secs_to_coming_soon(-1);
    status->set_secs_to_start(-1);
    status->set_secs_to_end(3600);
    status->set_secs_to_end_session(3600);
    status->set_secs_to_last_continue(60);
    status->set_free_ticket_available(true);
    status->set_lives(3);
    status->set_is_playing(false);
    status->set_max_stage_id(1);
    status->set_previous_stage_id(0);
    peer_->SetSessionState(session);
    // A spin wins coins; with it the server tells of the daily bonus and ends the event.
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      // Any other request gets no reply from this responder.
      if (request.type() != req::SpinRequest) return;
      req spin;
      spin.set_type(req::SpinResponse);
      protocol::spin_result* r = spin.mutable_spin_response_data();
      r->set_result(protocol::spin_result::Success);
      r->set_spins_left(4);
      r->set_secs_until_next_free_bonus_spin(0);
      r->set_is_gold(false);
      r->mutable_prize()->set_type(protocol::user_info_update::Coins);
      // The amounts fit a balance of 1000: 1000 + 50 = 1050. The test checks the final amount in
      // softCurrency.
      r->mutable_prize()->set_delta_amount(50);
      r->mutable_prize()->set_final_amount(1050);
      replies.push_back(spin);
      req bonus;
      bonus.set_type(req::TriggerDailyBonus);
      replies.push_back(bonus);
      req ended;
      // This update carries no event status. It is pushed last on purpose: once the test sees the
      // event end, the spin result and the daily bonus queued before it have had their turn.
      ended.set_type(req::CupEventStatusUpdate);
      replies.push_back(ended);
    });
  }
};

TEST_F(TrafficJourneyTest, TheSessionsEventASpinAndTheServersNoticesReachTheirFeatures) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  // The session's current event is running.
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  ASSERT_NE(events, nullptr);
  EXPECT_TRUE(events->HasActiveEvent());
  // These are static fields and may hold values from an earlier test. Clearing them means the
  // checks at the end can pass only if the server's answers set them.
  GameManager::FreeSpinAvailable = false;
  GameManager::FirstSessionGiftAvailable = false;

  ServerConnection::Instance()->SpinRequest();
  // Waits for the effect of the last of the three replies, so the checks below need no waits of
  // their own.
  ASSERT_TRUE(RunUntil([events] { return !events->HasActiveEvent(); }));
  PlayerData* player = PlayerData::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->userData.softCurrency, 1050u);
  EXPECT_EQ(player->GetDailySpinLeft(), 4);
  EXPECT_TRUE(GameManager::FreeSpinAvailable);
  EXPECT_TRUE(GameManager::FirstSessionGiftAvailable);
  // Catches a handler that logged an error even though the values came out right.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The advert manager of the shipped client: the session's placement states,
// the ladder's automatic reset and a rewarded video's reward.
class AdvertsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    protocol::video_ads* ads = session.mutable_session_state_data()->mutable_video_ads_status();
    // Due for its reset at once.
    ads->mutable_video_progressive_reward_data()->set_cooldown(0);
    // Starts at 4 so that it differs from the 1 in the reset answer; otherwise the test's wait for
    // index 1 would pass before any reset.
    ads->mutable_video_progressive_reward_data()->set_prize_index(4);
    // With -1 the timed bag has no wait, and the test expects it to be enabled and ready from the
    // start.
    ads->mutable_video_open_timed_bag_data()->set_cooldown(-1);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::VideoAdsResetProgressiveRequest) {
        req reset;
        reset.set_type(req::VideoAdsResetProgressiveResponse);
        protocol::video_ads_reset_progressive_response* r = reset.mutable_video_ads_reset_progressive_response_data();
        r->set_placement(protocol::video_ads_reset_progressive_response::progressiveReward);
        r->set_result(protocol::video_ads_reset_progressive_response::Success);
        // The new cooldown of 3600 means the ladder is no longer due, which ends the automatic
        // requests that the 0 set off.
        r->mutable_video_ads_data()->mutable_video_progressive_reward_data()->set_cooldown(3600);
        r->mutable_video_ads_data()->mutable_video_progressive_reward_data()->set_prize_index(1);
        replies.push_back(reset);
      }
      // The token must equal the one the test passes to CallRequestReward. With another token no
      // reply is sent and the test's wait would fail.
      if (request.type() == req::VideoAdsEndRequest && request.video_ads_end_request_data().token() == "watched") {
        req reward;
        reward.set_type(req::VideoAdsResponse);
        protocol::video_ads_response* r = reward.mutable_video_ads_response_data();
        r->set_placement(protocol::video_ads_response::openTimedBag);
        r->set_result(protocol::video_ads_response::Success);
        r->mutable_video_ads_data()->mutable_video_open_timed_bag_data()->set_cooldown(90);
        replies.push_back(reward);
      }
    });
  }
};

TEST_F(AdvertsJourneyTest, TheSessionsLadderResetsAndAWatchedVideosRewardRestartsItsCooldown) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  ASSERT_NE(ads, nullptr);
  // Held by reference, so the later checks read the manager's live state and not a copy taken
  // before the answers arrived.
  const VideoAdsConfiguration& config = ads->VideoAdsConfig();
  EXPECT_TRUE(config.VideoAdsAreEnabled());
  EXPECT_TRUE(config.timedBagConfig.IsEnabled());
  EXPECT_TRUE(config.timedBagConfig.IsReady());
  // The ladder was due: the server's new one stops the requests.
  ASSERT_TRUE(RunUntil([&] { return config.progressivePrizeConfig.data->prize_index() == 1; }));
  EXPECT_EQ(config.progressivePrizeConfig.GetResetTime(), 3600);
  // The flag marks a reset under way and must be down again once the new ladder has been applied.
  EXPECT_FALSE(config.progressivePrizeConfig.isResetting);

  // Empty until the callback runs, which separates "no answer yet" from a refused reward. The
  // callback writes to this local by reference, so the wait below has to finish before the test
  // ends.
  std::optional<bool> rewarded;
  ads->CallRequestReward(ReroraVideoAds::openTimedBagAdId, "watched",
                         [&](bool ok, const std::optional<protocol::video_ads_response>&) { rewarded = ok; });
  ASSERT_TRUE(RunUntil([&] { return rewarded.has_value(); }));
  EXPECT_TRUE(*rewarded);
  // The bag went from ready at -1 to a 90 second wait taken from the reward answer, so it must now
  // report not ready.
  EXPECT_EQ(config.timedBagConfig.GetResetTime(), 90);
  EXPECT_FALSE(config.timedBagConfig.IsReady());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
