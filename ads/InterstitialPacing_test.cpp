// Interstitial pacing: the session, match and per-run tests, the counters kept
// in the user's preferences, and what the advert manager lets the ad center
// preload. Also the manager's answers on environment and data protection.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "economy/ZeviveDoVari.h"
#include "rewards/TimedBagManager.h"
#include "services/PluginsUtils.h"
#include "services/ServicesEnvironments.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace interstitial_pacing_test {

using Adcenter::AdShownData;
using Adcenter::PlacementType;
using Adcenter::PreloadConditionType;
using Adcenter::ShowResult;
using RYPlayerPref::PlayerPrefWrapper;

// Three plain numbers in a row are easy to swap at a call: sessions to skip, most per run, then
// matches between two interstitials.
protocol::video_interstitial Pacing(int32_t skip, int32_t maxPerSession, int32_t matchRate) {
  protocol::video_interstitial pacing;
  pacing.set_num_sessions_to_skip(skip);
  pacing.set_max_per_session(maxPerSession);
  pacing.set_match_rate(matchRate);
  return pacing;
}

// Gives each test a started manager for user "u1" whose first session has already been counted.
class InterstitialPacingTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    // The order matters: the user's preferences are loaded before the manager exists, so its Start
    // finds them ready and counts the first session itself. The tests rely on that count.
    StartShared();
    PlayerPrefWrapper::InitializeUser("u1");
    ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsUserDataInitialized(); }));
    ads = CreateWith<ReroraVideoAds>("ReroraVideoAds");
    Step();
  }
  // A sign-in after `earlierSessions` sessions of the user.
  void SignInAfter(int32_t earlierSessions) {
    // Overwrites the counter that the start has already raised, then runs the sign-in handler
    // directly. The handler takes earlierSessions as this session's number and stores one more.
    PlayerPrefWrapper::SaveInt(ReroraVideoAds::pprefsKey_videoAdsSessionsCounter, earlierSessions);
    ads->OnRyPrefsUserDataLoaded();
  }
  void SessionWith(const protocol::video_interstitial& pacing) {
    // Only the interstitial part is filled in, so a test that needs a rewarded placement builds
    // its own message.
    protocol::video_ads data;
    *data.mutable_video_interstitial_data() = pacing;
    ads->OnDataFromSessionStateReceived(&data);
  }
  bool Preloads(PreloadConditionType condition) {
    return ads->CanPlacementBePreloaded(PlacementType::Interstitial, condition);
  }
  static AdShownData Shown(ShowResult result) {
    AdShownData data;
    data.Result = result;
    return data;
  }
  // A reference into the manager's own configuration, so a test can both read the counters and set
  // them.
  InterstitialPlacementConfiguration& pacing() { return ads->VideoAdsConfig().interstitialConfig; }

  ReroraVideoAds* ads = nullptr;
};

// The number in use is the count of earlier sessions, while the stored one already includes the
// current session: 0 in use and 1 stored, then 1 and 2 after the second sign-in.
TEST_F(InterstitialPacingTest, EachSignInCountsASessionOfTheUser) {
  // The start read the user's first session.
  EXPECT_EQ(ads->SessionsCounter(), 0);
  EXPECT_EQ(PlayerPrefWrapper::GetInt("_ppk_vasc", -1), 1);
  ads->OnMatchPlayed();
  ads->OnRyPrefsUserDataLoaded();
  EXPECT_EQ(ads->SessionsCounter(), 1);
  EXPECT_EQ(ads->MatchesPlayedInThisSession(), 0);
  EXPECT_EQ(PlayerPrefWrapper::GetInt("_ppk_vasc", -1), 2);
}

TEST_F(InterstitialPacingTest, SkippedSessionsHoldShowingBackAndPreloadingOneSessionLonger) {
  // With 2 sessions to skip, showing needs 2 >= 2 and so starts at two earlier sessions, while
  // preloading needs 2 < 3 and starts at three.
  const struct {
    int32_t earlierSessions;
    bool shows;
    bool preloadsAfterSessionState;
  } cases[] = {{0, false, false}, {1, false, false}, {2, true, false}, {3, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.earlierSessions);
    SignInAfter(c.earlierSessions);
    SessionWith(Pacing(2, 3, 0));
    // Two matches in every case, because the sign-in sets the session's match count back to 0 and
    // showing needs at least 2. That leaves the skipped sessions as the only thing that differs
    // between the cases.
    ads->OnMatchPlayed();
    ads->OnMatchPlayed();
    EXPECT_EQ(ads->GameLogicAllowsInterstitial(), c.shows);
    EXPECT_EQ(Preloads(PreloadConditionType::AfterSessionState), c.preloadsAfterSessionState);
    // Around another advert only the per-run limit counts.
    EXPECT_TRUE(Preloads(PreloadConditionType::WhileAnotherAdIsShowing));
    EXPECT_TRUE(Preloads(PreloadConditionType::AfterAdShown));
  }
}

TEST_F(InterstitialPacingTest, TheShowTestNeedsTwoMatchesTheMatchRateAndRoomInTheRun) {
  // Each row changes one condition. With one match played, the test for now sees 1 and refuses,
  // while the test for the next match sees 2 and allows. A match rate of 5 refuses at 4 matches
  // and allows at 5, and a maximum of 0 leaves no room, as 0 < 0 is false.
  const struct {
    const char* name;
    protocol::video_interstitial pacing;
    int32_t matchesThisSession;
    int32_t matchesSinceLast;
    bool now;
    bool onNextMatch;
  } cases[] = {
      {"first match of a session", Pacing(0, 3, 0), 1, 1, false, true},
      {"two matches", Pacing(0, 3, 0), 2, 2, true, true},
      {"match rate not reached", Pacing(0, 3, 5), 2, 4, false, false},
      {"match rate met", Pacing(0, 3, 5), 2, 5, true, true},
      {"no interstitials in a run", Pacing(0, 0, 0), 3, 3, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SignInAfter(0);
    SessionWith(c.pacing);
    for (int32_t i = 0; i < c.matchesThisSession; ++i) ads->OnMatchPlayed();
    // Set after the matches are played, because each OnMatchPlayed raises this counter as well.
    // The session's own count keeps the value from the loop.
    pacing().matchesPlayed = c.matchesSinceLast;
    EXPECT_EQ(ads->GameLogicAllowsInterstitial(), c.now);
    EXPECT_EQ(ads->GameLogicAllowsInterstitialOnNextMatch(), c.onNextMatch);
  }
  // Without pacing data nothing is allowed or preloaded.
  ads->OnDataFromSessionStateReceived(nullptr);
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial() || ads->GameLogicAllowsInterstitialOnNextMatch());
  EXPECT_FALSE(Preloads(PreloadConditionType::AfterAdShown));
}

TEST_F(InterstitialPacingTest, APurchaserIsNeverShownNorPreloadedAnInterstitial) {
  // Having a store alone changes nothing: the interstitial is still allowed below until the user
  // is marked as a purchaser.
  ZeviveDoVari* store = CreateWith<ZeviveDoVari>("ZeviveDoVari");
  SignInAfter(5);
  SessionWith(Pacing(0, 3, 0));
  ads->OnMatchPlayed();
  ads->OnMatchPlayed();
  EXPECT_TRUE(ads->GameLogicAllowsInterstitial());
  store->SetUserIsPurchaser(true);
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial());
  // The purchaser test comes before the choice by condition, so it has to hold for all three of
  // them.
  for (PreloadConditionType condition : {PreloadConditionType::AfterSessionState,
                                         PreloadConditionType::WhileAnotherAdIsShowing,
                                         PreloadConditionType::AfterAdShown}) {
    EXPECT_FALSE(Preloads(condition));
  }
}

TEST_F(InterstitialPacingTest, ASeenInterstitialCountsForTheRunAndStartsTheMatchCountAgain) {
  SignInAfter(1);
  // One interstitial per run and two matches between them, so both limits are exercised by a
  // single show.
  SessionWith(Pacing(0, 1, 2));
  ads->OnMatchPlayed();
  ads->OnMatchPlayed();
  // The count is written to the preferences with each match and not only when an interstitial has
  // been seen.
  EXPECT_EQ(PlayerPrefWrapper::GetInt("_ppk_vamp", -1), 2);
  ASSERT_TRUE(ads->GameLogicAllowsInterstitial());

  // A show that failed counts for nothing.
  ads->OnInterstitialVideoShown(Shown(ShowResult::Failed));
  EXPECT_EQ(pacing().numberOfVideoAdsSeen, 0);
  EXPECT_FALSE(ads->InterstitialWasShownAfterLastMatch());
  // A skipped one was seen.
  ads->OnInterstitialVideoShown(Shown(ShowResult::Skipped));
  EXPECT_EQ(pacing().numberOfVideoAdsSeen, 1);
  EXPECT_EQ(pacing().matchesPlayed, 0);
  EXPECT_EQ(PlayerPrefWrapper::GetInt("_ppk_vamp", -1), 0);
  EXPECT_TRUE(ads->InterstitialWasShownAfterLastMatch());
  EXPECT_TRUE(ads->InterstitialWasShownAfterLastSessionState());
  // The run's only interstitial has been used: 1 < 1 is false.
  EXPECT_FALSE(Preloads(PreloadConditionType::AfterAdShown));

  // The next match clears the match flag; a reconnection the session flag, not the run's count.
  ads->OnNewGameStarted();
  EXPECT_FALSE(ads->InterstitialWasShownAfterLastMatch());
  EXPECT_TRUE(ads->InterstitialWasShownAfterLastSessionState());
  SessionWith(Pacing(0, 1, 2));
  EXPECT_FALSE(ads->InterstitialWasShownAfterLastSessionState());
  EXPECT_EQ(pacing().numberOfVideoAdsSeen, 1);
  // Two more matches satisfy the match rate again, so the refusal below can only come from the
  // run's maximum, which the new session state did not reset.
  ads->OnMatchPlayed();
  ads->OnMatchPlayed();
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial());
}

TEST_F(InterstitialPacingTest, MatchesSinceTheLastInterstitialSurviveARestart) {
  for (int32_t i = 0; i < 3; ++i) ads->OnMatchPlayed();
  // Destroying the manager takes its pacing object with it. The new one reads the 3 matches back
  // from the preferences in its constructor, while the session's match count begins at 0 again.
  engine::Object::DestroyImmediate(ads->gameObject());
  ads = CreateWith<ReroraVideoAds>("ReroraVideoAds");
  Step();
  EXPECT_EQ(pacing().matchesPlayed, 3);
  EXPECT_EQ(ads->MatchesPlayedInThisSession(), 0);
}

TEST_F(InterstitialPacingTest, RewardedAdvertsPreloadForATimedCommonBagOrALadderWithPrizesLeft) {
  TimedBagManager* bags = CreateWith<TimedBagManager>("TimedBagManager");
  protocol::video_ads data;
  // Reaching for the mutable part makes it present in the message, and presence is what enables
  // the placement, whatever the cooldown's value.
  data.mutable_video_open_timed_bag_data()->set_cooldown(0);
  ads->OnDataFromSessionStateReceived(&data);
  const auto rewarded = [this] {
    return ads->CanPlacementBePreloaded(PlacementType::RewardedVideo, PreloadConditionType::AfterSessionState);
  };
  // The timed-bag placement is on, but no slot holds a bag.
  EXPECT_FALSE(rewarded());
  auto premium = std::make_shared<TimedBag>();
  premium->data = std::make_shared<TimedBagData>();
  premium->data->Category = BagData::BagCategory::timedPremium;
  premium->state = TimedBag::TimedBagState::Waiting;
  bags->BagsSlots.assign(4, nullptr);
  // A premium bag fills a slot but does not count, because the manager looks for the timedCommon
  // category.
  bags->BagsSlots[1] = premium;
  EXPECT_FALSE(rewarded());
  auto common = std::make_shared<TimedBag>(*premium);
  // The copied bag shares the premium bag's data pointer, so it gets data of its own before the
  // category is set. Otherwise the premium bag would turn common as well.
  common->data = std::make_shared<TimedBagData>();
  common->data->Category = BagData::BagCategory::timedCommon;
  common->slotId = 2;
  bags->BagsSlots[2] = common;
  // The manager asks for at least one full slot before it looks at the bags, so this has to hold
  // for the next check to mean anything.
  ASSERT_GE(bags->FullSlotsNumber(), 1);
  EXPECT_TRUE(rewarded());

  // The ladder alone: prizes left up to its last one.
  bags->BagsSlots.assign(4, nullptr);
  protocol::video_ads ladderOnly;
  protocol::video_progressive* ladder = ladderOnly.mutable_video_progressive_reward_data();
  // Two prizes, with positions counted from 1: position 2 is the last prize and still preloads,
  // while 3 is past the end and does not.
  ladder->add_prize_list();
  ladder->add_prize_list();
  for (const auto& [index, preloads] : {std::pair{2, true}, std::pair{3, false}}) {
    ladder->set_prize_index(index);
    ads->OnDataFromSessionStateReceived(&ladderOnly);
    EXPECT_EQ(rewarded(), preloads) << index;
  }
  EXPECT_FALSE(ads->CanPlacementBePreloaded(PlacementType::Unknown, PreloadConditionType::AfterSessionState));
}

TEST_F(InterstitialPacingTest, TheSwitchesReadThePlacementStates) {
  protocol::video_ads data;
  // A cooldown of 30 keeps the bag's button visible but not ready: the button depends on the
  // placement being enabled, readiness also on the clock.
  data.mutable_video_open_timed_bag_data()->set_cooldown(30);
  data.mutable_video_progressive_reward_data()->set_prize_index(2);
  data.mutable_video_progressive_reward_data()->set_cooldown(-1);
  ads->OnDataFromSessionStateReceived(&data);
  EXPECT_TRUE(ads->ShouldShowVideoButtonForBag());
  EXPECT_FALSE(ads->IsVideoAdReadyForBag());
  EXPECT_FLOAT_EQ(ads->VideoAdForBagCooldown(), 30.0f);
  EXPECT_FALSE(ads->ShouldShowVideoButtonForCupEvent());
  EXPECT_TRUE(ads->ShouldShowVideoButtonForProgressiveRewards());
  EXPECT_EQ(ads->ProgressiveVideoAdsProgress(), 2);
  EXPECT_EQ(ads->ProgressiveVideoAdsCooldown(), -1);
  // With -1 no cooldown runs, so the placement is ready and the time left is given as 0 and not as
  // -1.
  data.mutable_video_open_timed_bag_data()->set_cooldown(-1);
  ads->OnDataFromSessionStateReceived(&data);
  EXPECT_TRUE(ads->IsVideoAdReadyForBag());
  EXPECT_FLOAT_EQ(ads->VideoAdForBagCooldown(), 0.0f);
  ads->OnDataFromSessionStateReceived(nullptr);
  EXPECT_FALSE(ads->IsVideoAdReadyForBag() || ads->ShouldShowVideoButtonForBag());
  EXPECT_EQ(ads->ProgressiveVideoAdsProgress(), 0);
  EXPECT_FALSE(ads->ProgressiveVideoAdsCurrent().has_value());
}

TEST_F(InterstitialPacingTest, TheDataProtectionPolicyFollowsTheTargetedAdsConsent) {
  using Type = Adcenter::DataProtectionPolicyType;
  // The rows give relevance, consent and fallback status in that order. The fourth shows that a
  // fallback status brings GDPR and cancels a consent that was given.
  const struct {
    ReroraVideoAds::TargetedAdsConsent consent;
    Type type;
    bool given;
  } cases[] = {
      {{true, true, false}, Type::GDPR, true},
      {{true, false, false}, Type::GDPR, false},
      {{false, true, false}, Type::NoDataProtection, true},
      {{false, true, true}, Type::GDPR, false},
      {{false, false, false}, Type::NoDataProtection, false},
  };
  // The consent flow has reported for this player.
  ads->OnConsentReceived();
  for (const auto& c : cases) {
    ReroraVideoAds::targetedAdsConsent = [&c] { return std::optional(c.consent); };
    const Adcenter::DataProtectionPolicy policy = ads->GetCurrentDataProtectionPolicy();
    EXPECT_EQ(policy.PolicyType, c.type) << c.consent.relevantToUser << c.consent.given << c.consent.fallbackStatus;
    EXPECT_EQ(policy.ConsentGiven, c.given) << c.consent.relevantToUser << c.consent.given << c.consent.fallbackStatus;
  }
  // No answer from the consent flow: protected, without consent.
  ReroraVideoAds::targetedAdsConsent = nullptr;
  // With no hook the manager falls back to a default TargetedAdsConsent, and these two checks pin
  // what that default leads to.
  EXPECT_EQ(ads->GetCurrentDataProtectionPolicy().PolicyType, Type::GDPR);
  EXPECT_FALSE(ads->GetCurrentDataProtectionPolicy().ConsentGiven);
}

TEST_F(InterstitialPacingTest, TheDevelopmentAdvertsOnlyWhereTheServicesSwitchNamesThem) {
  EXPECT_EQ(ads->GetCurrentEnvironment(), Adcenter::EnvironmentType::Production);
  // A release build's switch is always live.
  ServicesEnvironments* live = CreateWith<ServicesEnvironments>("ServicesEnvironments");
  EXPECT_EQ(ads->GetCurrentEnvironment(), Adcenter::EnvironmentType::Production);
  // The live switch has to go and the build flag has to be set before the next one is created, so
  // that the new instance starts as a development build.
  engine::Object::DestroyImmediate(live->gameObject());
  PluginsUtils::SetDevelopmentBuild(true);
  CreateWith<ServicesEnvironments>("ServicesEnvironments");
  EXPECT_EQ(ads->GetCurrentEnvironment(), Adcenter::EnvironmentType::Development);
  // The flag is static and outlives this test, so it is put back for the tests that follow.
  PluginsUtils::SetDevelopmentBuild(false);
}

}  // namespace interstitial_pacing_test
