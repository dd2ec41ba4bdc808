/*
 * Exercises the advert code at two levels: the placement states on their own, fed directly with
 * protocol messages, and the whole ReroraVideoAds component talking to a scripted server peer. The
 * exchange tests send token and reward requests, let the peer answer, stay silent or answer late,
 * and step time past the shortened time-outs. The component reports through the F hooks, which the
 * fixture either routes back into it or records in `heard`, so the tests can compare the order of
 * effects as well as their presence. The common rule under test is that answers belong to requests
 * in sending order, even when the caller has already given up.
 */
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "net/FeatureServices.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/adverts.pb.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using protocol::video_ads_response;
using F = net::FeatureServices;

// ---------------------------------------------------------------- placement states

class PlacementStatesTest : public EngineFixture {};

// Each case starts a cooldown, steps the clock and reads back what is left. A cooldown of -1 keeps
// a reset time of -1 and still counts as ready. With 10 s, 9.4 s elapsed counts as 9 and leaves 1,
// so it is not ready, while 30 s elapsed leaves 0 and not -20.
TEST_F(PlacementStatesTest, CooldownsCountWholeSecondsOfNativeTime) {
  struct Case {
    int32_t cooldown;
    double after;
    int32_t resetTime;
    bool ready;
  };
  // 9.6 s rounds to 10; 9.5 to the even 10 and 8.5 to the even 8.
  for (const Case c : {Case{-1, 5.0, -1, true}, Case{10, 9.6, 0, true}, Case{10, 9.4, 1, false}, Case{10, 9.5, 0, true},
                       Case{10, 8.5, 2, false}, Case{10, 30.0, 0, true}, Case{0, 0.0, 0, true}}) {
    // A new state for each case, so its cooldown starts at the clock reading of that case and not
    // at an earlier one's.
    CooldownPlacementConfiguration state;
    protocol::video_cooldown data;
    data.set_cooldown(c.cooldown);
    state.OnDataFromSessionStateReceived(&data);
    // Receiving data is what enables the placement; the value does not matter, as the -1 and 0
    // cases show.
    EXPECT_TRUE(state.IsEnabled());
    StepSeconds(c.after);
    EXPECT_EQ(state.GetResetTime(), c.resetTime) << c.cooldown << " after " << c.after;
    EXPECT_EQ(state.IsReady(), c.ready) << c.cooldown << " after " << c.after;
  }
}

// Feeds one configuration three times: a partial message, the same message with more placements,
// then null. Each feed must replace the outcome of the one before it.
TEST_F(PlacementStatesTest, SessionDataEnablesEachPlacementAndItsAbsenceDisablesAll) {
  VideoAdsConfiguration config;
  protocol::video_ads data;
  data.mutable_video_interstitial_data()->set_num_sessions_to_skip(0);
  data.mutable_video_interstitial_data()->set_max_per_session(1);
  data.mutable_video_interstitial_data()->set_match_rate(1);
  // Without the open-bag cooldown the speed-up advert's gives the timed bags theirs.
  data.mutable_video_indexed_timed_bag_reduce_time_data()->set_cooldown(25);
  data.mutable_video_indexed_timed_bag_reduce_time_data()->set_counter(0);
  config.OnDataFromSessionStateReceived(&data);
  // An interstitial and the timed bag speed-up do not count as video ads being enabled, although
  // the timed bag placement itself is on.
  EXPECT_FALSE(config.VideoAdsAreEnabled());
  EXPECT_TRUE(config.JustInterstitialsAreEnabled());
  EXPECT_TRUE(config.timedBagConfig.IsEnabled());
  // No time is stepped after the feed, so the full 25 s are still left.
  EXPECT_EQ(config.timedBagConfig.GetResetTime(), 25);
  EXPECT_FALSE(config.progressivePrizeConfig.IsEnabled());
  EXPECT_FALSE(config.cupEventConfig.IsEnabled());

  // The message is extended, not rebuilt: the interstitial part is still in it when
  // JustInterstitialsAreEnabled turns false below.
  data.mutable_video_progressive_reward_data()->set_prize_index(1);
  data.mutable_video_cup_event_data()->set_cooldown(5);
  config.OnDataFromSessionStateReceived(&data);
  EXPECT_TRUE(config.VideoAdsAreEnabled());
  EXPECT_FALSE(config.JustInterstitialsAreEnabled());
  EXPECT_TRUE(config.progressivePrizeConfig.IsEnabled());
  EXPECT_TRUE(config.cupEventConfig.IsEnabled());

  // Null stands for a session state without adverts. It must switch off what the earlier feeds
  // enabled and also drop the stored ladder data, or a stale ladder could still be read.
  config.OnDataFromSessionStateReceived(nullptr);
  EXPECT_FALSE(config.VideoAdsAreEnabled() || config.JustInterstitialsAreEnabled());
  EXPECT_FALSE(config.progressivePrizeConfig.IsEnabled() || config.timedBagConfig.IsEnabled() ||
               config.cupEventConfig.IsEnabled());
  EXPECT_FALSE(config.progressivePrizeConfig.data.has_value());
}

// The ladder has two prizes. Index 2 is still on it, and only index 3, past the list's size, makes
// it completed.
TEST_F(PlacementStatesTest, TheLadderCompletesPastItsLastPrizeAndANewLadderEndsAReset) {
  ProgressivePlacementConfiguration ladder;
  protocol::video_progressive data;
  data.set_cooldown(-1);
  data.set_prize_index(2);
  data.add_prize_list();
  data.add_prize_list();
  // Set by hand as if a reset had been requested; the arrival of new ladder data must clear it.
  ladder.isResetting = true;
  ladder.OnDataFromSessionStateReceived(&data);
  EXPECT_FALSE(ladder.isResetting);
  EXPECT_FALSE(ladder.IsCompleted());
  // A reset time of -1 never resets.
  EXPECT_FALSE(ladder.ShouldResetNow());

  protocol::video_progressive next = data;
  next.set_prize_index(3);
  // Advance takes the new ladder but keeps the one it replaces in prevData, which is why index 2
  // can still be read there afterwards.
  ladder.Advance(next);
  EXPECT_TRUE(ladder.IsCompleted());
  ASSERT_TRUE(ladder.prevData.has_value());
  EXPECT_EQ(ladder.prevData->prize_index(), 2);
}

// ---------------------------------------------------------------- the exchange with the server

class VideoAdsExchangeTest : public OpenSessionFixture {
 protected:
  // The base fixture goes first, since the components are created on top of it. The user id set
  // here turns up in the session ids the tests expect, such as "u7_Cupevent_admob".
  void SetUp() override {
    OpenSessionFixture::SetUp();
    PlayerData* player = CreateWith<PlayerData>("PlayerData");
    player->userData.id = "u7";
    ads = CreateWith<ReroraVideoAds>("ReroraVideoAds");
    // Two seconds keep the time-out tests short; they step relative to these fields, so the value
    // can change without touching most of them.
    ads->tokenTimeoutSeconds = ads->rewardTimeoutSeconds = 2.0f;
    F::hideWaitingPanel = [this] { heard.push_back("hide wait"); };
    // This hook and the next hand the server's answers back to the component, closing the loop
    // from request to callback.
    F::videoAdsResponse = [this](const video_ads_response& a) { ads->ProcessRewardResponse(a); };
    F::videoAdsToken = [this](const protocol::video_ads_token_response& a) { ads->ProcessTokenResponse(a); };
    // Applies a cooldown sent by the server to the placement it names. The tests read the result
    // back through GetResetTime.
    F::resetAdvertCooldown = [this](int32_t p, int32_t s) {
      ads->VideoAdsConfig().CooldownOf(static_cast<video_ads_response::placement_id>(p))->ResetCooldownFromServer(s);
    };
    F::timedBagAdvertReward = [this] { heard.push_back("timed bag reward"); };
    // Records the result and the placement number together, so a granted timed bag reads "success
    // 2".
    F::rewardedVideoShown = [this](int32_t p, const std::string& r) { heard.push_back(r + " " + std::to_string(p)); };
  }
  // The server answers a finished video with this reward, and each token request with "tok-" and its session id.
  void AnswerWith(std::optional<video_ads_response> reward, bool answerTokens = true) {
    // The values are captured by copy because the responder is called long after AnswerWith has
    // returned. Without a reward the end request is left unanswered, and without answerTokens so
    // is the token request, which is how the tests provoke time-outs.
    peer_->SetResponder([reward, answerTokens](const req& r, std::vector<req>& replies) {
      if (r.type() == req::VideoAdsEndRequest && reward) {
        req a;
        a.set_type(req::VideoAdsResponse);
        *a.mutable_video_ads_response_data() = *reward;
        replies.push_back(a);
      }
      if (r.type() == req::VideoAdsTokenRequest && answerTokens) {
        req a;
        a.set_type(req::VideoAdsTokenResponse);
        a.mutable_video_ads_token_response_data()->set_token("tok-" + r.video_ads_token_request_data().sid());
        replies.push_back(a);
      }
    });
  }
  // The cooldown of 40 is part of the answer whatever the result is, so a test can tell whether a
  // refused answer was wrongly applied.
  static video_ads_response OpenTimedBag(video_ads_response::video_result_id result) {
    video_ads_response a;
    a.set_placement(video_ads_response::openTimedBag);
    a.set_result(result);
    a.mutable_video_ads_data()->mutable_video_open_timed_bag_data()->set_cooldown(40);
    return a;
  }
  ReroraVideoAds* ads = nullptr;
  std::vector<std::string> heard;
};

TEST_F(VideoAdsExchangeTest, TokenRequestsGoOneAtATimeWithTheirSessionIds) {
  // The speed-up's session id names the chosen bag: slot 0 gives the "_1" at the end of the
  // expected token.
  F::selectedTimedBag = [] {
    net::SelectedTimedBag bag;
    bag.slot = 0;
    return std::optional<net::SelectedTimedBag>(bag);
  };
  AnswerWith(std::nullopt);
  std::vector<std::string> tokens;
  ads->CallRequestToken("cupevent", [&](const std::string& t) { tokens.push_back(t); });
  ads->CallRequestToken("timedBagReduceTime", [&](const std::string& t) { tokens.push_back(t); });
  ads->CallRequestToken("interstitial", [&](const std::string& t) { tokens.push_back(t); });
  // The second waits for the first answer before it goes out.
  EXPECT_EQ(ReroraVideoAds::QueuedTokenRequests(), 2u);
  ASSERT_TRUE(StepUntil([&] { return tokens.size() == 3; }));
  // The tokens show how each advert name is spelled in its session id. "interstitial" has no
  // placement of its own there and goes out as "Unknown".
  EXPECT_EQ(tokens, (std::vector<std::string>{"tok-u7_Cupevent_admob", "tok-u7_timedBagReduceTime_admob_1",
                                              "tok-u7_Unknown_admob"}));
  const std::vector<req> sent = SentOf(req::VideoAdsTokenRequest);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].video_ads_token_request_data().provider(), "admob");
}

// With a 2 s limit, nothing may happen after 1 s. Another 1.5 s makes 2.5 s, and the first caller
// gets an empty token as its failure.
TEST_F(VideoAdsExchangeTest, AnUnansweredTokenFailsItsAdvertAndLetsTheNextOneGo) {
  AnswerWith(std::nullopt, false);
  std::vector<std::string> tokens;
  ads->CallRequestToken("cupevent", [&](const std::string& t) { tokens.push_back("first:" + t); });
  ads->CallRequestToken("progressiveReward", [&](const std::string& t) { tokens.push_back("second:" + t); });
  ASSERT_TRUE(Reaches(req::VideoAdsTokenRequest, 1));
  StepSeconds(ads->tokenTimeoutSeconds - 1, 0.25);
  EXPECT_TRUE(tokens.empty());
  StepSeconds(1.5, 0.25);
  EXPECT_EQ(tokens, std::vector<std::string>{"first:"});
  // The time-out must also free the queue: the second request goes out and is now the one being
  // waited for.
  ASSERT_TRUE(Reaches(req::VideoAdsTokenRequest, 2));
  EXPECT_TRUE(ads->IsWaitingForToken());
}

TEST_F(VideoAdsExchangeTest, ALateTokenOfAGivenUpRequestIsNotTakenForTheNextOne) {
  // A slow server: the first request's answer comes only with the second's, after its time-out.
  auto firstSid = std::make_shared<std::string>();
  // The responder keeps state between calls, so the session id and its lock are shared by pointer
  // and live as long as the responder does.
  auto mutex = std::make_shared<std::mutex>();
  peer_->SetResponder([firstSid, mutex](const req& r, std::vector<req>& replies) {
    if (r.type() != req::VideoAdsTokenRequest) return;
    std::lock_guard lock(*mutex);
    // The first request is only remembered. Its answer is held back until a second request
    // arrives.
    if (firstSid->empty()) {
      *firstSid = r.video_ads_token_request_data().sid();
      return;
    }
    // The old answer is sent first, so it reaches the component while the second request is
    // waiting, which is the case that could mix them up.
    for (const std::string& sid : {*firstSid, r.video_ads_token_request_data().sid()}) {
      req a;
      a.set_type(req::VideoAdsTokenResponse);
      a.mutable_video_ads_token_response_data()->set_token("tok-" + sid);
      replies.push_back(a);
    }
  });
  std::vector<std::string> tokens;
  ads->CallRequestToken("cupevent", [&](const std::string& t) { tokens.push_back("first:" + t); });
  ASSERT_TRUE(Reaches(req::VideoAdsTokenRequest, 1));
  StepSeconds(ads->tokenTimeoutSeconds + 0.5, 0.25);
  ASSERT_EQ(tokens, std::vector<std::string>{"first:"});

  ads->CallRequestToken("progressiveReward", [&](const std::string& t) { tokens.push_back("second:" + t); });
  ASSERT_TRUE(StepUntil([&] { return tokens.size() == 2; }));
  // Had the late answer been taken for the second request, this would read
  // "second:tok-u7_Cupevent_admob".
  EXPECT_EQ(tokens[1], "second:tok-u7_progressiveReward_admob");
  EXPECT_FALSE(ads->IsWaitingForToken());
}

// Follows one granted reward from the request to its effects. The token goes to the server
// unchanged, and the caller hears of success once, with the answer attached.
TEST_F(VideoAdsExchangeTest, AGrantedRewardIsAppliedThroughTheConnectionOnce) {
  AnswerWith(OpenTimedBag(video_ads_response::Success));
  std::vector<std::string> rewards;
  ads->CallRequestReward("openTimedBag", "raw-token", [&](bool ok, const std::optional<video_ads_response>& a) {
    rewards.push_back(std::string(ok ? "ok " : "failed ") + (a ? std::to_string(a->placement()) : "none"));
  });
  ASSERT_TRUE(StepUntil([&] { return !rewards.empty(); }));
  const std::vector<req> sent = SentOf(req::VideoAdsEndRequest);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].video_ads_end_request_data().token(), "raw-token");
  EXPECT_EQ(rewards, std::vector<std::string>{"ok 2"});
  // The order matters here: the waiting panel is hidden first, then the placement's own reward is
  // reported, and the general notice comes last.
  EXPECT_EQ(heard, (std::vector<std::string>{"hide wait", "hide wait", "timed bag reward", "success 2"}));
  EXPECT_EQ(ads->VideoAdsConfig().timedBagConfig.GetResetTime(), 40);
  EXPECT_FALSE(ads->IsWaitingForReward());

  // A second answer finds nobody waiting.
  heard.clear();
  // Delivered straight to the component, past the peer. No request is open or owed an answer, so
  // not even the waiting panel is touched.
  ads->ProcessRewardResponse(OpenTimedBag(video_ads_response::Success));
  EXPECT_TRUE(heard.empty());
}

TEST_F(VideoAdsExchangeTest, ARefusedRewardChangesNothingAndALateOneIsIgnored) {
  AnswerWith(OpenTimedBag(video_ads_response::CooldownNotExpired));
  int32_t calls = 0;
  ads->CallRequestReward("openTimedBag", "t1", [&](bool, const std::optional<video_ads_response>&) { ++calls; });
  ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
  // A refusal still hides the waiting panel and calls back, but no reward is reported, and the 40
  // s in the refused answer must not start a cooldown.
  EXPECT_EQ(heard, (std::vector<std::string>{"hide wait", "hide wait"}));
  EXPECT_FALSE(ads->VideoAdsConfig().timedBagConfig.IsEnabled());
  EXPECT_EQ(ads->VideoAdsConfig().timedBagConfig.initCooldown, -1);

  // No answer in time: a failure for the caller; the granted answer that comes after still pays, once.
  heard.clear();
  // Replaces the responder, so the request for t2 gets no answer from the peer.
  AnswerWith(std::nullopt);
  bool failed = false;
  ads->CallRequestReward("openTimedBag", "t2", [&](bool ok, const std::optional<video_ads_response>& a) {
    failed = !ok && !a;
  });
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 2));
  // Half a second past the limit. The caller gets a failure without an answer, which differs from
  // a refusal, where there is one.
  StepSeconds(ads->rewardTimeoutSeconds + 0.5, 0.25);
  EXPECT_TRUE(failed);
  EXPECT_EQ(heard, std::vector<std::string>{"hide wait"});
  heard.clear();
  ads->ProcessRewardResponse(OpenTimedBag(video_ads_response::Success));
  EXPECT_EQ(heard, (std::vector<std::string>{"hide wait", "hide wait", "timed bag reward", "success 2"}));
  EXPECT_EQ(ads->VideoAdsConfig().timedBagConfig.GetResetTime(), 40);
  heard.clear();
  // The late answer used up the one t2 was owed, so a further one has no request behind it.
  ads->ProcessRewardResponse(OpenTimedBag(video_ads_response::Success));
  EXPECT_TRUE(heard.empty());
}

// Answers do not say which request they are for, so the test checks that they are matched oldest
// first. Requests that timed out keep their place in that order until their answer arrives.
TEST_F(VideoAdsExchangeTest, EachRewardAnswerIsTheOldestRequestsWhetherItStillWaitsOrGaveUp) {
  AnswerWith(std::nullopt);
  std::vector<std::string> rewards;
  // Makes a callback that notes who was called and with what; `who` is copied so each callback
  // keeps its own label.
  const auto record = [&rewards](std::string who) {
    return [&rewards, who](bool ok, const std::optional<video_ads_response>& a) {
      rewards.push_back(who + (ok ? " ok " : " failed ") + (a ? std::to_string(a->placement()) : "none"));
    };
  };
  const auto ladder = [](int32_t coins) {
    video_ads_response a;
    a.set_placement(video_ads_response::progressiveReward);
    a.set_result(video_ads_response::Success);
    protocol::item_won* won = a.mutable_video_ads_data()->mutable_video_progressive_reward_data()->add_given_items();
    won->set_items_id(8000);
    won->set_quantity(coins);
    return a;
  };
  // Grants are recorded under the token of the request they pay, so this tells which request an
  // answer was matched to, even when its callback was no longer called.
  const auto paid = [](const std::string& token) {
    return GrantApplier::Instance().WasApplied(GrantApplier::Key("advert_reward", token));
  };

  // Two videos waiting at once: the server's first answer is the first video's.
  ads->CallRequestReward("progressiveReward", "t1", record("first"));
  ads->CallRequestReward("openTimedBag", "t2", record("second"));
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 2));
  EXPECT_TRUE(ads->IsWaitingForReward());
  ads->ProcessRewardResponse(ladder(10));
  EXPECT_EQ(rewards, std::vector<std::string>{"first ok 1"});
  EXPECT_TRUE(ads->IsWaitingForReward());
  ads->ProcessRewardResponse(OpenTimedBag(video_ads_response::Success));
  EXPECT_EQ(rewards, (std::vector<std::string>{"first ok 1", "second ok 2"}));
  EXPECT_FALSE(ads->IsWaitingForReward());
  EXPECT_TRUE(paid("t1"));
  // The timed bag answer carries a cooldown but no items, so nothing is recorded as granted under
  // t2.
  EXPECT_FALSE(paid("t2"));

  // The first gives up; the second goes out before the first's late answer comes.
  rewards.clear();
  ads->CallRequestReward("progressiveReward", "t3", record("third"));
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 3));
  StepSeconds(ads->rewardTimeoutSeconds + 0.5, 0.25);
  EXPECT_EQ(rewards, std::vector<std::string>{"third failed none"});
  ads->CallRequestReward("progressiveReward", "t4", record("fourth"));
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 4));
  ads->ProcessRewardResponse(ladder(20));
  EXPECT_EQ(rewards, std::vector<std::string>{"third failed none"}) << "the late answer is not the fourth's";
  // The late answer pays the third request, whose caller had already been told of the failure. The
  // fourth stays unpaid and still waiting.
  EXPECT_TRUE(paid("t3"));
  EXPECT_FALSE(paid("t4"));
  EXPECT_TRUE(ads->IsWaitingForReward());
  ads->ProcessRewardResponse(ladder(30));
  EXPECT_EQ(rewards, (std::vector<std::string>{"third failed none", "fourth ok 1"}));
  EXPECT_TRUE(paid("t4"));
}

// Unlike a time-out, a lost connection leaves no answers owed. If t1 and t2 kept their places, the
// answer to t3 would be taken for t1's and t3 would go on waiting.
TEST_F(VideoAdsExchangeTest, ALostConnectionEndsEveryWaitingRewardAndOwesNoAnswerToALaterOne) {
  AnswerWith(std::nullopt);
  std::vector<std::string> rewards;
  for (const char* token : {"t1", "t2"}) {
    ads->CallRequestReward("openTimedBag", token, [&rewards, name = std::string(token)](
                                                      bool ok, const std::optional<video_ads_response>&) {
      rewards.push_back(name + (ok ? " ok" : " failed"));
    });
  }
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 2));
  ads->OnConnectionLost();
  // Both callers are failed at once, in the order they asked, without waiting for the time-out.
  EXPECT_EQ(rewards, (std::vector<std::string>{"t1 failed", "t2 failed"}));
  EXPECT_FALSE(ads->IsWaitingForReward());

  // The new connection's answer belongs to the request it carried.
  ads->CallRequestReward("openTimedBag", "t3", [&rewards](bool ok, const std::optional<video_ads_response>&) {
    rewards.push_back(ok ? "t3 ok" : "t3 failed");
  });
  ASSERT_TRUE(Reaches(req::VideoAdsEndRequest, 3));
  ads->ProcessRewardResponse(OpenTimedBag(video_ads_response::Success));
  EXPECT_EQ(rewards.back(), "t3 ok");
  EXPECT_FALSE(ads->IsWaitingForReward());
}

// The ladder's cooldown is 1 s, so nothing may be asked after 0.1 s. Once it has run out the
// component asks by itself, without any call from the test.
TEST_F(VideoAdsExchangeTest, ALadderDueForItsResetIsAskedOnceAndAgainAfterTheBackOffUntilTheInterfaceHoldsIt) {
  protocol::video_ads data;
  data.mutable_video_progressive_reward_data()->set_cooldown(1);
  data.mutable_video_progressive_reward_data()->set_prize_index(1);
  ads->OnDataFromSessionStateReceived(&data);
  Step(0.1);
  EXPECT_EQ(CountOf(req::VideoAdsResetProgressiveRequest), 0u);
  // Due after a second: one request, asked again only after the back-off while unanswered.
  ads->ladderResetRetrySeconds = 2.0f;
  StepSeconds(1.0, 0.1);
  ASSERT_TRUE(Reaches(req::VideoAdsResetProgressiveRequest, 1));
  // 1.5 s is still inside the 2 s back-off.
  StepSeconds(1.5, 0.1);
  // Frames that do not move the clock: they give a request sent too early the chance to reach the
  // peer and be counted, without using up the back-off.
  for (int32_t i = 0; i < 20; ++i) Step(0.0);
  EXPECT_EQ(CountOf(req::VideoAdsResetProgressiveRequest), 1u);
  // Brings the time since the first request to about 2.3 s, past the back-off, so the second one
  // is due.
  StepSeconds(0.8, 0.1);
  ASSERT_TRUE(Reaches(req::VideoAdsResetProgressiveRequest, 2));
  ads->VideoAdsConfig().progressivePrizeConfig.canResetCooldown = false;
  const size_t before = CountOf(req::VideoAdsResetProgressiveRequest);
  StepSeconds(1.0, 0.1);
  for (int32_t i = 0; i < 20; ++i) Step(0.0);
  EXPECT_EQ(CountOf(req::VideoAdsResetProgressiveRequest), before);
}

}  // namespace
