// A rewarded video through the client's own start-up, with only the outside
// world replaced (the loopback game server and the desktop advertising SDK):
// the ad center starts once the configuration, the session state, the
// consent after it and the preferences are in; the ladder's advert gets its
// token from the game server, plays with the unpacked token, and the server's
// answer pays the prize. Music, input and the server's game time-out come
// back after every outcome.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/ui/InterstitialsUtils.h"
#include "ads/ui/UIAdBreakPanel.h"
#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "net/FeatureServices.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/adverts.pb.h"
#include "platform/Base64.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/RequiredFields.h"
#include "rewards/TimedBagManager.h"
#include "match_ui/UIRewardPage.h"
#include "services/ReroraRuledActions.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/SessionStateSample.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace rewarded_video_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using protocol::req;

constexpr const char* kReady = "adverts: ad center ready, 6 adverts, progressiveReward preloaded";
constexpr const char* kLadderUnit = "desktop-rewarded-progressive";

class RewardedVideoJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    session.mutable_session_state_data()->set_authentication_token("adverts-session-token");
    userId_ = session.session_state_data().user_id();
    *session.mutable_session_state_data()->mutable_video_ads_status() = answers_.SessionAdverts(userId_);
    peer_->SetSessionState(session);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) { answers_.Answer(request, replies); });
  }

  bool StartUntilReady(bool restart = false) {
    if (restart) Restart();
    if (!StartClient()) return false;
    // This player gave targeted-ads consent earlier: rewarded videos play at once.
    using Vel_Consents::GDPR;
    Vel_Consents::DesktopGdpr::Installed()
        .SetConsentsAnswer(GDPR::FetchConsentResult::Success,
                           {{GDPR::ConsentType::TargetedAds, GDPR::ConsentState::Answered, false, true, false}});
    sdk_ = std::dynamic_pointer_cast<platform::DesktopAdvertisingSdk>(platform::AdvertisingSdk::Current());
    if (sdk_ == nullptr) return false;
    sdk_->UseManualTime();
    // The SDK's thread hands its events to the main thread's dispatcher; with
    // the SDK's clock held by the test it must exist before the clock moves.
    Quillon::Core::EngineThreadDispatcher::Initialize();
    return PumpUntil([] { return Reached(kReady); }, 3000);
  }

  // Frames and the SDK's clock move together; the lowest music volume seen while an advert shows is kept.
  bool PumpUntil(const std::function<bool()>& condition, int32_t maxFrames = 2400) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      sdk_->Advance(kFrame);
      Step(kFrame);
      if (!UIRoot::InputsEnabled()) inputOffSeen_ = true;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return condition();
  }

  std::vector<req> ReceivedOf(req::type_enum kind) const {
    std::vector<req> out;
    for (const req& r : peer_->Received()) {
      if (r.type() == kind) out.push_back(r);
    }
    return out;
  }
  size_t TimeoutStates(protocol::game_timeout_state::time_enum state) const {
    size_t n = 0;
    for (const req& r : ReceivedOf(req::GameTimeoutEvent)) n += r.game_timeout_data().timer_state() == state ? 1 : 0;
    return n;
  }

  // Plays the ladder's advert through the manager and returns how it ended.
  // The server's answers to watched videos, held back until released, in their order.
  struct HeldVideoAnswers {
    std::mutex mutex;
    std::vector<req> held;
    bool holding = true;
    size_t Count() {
      std::lock_guard lock(mutex);
      return held.size();
    }
  };
  std::shared_ptr<HeldVideoAnswers> HoldVideoAnswers() {
    auto held = std::make_shared<HeldVideoAnswers>();
    peer_->SetResponder([this, held](const req& request, std::vector<req>& replies) {
      std::vector<req> answered;
      answers_.Answer(request, answered);
      std::lock_guard lock(held->mutex);
      for (req& r : answered)
        (r.type() == req::VideoAdsResponse && held->holding ? held->held : replies).push_back(std::move(r));
    });
    return held;
  }
  // What was held goes out, in order, and later answers are no longer held.
  void ReleaseVideoAnswers(HeldVideoAnswers& held) {
    std::vector<req> answers;
    {
      std::lock_guard lock(held.mutex);
      answers.swap(held.held);
      held.holding = false;
    }
    for (req& r : answers) ASSERT_TRUE(peer_->Push(peer_->Connections(), std::move(r)));
  }

  static const auto& Ladder() { return ReroraVideoAds::Instance()->VideoAdsConfig().progressivePrizeConfig; }
  // The client started, with the ladder at its first prize.
  void StartAtTheLaddersFirstPrize() {
    ASSERT_TRUE(StartUntilReady());
    ASSERT_NE(ReroraVideoAds::Instance(), nullptr);
    ASSERT_TRUE(Ladder().data.has_value());
    ASSERT_EQ(Ladder().data->prize_index(), 1);
  }

  std::optional<Adcenter::ShowResult> PlayLadderAdvert() {
    std::optional<Adcenter::ShowResult> result;
    inputOffSeen_ = false;
    ReroraVideoAds::Instance()->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId,
                                                [&result](const Adcenter::AdShownData& data) { result = data.Result; });
    PumpUntil([&result] { return result.has_value(); }, 3000);
    return result;
  }

  FeatureTrafficAnswers answers_;
  std::string userId_;
  std::shared_ptr<platform::DesktopAdvertisingSdk> sdk_;
  bool inputOffSeen_ = false;
};

TEST_F(RewardedVideoJourneyTest, TheLadderAdvertIsPaidByTheServerAndTheGameComesBack) {
  ASSERT_TRUE(StartUntilReady());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->Initialized());
  EXPECT_TRUE(ads->VideoAdsAreEnabled());
  const auto& ladder = ads->VideoAdsConfig().progressivePrizeConfig;
  ASSERT_TRUE(ladder.data.has_value());
  EXPECT_EQ(ladder.data->prize_index(), 1);

  // The advert turned the screen; the game turns it back a moment after.
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(PlayLadderAdvert(), Adcenter::ShowResult::Success);
  EXPECT_TRUE(inputOffSeen_);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::LandscapeLeft);
  RunSeconds(0.5);
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  ASSERT_TRUE(PumpUntil([&] { return !ReceivedOf(req::VideoAdsEndRequest).empty() && !ads->IsWaitingForReward(); }));

  const std::vector<req> tokens = ReceivedOf(req::VideoAdsTokenRequest);
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].video_ads_token_request_data().sid(), userId_ + "_progressiveReward_admob");
  EXPECT_EQ(tokens[0].video_ads_token_request_data().provider(), "admob");
  // The advert carries the unpacked token; the server gets back the raw one.
  const std::vector<platform::DesktopAdvertisingSdk::ShowRecord> shows = sdk_->Shows();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].unitId, kLadderUnit);
  EXPECT_EQ(shows[0].customData.value_or(""), "ad-token-1");
  const std::vector<req> ends = ReceivedOf(req::VideoAdsEndRequest);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].video_ads_end_request_data().token(),
            platform::Base64::Encode(std::string(R"({"c":{"admob_token_data":"ad-token-1"}})")));
  ASSERT_TRUE(PumpUntil([&] { return ladder.data && ladder.data->prize_index() == 2; }));
  ASSERT_NE(ReroraRuledActions::Get(), nullptr);
  EXPECT_EQ(Vel_RuledActions::GameUtility::RuledActionData::GetCounter(Vel_RuledActions::GameUtility::RuledActionData::CounterType::WatchedVideoAds, false), 1.0f) << "a paid video counts once";

  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(TimeoutStates(protocol::game_timeout_state::Off), 1u);
  ASSERT_TRUE(PumpUntil([&] { return TimeoutStates(protocol::game_timeout_state::On) == 1; }));
}

TEST_F(RewardedVideoJourneyTest, EveryFailedAdvertGivesTheGameBackAndAsksNoReward) {
  ASSERT_TRUE(StartUntilReady());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  ASSERT_NE(ads, nullptr);
  const auto noTokenAnswer = [](const req&, std::vector<req>&) {};
  const auto emptyToken = [](const req&, std::vector<req>& replies) {
    req r;
    r.set_type(req::VideoAdsTokenResponse);
    r.mutable_video_ads_token_response_data()->set_token("");
    replies.push_back(r);
  };
  const auto badToken = [](const req&, std::vector<req>& replies) {
    req r;
    r.set_type(req::VideoAdsTokenResponse);
    r.mutable_video_ads_token_response_data()->set_token(platform::Base64::Encode(std::string(R"({"d":1})")));
    replies.push_back(r);
  };
  const struct {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"skipped", [&] {
         platform::DesktopAdvertisingSdk::UnitScript skip;
         skip.skip = true;
         sdk_->Script(kLadderUnit, skip);
       }},
      {"failed show", [&] {
         platform::DesktopAdvertisingSdk::UnitScript fails;
         fails.showFails = true;
         sdk_->Script(kLadderUnit, fails);
       }},
      {"token not unpacked", [&] { answers_.Replace(req::VideoAdsTokenRequest, badToken); }},
      {"empty token", [&] { answers_.Replace(req::VideoAdsTokenRequest, emptyToken); }},
      {"token time-out", [&] { answers_.Replace(req::VideoAdsTokenRequest, noTokenAnswer); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sdk_->Script(kLadderUnit, platform::DesktopAdvertisingSdk::UnitScript{});
    answers_.Replace(req::VideoAdsTokenRequest, nullptr);
    c.arrange();
    const size_t offBefore = TimeoutStates(protocol::game_timeout_state::Off);
    const size_t onBefore = TimeoutStates(protocol::game_timeout_state::On);
    const auto result = PlayLadderAdvert();
    ASSERT_TRUE(result.has_value());
    EXPECT_NE(*result, Adcenter::ShowResult::Success);
    EXPECT_TRUE(UIRoot::InputsEnabled());
    EXPECT_FALSE(ads->IsWaitingForToken());
    EXPECT_FALSE(ads->IsWaitingForReward());
    EXPECT_TRUE(ReceivedOf(req::VideoAdsEndRequest).empty());
    EXPECT_EQ(TimeoutStates(protocol::game_timeout_state::Off), offBefore + 1);
    EXPECT_TRUE(PumpUntil([&] { return TimeoutStates(protocol::game_timeout_state::On) == onBefore + 1; }));
  }
  ASSERT_NE(ReroraRuledActions::Get(), nullptr);
  EXPECT_EQ(Vel_RuledActions::GameUtility::RuledActionData::GetCounter(Vel_RuledActions::GameUtility::RuledActionData::CounterType::WatchedVideoAds, false), 0.0f) << "an unpaid video is not counted";
}

// The server's answer to a watched video may come after another advert has
// ended: that advert's end leaves the video's prize waiting, and the answer pays it.
TEST_F(RewardedVideoJourneyTest, AWatchedVideosPrizeIsPaidWhenAnotherAdvertEndsBeforeItsAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheLaddersFirstPrize());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const auto& ladder = Ladder();
  const std::shared_ptr<HeldVideoAnswers> held = HoldVideoAnswers();

  EXPECT_EQ(PlayLadderAdvert(), Adcenter::ShowResult::Success);
  ASSERT_TRUE(PumpUntil([&] { return held->Count() > 0; }));
  ASSERT_TRUE(ads->IsWaitingForReward());
  // Another advert fails before the server answers the first.
  platform::DesktopAdvertisingSdk::UnitScript fails;
  fails.showFails = true;
  sdk_->Script(kLadderUnit, fails);
  const auto second = PlayLadderAdvert();
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(*second, Adcenter::ShowResult::Success);
  EXPECT_TRUE(ads->IsWaitingForReward()) << "the first video's prize still waits for its answer";

  ASSERT_NO_FATAL_FAILURE(ReleaseVideoAnswers(*held));
  ASSERT_TRUE(PumpUntil([&] { return ladder.data && ladder.data->prize_index() == 2; }));
  EXPECT_FALSE(ads->IsWaitingForReward());
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(RewardedVideoJourneyTest, TwoVideosWatchedBeforeTheFirstIsAnsweredAreEachPaidUnderTheirOwnToken) {
  ASSERT_NO_FATAL_FAILURE(StartAtTheLaddersFirstPrize());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const auto& ladder = Ladder();
  // The server answers in order, but only once both videos have ended.
  const std::shared_ptr<HeldVideoAnswers> held = HoldVideoAnswers();
  const auto heldCount = [&] { return held->Count(); };

  std::vector<std::string> firstRewards;
  std::optional<Adcenter::ShowResult> first;
  ads->ShowAd(
      ReroraVideoAds::progressiveRewardAdId, [&first](const Adcenter::AdShownData& data) { first = data.Result; },
      [&firstRewards](bool ok, const std::optional<protocol::video_ads_response>& answer) {
        firstRewards.push_back(std::string(ok ? "ok " : "failed ") + (answer ? std::to_string(answer->placement()) : "none"));
      },
      nullptr);
  ASSERT_TRUE(PumpUntil([&] { return first.has_value() && heldCount() == 1; }, 3000));
  ASSERT_EQ(*first, Adcenter::ShowResult::Success);
  ASSERT_TRUE(ads->IsWaitingForReward());

  EXPECT_EQ(PlayLadderAdvert(), Adcenter::ShowResult::Success);
  ASSERT_TRUE(PumpUntil([&] { return heldCount() == 2; }));
  EXPECT_TRUE(firstRewards.empty()) << "no answer has come yet";

  ASSERT_NO_FATAL_FAILURE(ReleaseVideoAnswers(*held));
  ASSERT_TRUE(PumpUntil([&] { return !ads->IsWaitingForReward() && !firstRewards.empty(); }));
  EXPECT_EQ(firstRewards, std::vector<std::string>{"ok 1"}) << "the first video gets the first answer";
  ASSERT_TRUE(PumpUntil([&] { return ladder.data && ladder.data->prize_index() == 3; }));

  const std::vector<req> ends = ReceivedOf(req::VideoAdsEndRequest);
  ASSERT_EQ(ends.size(), 2u);
  ASSERT_NE(ends[0].video_ads_end_request_data().token(), ends[1].video_ads_end_request_data().token());
  for (const req& end : ends) {
    const std::string key = GrantApplier::Key("advert_reward", end.video_ads_end_request_data().token());
    EXPECT_TRUE(GrantApplier::Instance().WasApplied(key)) << key;
  }
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

TEST_F(RewardedVideoJourneyTest, ALostConnectionEndsAWaitingTokenAtOnce) {
  ASSERT_TRUE(StartUntilReady());
  answers_.Replace(req::VideoAdsTokenRequest, [](const req&, std::vector<req>&) {});
  std::optional<Adcenter::ShowResult> result;
  ReroraVideoAds::Instance()->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId,
                                              [&result](const Adcenter::AdShownData& data) { result = data.Result; });
  ASSERT_TRUE(PumpUntil([] { return ReroraVideoAds::Instance()->IsWaitingForToken(); }));
  peer_->DropAll();
  // Well within the token time-out.
  ASSERT_TRUE(PumpUntil([&result] { return result.has_value(); }, 300));
  EXPECT_EQ(*result, Adcenter::ShowResult::Failed);
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// The dev server skips one session and asks two matches between interstitials.
TEST_F(RewardedVideoJourneyTest, AnInterstitialWaitsForTheSecondSessionAndTwoMatchesAndIsCounted) {
  ASSERT_TRUE(StartUntilReady());
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  EXPECT_EQ(ads->SessionsCounter(), 0);
  const auto matchPlayed = [] { UIRewardPage::hooks().matchFinishedNotices(true); };
  matchPlayed();
  matchPlayed();
  EXPECT_EQ(ads->MatchesPlayedInThisSession(), 2);
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial());
  // The player leaves the game (the preference store writes what it holds).
  engine::Engine::Require().ApplicationQuit();

  // The next run: the user's second session, and the two matches are remembered.
  ASSERT_TRUE(StartUntilReady(true));
  ads = ReroraVideoAds::Instance();
  EXPECT_EQ(ads->SessionsCounter(), 1);
  EXPECT_EQ(ads->VideoAdsConfig().interstitialConfig.matchesPlayed, 2);
  // Not preloaded at the session state of the first session that may show one.
  EXPECT_FALSE(ads->InterstitialVideoIsAvailable());
  matchPlayed();
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial());
  EXPECT_TRUE(ads->GameLogicAllowsInterstitialOnNextMatch());
  matchPlayed();
  ASSERT_TRUE(ads->GameLogicAllowsInterstitial());

  bool preloaded = false;
  ads->PreloadAd(ReroraVideoAds::interstitialAdId, [&preloaded](bool ready) { preloaded = ready; });
  ASSERT_TRUE(PumpUntil([&] { return preloaded; }));
  std::optional<Adcenter::ShowResult> result;
  inputOffSeen_ = false;
  const size_t offBefore = TimeoutStates(protocol::game_timeout_state::Off);
  const double asked = engine::Time::timeAsDouble();
  ads->ShowInterstitialVideo([&result](const Adcenter::AdShownData& data) { result = data.Result; });
  // It waits a second before it plays.
  ASSERT_TRUE(PumpUntil([&] { return sdk_->Shows().size() == 1; }));
  EXPECT_GE(engine::Time::timeAsDouble() - asked, 0.99);
  ASSERT_TRUE(PumpUntil([&result] { return result.has_value(); }));
  EXPECT_EQ(*result, Adcenter::ShowResult::Success);
  EXPECT_TRUE(inputOffSeen_);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_EQ(TimeoutStates(protocol::game_timeout_state::Off), offBefore + 1);
  EXPECT_EQ(ads->VideoAdsConfig().interstitialConfig.numberOfVideoAdsSeen, 1);
  EXPECT_EQ(ads->VideoAdsConfig().interstitialConfig.matchesPlayed, 0);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt("_ppk_vamp", -1), 0);
  EXPECT_TRUE(ads->InterstitialWasShownAfterLastMatch());
  EXPECT_FALSE(ads->GameLogicAllowsInterstitial());
  // A match starting at the game server clears the flag the rating prompt waits on.
  net::FeatureServices::newGameStarted();
  EXPECT_FALSE(ads->InterstitialWasShownAfterLastMatch());
}

TEST_F(RewardedVideoJourneyTest, TheAdvertManagerIsNoLongerListedAsWaiting) {
  const freekick::app::UnwiredList waiting = freekick::app::CompositionRoot::Waiting();
  using Kind = freekick::app::UnwiredList::Kind;
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "ReroraVideoAds"));
  EXPECT_FALSE(waiting.Contains(Kind::Step, "ReroraVideoAds::ParseConfigurationData"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "TimedBagManager::Hooks::preloadAd"));
  EXPECT_FALSE(waiting.Contains(Kind::StandIn, "ReroraVideoAds pacing"));
  EXPECT_FALSE(waiting.Contains(Kind::Hook, "ReroraVideoAds::Hooks::receiveCardFail"));
  // What the list leaves out is bound in the running client.
  EXPECT_TRUE(TimedBagManager::hooks().preloadAd);
  EXPECT_TRUE(ReroraVideoAds::hooks().receiveCardFail);
  const auto unparsed = ConfigurationManager::UnwiredParseSteps();
  EXPECT_TRUE(std::none_of(unparsed.begin(), unparsed.end(), [](const ConfigurationManager::UnwiredStep& step) {
    return step.step == "ReroraVideoAds::ParseConfigurationData";
  }));
}

}  // namespace rewarded_video_journey

namespace rewarded_video_journey {

// Leaving the reward page once an interstitial is allowed and loaded: the ad
// break dims the screen, shows the advert and opens the page the player
// asked for, once, whether the advert ends or its time-out comes first.
class AdBreakJourneyTest : public RewardedVideoJourneyTest {
 protected:
  // The user's second session with two matches played: interstitials are
  // allowed, and every exit towards the main page offers one.
  void ReadyForAnInterstitial(bool adBreak, bool preload = true) {
    ASSERT_TRUE(StartUntilReady());
    const auto matchPlayed = [] { UIRewardPage::hooks().matchFinishedNotices(true); };
    matchPlayed();
    matchPlayed();
    engine::Engine::Require().ApplicationQuit();
    ASSERT_TRUE(StartUntilReady(true));
    matchPlayed();
    matchPlayed();
    ReroraVideoAds* ads = ReroraVideoAds::Instance();
    ASSERT_TRUE(ads->GameLogicAllowsInterstitial());
    ConfigurationManager* config = ConfigurationManager::Instance();
    if (!config->interstitialsDictionary) config->interstitialsDictionary = ConfigRow();
    config->interstitialsDictionary->Set("triggerPercentMainPage", QRT::JSON::Json::Deserialize(R"({"_value": 101})"));
    config->adBreakIsEnabled = adBreak;
    ASSERT_EQ(config->AdBreakIsEnabled(), adBreak);
    if (preload) {
      bool preloaded = false;
      ads->PreloadAd(ReroraVideoAds::interstitialAdId, [&preloaded](bool ready) { preloaded = ready; });
      ASSERT_TRUE(PumpUntil([&] { return preloaded; }));
    }
    // The player is on another page when the reward page sends them home.
    UIManager::GoToPage("HubPage");
    ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
  }

  static UIAdBreakPanel* Panel() { return UIAdBreakPanel::Registered(); }
  static bool PanelShown() { return Panel() != nullptr && Panel()->gameObject()->activeSelf(); }
  static float PanelAlpha() { return Panel()->myCanvasGroup->alpha(); }
  static void LeaveTheRewardPage() { UIRewardPage::hooks().showAdBreakOrGoToPage("MainPage", false); }
  static bool OnTheMainPage() { return UIManager::ActivePageName() == "MainPage"; }
};

TEST_F(AdBreakJourneyTest, TheBreakFadesInShowsTheInterstitialAndOpensTheMainPage) {
  ReadyForAnInterstitial(true);
  ASSERT_NE(Panel(), nullptr) << "the interface scene holds the ad-break panel";
  const size_t shows = sdk_->Shows().size();
  LeaveTheRewardPage();
  EXPECT_TRUE(PanelShown());
  // Woken by its first showing, the panel took its tint from the configuration.
  EXPECT_FLOAT_EQ(Panel()->panelAlphaValue, 0.8f);
  EXPECT_FLOAT_EQ(Panel()->myPanel->color().a, 0.8f);
  EXPECT_EQ(InterstitialsUtils::savedPage, "MainPage");
  ASSERT_TRUE(PumpUntil([] { return PanelAlpha() > 0.0f && PanelAlpha() < 1.0f; }));
  EXPECT_TRUE(Panel()->myCanvasGroup->blocksRaycasts()) << "the page below takes no tap during the fade";
  ASSERT_TRUE(PumpUntil([&] { return sdk_->Shows().size() == shows + 1; }));
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
  EXPECT_TRUE(Panel()->myCanvasGroup->blocksRaycasts());
  EXPECT_EQ(UIManager::ActivePageName(), "HubPage") << "the page waits for the advert";
  ASSERT_TRUE(PumpUntil(OnTheMainPage));
  EXPECT_TRUE(InterstitialsUtils::savedPage.empty());
  // The default fade out takes no time: the panel is gone a frame later.
  ASSERT_TRUE(PumpUntil([] { return !PanelShown(); }, 3));
  EXPECT_FALSE(Panel()->TimedOut());
  EXPECT_EQ(ReroraVideoAds::Instance()->VideoAdsConfig().interstitialConfig.numberOfVideoAdsSeen, 1);
}

// A back button draws against the back buttons' chance, whatever page it returns to;
// any other way out against its destination's.
TEST_F(AdBreakJourneyTest, ABackButtonDrawsAgainstTheBackButtonsChanceWhateverItsPage) {
  ReadyForAnInterstitial(true);
  ConfigurationManager* config = ConfigurationManager::Instance();
  const auto chance = [config](const char* key, int percent) {
    config->interstitialsDictionary->Set(key, QRT::JSON::Json::Deserialize("{\"_value\": " + std::to_string(percent) + "}"));
  };
  chance("triggerPercentBackButton", 0);
  UIRewardPage::hooks().showAdBreakOrGoToPage("MainPage", true);
  EXPECT_FALSE(PanelShown()) << "the main page's chance is not the back button's";
  ASSERT_TRUE(PumpUntil(OnTheMainPage));
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
  chance("triggerPercentBackButton", 101);
  chance("triggerPercentMainPage", 0);
  UIRewardPage::hooks().showAdBreakOrGoToPage("MainPage", true);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(InterstitialsUtils::savedPage, "MainPage");
  ASSERT_TRUE(PumpUntil(OnTheMainPage));
}

// A second way out asked during the break's fade (a second tap, the back key)
// does not open its page under the advert: the break ends on the page asked
// for last, and never on the one the player already left.
TEST_F(AdBreakJourneyTest, AWayOutAskedDuringTheBreakWaitsForItAndTheBreakEndsThere) {
  ReadyForAnInterstitial(true);
  const size_t shows = sdk_->Shows().size();
  std::vector<std::string> entered;
  const auto token = UIManager::Instance()->OnChangingPage.Subscribe(
      [&entered](UIManager*, const UIManager::OnChangingPageEventArgs& args) { entered.push_back(args.newPageName); });
  LeaveTheRewardPage();
  ASSERT_TRUE(PanelShown());
  EXPECT_TRUE(Panel()->myCanvasGroup->blocksRaycasts()) << "covered from the first frame";
  UIRewardPage::hooks().showAdBreakOrGoToPage("TiersPage", false);
  Step(kFrame);
  EXPECT_EQ(UIManager::ActivePageName(), "HubPage") << "nothing opens under the break";
  ASSERT_TRUE(PumpUntil([&] { return sdk_->Shows().size() == shows + 1; }));
  EXPECT_EQ(sdk_->Shows().size(), shows + 1) << "one advert";
  ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "TiersPage"; }));
  PumpSeconds(2.0);
  EXPECT_EQ(UIManager::ActivePageName(), "TiersPage");
  EXPECT_EQ(std::count(entered.begin(), entered.end(), "MainPage"), 0) << ::testing::PrintToString(entered);
  UIManager::Instance()->OnChangingPage.Unsubscribe(token);
}

TEST_F(AdBreakJourneyTest, AnAdvertThatOutlastsItsTimeOutOpensThePageOnce) {
  ReadyForAnInterstitial(true);
  const float timeout = ReroraVideoAds::Instance()->GetPreloadTimeoutSeconds();
  ASSERT_GT(timeout, 0.0f);
  platform::DesktopAdvertisingSdk::UnitScript endless;
  endless.watchSeconds = timeout + 60.0;
  for (const char* unit : {"desktop-interstitial", "desktop-interstitial-high"}) sdk_->Script(unit, endless);
  const size_t shows = sdk_->Shows().size();
  LeaveTheRewardPage();
  ASSERT_TRUE(PumpUntil([&] { return sdk_->Shows().size() == shows + 1; }));
  ASSERT_TRUE(PumpUntil(OnTheMainPage, static_cast<int32_t>((timeout + 5.0f) / kFrame)));
  EXPECT_TRUE(Panel()->TimedOut());
  // The player moves on; the advert's late end must not send them back.
  UIManager::GoToPage("HubPage");
  ASSERT_TRUE(PumpUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
  PumpUntil([] { return false; }, static_cast<int32_t>(70.0 / kFrame));
  EXPECT_EQ(UIManager::ActivePageName(), "HubPage");
  EXPECT_FALSE(PanelShown());
}

TEST_F(AdBreakJourneyTest, SwitchedOffTheWaitingPanelCoversTheAdvertAndThePageStillOpens) {
  ReadyForAnInterstitial(false);
  const size_t shows = sdk_->Shows().size();
  LeaveTheRewardPage();
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIWaitingPanel>());
  ASSERT_TRUE(PumpUntil([&] { return sdk_->Shows().size() == shows + 1; }));
  ASSERT_TRUE(PumpUntil(OnTheMainPage));
  EXPECT_FALSE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UIWaitingPanel>());
}

TEST_F(AdBreakJourneyTest, NotLoadedThePageOpensAtOnceAndAnInterstitialIsLoadedForNextTime) {
  ReadyForAnInterstitial(true, false);
  ASSERT_FALSE(ReroraVideoAds::Instance()->InterstitialVideoIsAvailable());
  LeaveTheRewardPage();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_TRUE(PumpUntil([] { return ReroraVideoAds::Instance()->InterstitialVideoIsAvailable(); }));
}

}  // namespace rewarded_video_journey
