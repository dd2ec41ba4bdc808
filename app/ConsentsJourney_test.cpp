// The consent flow through the client's own start-up, with only the outside
// world replaced (loopback game server, desktop consent service): the session
// state starts a fetch, a silent service leaves the player on the fallback
// until its late answer, a rewarded video waits for the consent popup, and on
// a desktop that plays an Apple device the tracking-permission path stays off
// with the game's values, or leads through the pre-tracking page to the
// stand-in system dialog when switched on. Advert requests follow every
// change of the answer and of the player, and the service keeps each
// player's answer between runs.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/ryads/AdMobWrapper.h"
#include "app/JourneyLog.h"
#include "core/EngineThreadDispatcher.h"
#include "lobby/UIOptionsPopup.h"
#include "persistence/PlayerData.h"
#include "platform/DesktopAdvertisingSdk.h"
#include "testing/FeatureTrafficAnswers.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "platform/DesktopTrackingDialog.h"
#include "platform/NativeLibrary.h"
#include "services/PluginsUtils.h"
#include "testing/PageDriver.h"
#include "protocol/session.pb.h"
#include "protocol/session_state.pb.h"
#include "services/ReroraConsents.h"
#include "services/consents/DesktopGdpr.h"
#include "net/ServerConnection.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIFader.h"

namespace consents_journey_test {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;
using Vel_Consents::States::ConsentEvent;
using Vel_Consents::States::ConsentState;

// These two texts are what the consentsFetched hook builds. This one needs a concerned player, no
// fallback and no answer yet.
constexpr const char* kFetched = "consents fetched: targeted adverts relevant, not answered";
constexpr const char* kFallback = "consents fetched: targeted adverts not relevant, fallback";

// Starts the whole client against the loopback server for each test and offers helpers to script
// the consent service, read advert requests and turn the options switch.
class ConsentsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The session carries a Tolvar token and a country code because the step handler copies both,
    // with the user id, into the initialization request.
    ReturningGuest("u-consents", "consents-token", 8, [](protocol::session_state& data) {
      protocol::subsystem_auth_token* token = data.add_subsystem_auth_token_data();
      token->set_type(protocol::subsystem_auth_token::Tolvar);
      token->set_token("consent-token");
      data.set_country_code("FR");
    });
  }
  // Each client start installs a new service, so anything scripted on it has to be set after
  // StartClient, and a reference kept across a restart would point at the replaced one.
  static Vel_Consents::DesktopGdpr& Service() {
    return Vel_Consents::DesktopGdpr::Installed();
  }
  // Gives false while the journey log does not exist yet, so it can be polled from the first
  // moments of a start.
  static bool Reached(const char* step) {
    const auto* journey = engine::FindObjectOfType<freekick::app::JourneyLog>();
    return journey != nullptr && journey->Reached(step);
  }

  // A player from a country where targeted adverts need consent, whose
  // session carries the advert placements; the server answers advert tokens.
  void AdvertsPlayer(const std::string& userId) {
    // Replaces the guest set up earlier, and may be called again in mid-run to make the next
    // sign-in another player. The user id is captured by value because the callbacks run after
    // this function has returned.
    ReturningGuest(
        userId, userId + "-token", 8,
        [this, userId](protocol::session_state& data) {
          protocol::subsystem_auth_token* token = data.add_subsystem_auth_token_data();
          token->set_type(protocol::subsystem_auth_token::Tolvar);
          token->set_token("consent-token");
          data.set_country_code("FR");
          *data.mutable_video_ads_status() = answers_.SessionAdverts(userId);
        },
        [this](const protocol::req& request, std::vector<protocol::req>& replies) {
          return answers_.Answer(request, replies);
        });
  }
  // `allowedEarlier`: the service knows this player's targeted-adverts consent as given.
  bool StartWithAdverts(bool allowedEarlier = false) {
    // The start comes first because it installs the service scripted below; the answer is then in
    // place before the test pumps the client towards its fetch.
    if (!StartClient()) return false;
    if (allowedEarlier) {
      using Gdpr = Vel_Consents::GDPR;
      Service().SetConsentsAnswer(Gdpr::FetchConsentResult::Success,
                                  {{Gdpr::ConsentType::TargetedAds, Gdpr::ConsentState::Answered, false, true, false}});
    }
    if (!UseManualAdvertClock()) return false;
    // The SDK's events reach the main thread through its dispatcher, made before the test holds its clock.
    Quillon::Core::EngineThreadDispatcher::Initialize();
    // Waiting for this step means the advert centre is set up and the ladder's advert preloaded,
    // so tests may read the first load right after it.
    return PumpUntil([] { return Reached("adverts: ad center ready, 6 adverts, progressiveReward preloaded"); }, 3000);
  }
  // The "npa" flag of a load request: "1" asks for adverts without personalisation.
  static std::string Npa(const platform::AdvertRequest& request) {
    for (const auto& [key, value] : request.extras) {
      if (key == "npa") return value;
    }
    // A missing flag gets its own word, so a comparison with "0" or "1" fails instead of mistaking
    // it for an answer.
    return "absent";
  }
  // Reads the flags that the wrapper would attach now, without loading an advert, which shows a
  // changed answer before any load happens.
  static std::string NextRequestNpa() {
    platform::AdvertRequest request;
    request.extras = Ry::Ads::AdMobWrapper::Instance().RequestExtras();
    return Npa(request);
  }
  // Plays the ladder's advert and returns the flags of the loads it led to.
  std::vector<std::string> LoadsAfterPlayingTheLadderAdvert() {
    ReroraVideoAds* ads = ReroraVideoAds::Instance();
    if (!PumpUntil([ads] {
          const auto ad = ads->GetAd(ReroraVideoAds::progressiveRewardAdId);
          return ad != nullptr && ad->IsAdReady();
        })) {
      // This marker, like "no load" below, equals neither flag value, so the caller's comparison
      // fails and prints what went wrong.
      return {"not ready"};
    }
    // Marks where the new loads begin. With 6 loads before and 8 after, the loop below reads
    // entries 6 and 7 and leaves the older ones out.
    const size_t before = sdk_->Loads().size();
    bool ended = false;
    ads->ShowAd(
        ReroraVideoAds::progressiveRewardAdId, [&ended](const Adcenter::AdShownData&) { ended = true; },
        [](bool, const std::optional<protocol::video_ads_response>&) {}, nullptr);
    // Both conditions are needed: the advert's end alone does not show that a replacement was
    // requested, and a load alone could come before the end.
    if (!PumpUntil([&] { return ended && sdk_->Loads().size() > before; }, 3000)) return {"no load"};
    std::vector<std::string> flags;
    for (size_t i = before; i < sdk_->Loads().size(); ++i) flags.push_back(Npa(sdk_->Loads()[i].request));
    return flags;
  }
  // The options' switch, as the player turns it.
  static void TurnTheOptionsSwitch(bool allowed) {
    // A fatal assertion leaves just this helper, so the hook is not called when empty, but the
    // calling test carries on with the failure recorded.
    ASSERT_TRUE(UIOptionsPopup::hooks().targetAdsToggled);
    UIOptionsPopup::hooks().targetAdsToggled(allowed);
  }
  // Returns the whole store as text, or an empty text when the file cannot be opened.
  std::string StoredAnswersText() const {
    std::ifstream in(std::filesystem::path(persistentPath()) / Vel_Consents::DesktopGdpr::kAnswersFile);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Supplies both the session's advert placements and the replies to advert requests, so the two
  // agree. The server callbacks reach it through the captured fixture.
  FeatureTrafficAnswers answers_;
};

TEST_F(ConsentsJourneyTest, TheSessionStateFetchesTheConsentsAndAdvertsMayStart) {
  platform::NativeLibrary::Reset();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  EXPECT_EQ(Service().LastUserId(), "u-consents");
  // The game reached the service through the library's entry points, in this order.
  EXPECT_NE(dynamic_cast<Vel_Consents::GDPRMobileImplementation*>(&Vel_Consents::GDPR::Implementation()), nullptr);
  std::vector<std::string> crossed;
  // Searching backwards from position 0 can match only at the start, so this keeps the calls whose
  // names begin with the prefix.
  for (const std::string& call : platform::NativeLibrary::Calls())
    if (call.rfind("zo_gdpr_", 0) == 0) crossed.push_back(call);
  const auto setup = std::find(crossed.begin(), crossed.end(), "zo_gdpr_setupWithCustomToken(u-consents)");
  ASSERT_NE(setup, crossed.end()) << ::testing::PrintToString(crossed);
  // Takes at most six calls from the setup onwards. If only three were left, the vector would hold
  // three and the comparison would fail, without reading past the end.
  const std::vector<std::string> first(setup, setup + std::min<std::ptrdiff_t>(6, crossed.end() - setup));
  // The order matters: the user is set up first, then cached data 0 and 1 are invalidated and
  // given zero validity, and the fetch comes last.
  EXPECT_EQ(first, (std::vector<std::string>{"zo_gdpr_setupWithCustomToken(u-consents)", "zo_gdpr_invalidateCachedData(0)",
                                             "zo_gdpr_setCachedDataValidityDuration(0,0)", "zo_gdpr_invalidateCachedData(1)",
                                             "zo_gdpr_setCachedDataValidityDuration(1,0)", "zo_gdpr_fetchCurrentConsents"}));
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_adsnotrelevant_u-consents", -1), 0);
  ASSERT_NE(ReroraVideoAds::Instance(), nullptr);
  // Follows from the consentsFetched hook, which passes the news to the video adverts.
  EXPECT_TRUE(ReroraVideoAds::Instance()->IsConsentReceived());
  Service().Join();
}

TEST_F(ConsentsJourneyTest, ASilentServiceFallsBackAfterFiveSecondsThenTheLateAnswerCounts) {
  ASSERT_TRUE(StartClient());
  // Held after the start, which brings a new service, and before any stepping, so the first fetch
  // cannot be answered.
  Service().Hold(true);
  ASSERT_TRUE(RunUntil([] { return Service().Fetches() > 0; }));
  EXPECT_TRUE(ReroraConsents::Get()->IsFetchingConsents());
  // Stays half a second short of the five-second limit, counted from a fetch that is known to be
  // out, so an early fallback would be caught.
  RunSeconds(4.5);
  EXPECT_FALSE(Reached(kFallback));
  ASSERT_TRUE(RunUntil([] { return Reached(kFallback); }, 120));
  EXPECT_TRUE(ReroraConsents::Get()->Status().IsFallback);
  Service().Release();
  // The late answer fires the same hook a second time, and the fallback flag must be gone from the
  // status.
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  EXPECT_FALSE(ReroraConsents::Get()->Status().IsFallback);
  Service().Join();
}

TEST_F(ConsentsJourneyTest, ARewardedVideoWaitsForTheConsentPopupAndPlaysAfterARefusal) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  ReroraConsents* consents = ReroraConsents::Get();
  int32_t played = 0;
  ASSERT_TRUE(ReroraVideoAds::consentForRewardedVideo);
  // Calls the hook as a video request would. The player has not answered yet, so the action is
  // kept and the popup state is entered.
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  EXPECT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
  EXPECT_EQ(played, 0);
  consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice,
                        Vel_Consents::TargetedAdsResponses::ChoiceParameters{false, false});
  // The choice alone leaves the popup's closing animation to be reported; the test sends both
  // events before it expects the video.
  consents->HandleEvent(ConsentEvent::AnimationFinished);
  EXPECT_EQ(played, 1);
  const auto answers = Service().Answers();
  ASSERT_FALSE(answers.empty());
  // The refusal is also passed to the service as false, although the video has played: consent
  // decides personalisation here, not access to the reward.
  EXPECT_EQ(answers.back(), std::make_pair(Vel_Consents::GDPR::ConsentType::TargetedAds, false));
  Service().Join();
}

TEST_F(ConsentsJourneyTest, BackFromTheBackgroundTheFaderIsLifted) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  UIFader::FadeToBlack(0.0f, 0.0f);
  // One step lets the fade take effect, so the assertion below proves there is something to lift.
  Step();
  ASSERT_TRUE(UIFader::IsActive());
  ServerConnection::Instance()->OnApplicationPause(true);
  // The resume is what leads to the liftScreenFader hook; the pause before it makes this a real
  // return from the background.
  ServerConnection::Instance()->OnApplicationPause(false);
  EXPECT_TRUE(RunUntil([] { return !UIFader::IsActive(); }, 60));
  Service().Join();
}

TEST_F(ConsentsJourneyTest, ARevokedConsentMakesTheNextAdvertRequestNonPersonalised) {
  AdvertsPlayer("u-revoke");
  ASSERT_TRUE(StartWithAdverts(true));
  ASSERT_FALSE(sdk_->Loads().empty());
  // The consent was known as given before the first load, so that load already asks for
  // personalised adverts.
  EXPECT_EQ(Npa(sdk_->Loads().front().request), "0");

  // Revoked from the options: the revocation question, answered no.
  TurnTheOptionsSwitch(false);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("TargetAdsPanel/Root/NegativeButton")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("TargetAdsPanel/Root/NegativeButton")) << driver.lastError();
  ASSERT_FALSE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  EXPECT_EQ(NextRequestNpa(), "1");
  const std::vector<std::string> loads = LoadsAfterPlayingTheLadderAdvert();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(loads.empty());
  for (const std::string& npa : loads) EXPECT_EQ(npa, "1");

  // Allowed again: the requests after it are personalised once more.
  TurnTheOptionsSwitch(true);
  EXPECT_EQ(NextRequestNpa(), "0");
  Service().Join();
}

TEST_F(ConsentsJourneyTest, AnotherPlayerSigningInGetsNoAdvertsPersonalisedByTheFirstPlayersConsent) {
  AdvertsPlayer("u-first");
  ASSERT_TRUE(StartWithAdverts());
  // Before any answer, requests are already non-personalised, which gives the later "0" something
  // to differ from.
  EXPECT_EQ(NextRequestNpa(), "1");
  TurnTheOptionsSwitch(true);
  ASSERT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  EXPECT_EQ(NextRequestNpa(), "0");

  // Another player signs in in the same run; their consent is on its way.
  AdvertsPlayer("u-second");
  // Holding the service before the reconnection keeps the second player's consent pending, the
  // moment in which the first player's answer might still be applied.
  Service().Hold(true);
  // The dropped connection makes the client sign in again, and the new session carries the second
  // player's id.
  peer_->CloseOnNextRequest();
  // The client was not restarted, so the same service has counted both players: one fetch for the
  // first and one for the second.
  ASSERT_TRUE(PumpUntil([] { return Service().Fetches() == 2; }, 6000));
  ASSERT_EQ(PlayerData::Instance()->userData.id, "u-second");
  // The first player's "0" must not survive the change of player, even though no answer for the
  // second has arrived.
  EXPECT_EQ(NextRequestNpa(), "1");
  Service().Release();
  ASSERT_TRUE(PumpUntil([] { return ReroraVideoAds::Instance()->IsConsentReceived(); }));
  EXPECT_FALSE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  const std::vector<std::string> loads = LoadsAfterPlayingTheLadderAdvert();
  ASSERT_FALSE(loads.empty());
  for (const std::string& npa : loads) EXPECT_EQ(npa, "1");

  // The service keeps each player's own answer.
  std::string error;
  const std::string stored = StoredAnswersText();
  // Both players live in one file. Entry 1 is true for the player who turned the switch on and
  // false for the one who never did.
  EXPECT_EQ(Vel_Consents::DesktopGdpr::ReadStoredAnswers(stored, "u-first", &error)[1], true) << stored;
  EXPECT_EQ(Vel_Consents::DesktopGdpr::ReadStoredAnswers(stored, "u-second", &error)[1], false) << stored;
  EXPECT_EQ(error, "");
  Service().Join();
}

TEST_F(ConsentsJourneyTest, TheServiceKeepsThePlayersAnswerAcrossRunsAndAnUnreadableStoreIsKeptAside) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  TurnTheOptionsSwitch(true);
  Service().Join();

  // The restart brings a new service with no scripted answer, so "given" can come only from the
  // stored file.
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("consents fetched: targeted adverts relevant, given"); }));
  EXPECT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  Service().Join();

  const std::filesystem::path file = std::filesystem::path(persistentPath()) / Vel_Consents::DesktopGdpr::kAnswersFile;
  // Leaves an object and an array unclosed, so the text is not valid JSON and cannot be parsed.
  std::ofstream(file, std::ios::trunc) << "{\"players\": [";
  ASSERT_TRUE(RestartClient());
  // Unreadable: no answer of the player's, said once.
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "the stored consent answers cannot be read"));
  // A new answer is saved over the unreadable store, so the checks below cover both files: the old
  // text set aside and the fresh one readable.
  TurnTheOptionsSwitch(true);
  std::ifstream bad(file.string() + ".bad");
  std::ostringstream kept;
  kept << bad.rdbuf();
  // The damaged text must be kept unchanged, character for character.
  EXPECT_EQ(kept.str(), "{\"players\": [");
  std::string error;
  EXPECT_EQ(Vel_Consents::DesktopGdpr::ReadStoredAnswers(StoredAnswersText(), "u-consents", &error)[1], true);
  Service().Join();
}

TEST_F(ConsentsJourneyTest, ADevelopmentBuildUsesTheDevelopmentEndPointUnlessTheSwitchSaysLive) {
  const struct {
    bool developmentBuild;
    const char* stored;
    const char* endPoint;
  } cases[] = {
      {false, nullptr, "https://consents.freekick.invalid"},
      {true, nullptr, "https://consents-dev.freekick.invalid"},
      {true, "Live", "https://consents.freekick.invalid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endPoint);
    Restart();
    PluginsUtils::SetDevelopmentBuild(c.developmentBuild);
    if (c.stored != nullptr) {
      engine::PlayerPrefs::SetString("gdpr_ppk_env", c.stored);
      engine::PlayerPrefs::Save();
    }
    ASSERT_TRUE(StartClient());
    // The end point is checked after a fetch has gone out, since it is read from what the service
    // last received.
    ASSERT_TRUE(RunUntil([] { return Service().Fetches() > 0; }));
    EXPECT_EQ(Service().LastEndPoint(), c.endPoint);
    Service().Join();
  }
}

// The tracking-permission dialog exists on Apple's system from 14.0 on.
class TrackingConsentsJourneyTest : public ConsentsJourneyTest {
 protected:
  // The platform and system version are set before any test starts the client, and both are needed
  // for the device to count as having the dialog.
  void SetUp() override {
    ConsentsJourneyTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    PluginsUtils::SetIosVersion("14.0");
  }
  // A player who allows targeted adverts, with the launch's tracking popups switched on; the
  // system dialog holds its answer.
  bool StartWithTheLaunchPopupsOn() {
    using Gdpr = Vel_Consents::GDPR;
    // The consent is already answered, so no targeted-adverts popup stands before the tracking
    // page.
    return StartWith(Gdpr::ConsentState::Answered, Vel_Consents::IdfaParameters{true, false, false, false, 0, false, true});
  }
  // Starts the client, holds the consent answer while it swaps the tracking parameters, and then
  // lets the answer through. Returns false if the start fails or no fetch goes out.
  bool StartWith(Vel_Consents::GDPR::ConsentState targetedAds, Vel_Consents::IdfaParameters idfa) {
    if (!StartClient()) return false;
    using Gdpr = Vel_Consents::GDPR;
    Service().SetConsentsAnswer(
        Gdpr::FetchConsentResult::Success,
        {Gdpr::ConsentData{Gdpr::ConsentType::PrivacyPolicy, Gdpr::ConsentState::Answered, false, true, false},
         Gdpr::ConsentData{Gdpr::ConsentType::TargetedAds, targetedAds, false, true, false}});
    Service().Hold(true);
    if (!RunUntil([] { return Service().Fetches() > 0; })) return false;
    // Copies the current getters and changes one, so the remaining parameters keep the game's own
    // values. The lambda holds its parameters by value because it is called after this function
    // ends.
    Vel_Consents::ParameterGetters getters = Vel_Consents::Context::Get().parameters;
    getters.idfa = [idfa] { return idfa; };
    ReroraConsents::Get()->SetParametersGetterImplementations(getters);
    // A held dialog stays up until the test answers it, which lets the test look at the state in
    // between.
    platform::DesktopTrackingDialog::SetHoldAnswer(true);
    platform::DesktopTrackingDialog::SetAnswer(platform::DesktopTrackingDialog::Status::Authorized);
    // Released last: an answer that came sooner would be judged by the game's own parameters.
    Service().Release();
    return true;
  }
  // Lists the timer states in the order the server received them, so one entry means the dialog
  // has opened and two mean it has closed as well.
  std::vector<int32_t> TimeoutStates() const {
    std::vector<int32_t> states;
    for (const protocol::req& r : peer_->Received()) {
      if (r.type() == protocol::req::GameTimeoutEvent) states.push_back(r.game_timeout_data().timer_state());
    }
    return states;
  }
};

TEST_F(TrackingConsentsJourneyTest, TheGameKeepsTheTrackingPopupsOffAndTheVideoGoesStraightOn) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  ReroraConsents* consents = ReroraConsents::Get();
  ASSERT_NE(dynamic_cast<Vel_Consents::IdfaPopup::DesktopIdfaPopupImplementation*>(
                Vel_Consents::Context::Get().idfaPopupImplementation),
            nullptr);
  int32_t played = 0;
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  ASSERT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
  consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice,
                        Vel_Consents::TargetedAdsResponses::ChoiceParameters{false, true});
  consents->HandleEvent(ConsentEvent::AnimationFinished);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(platform::DesktopTrackingDialog::DialogsShown(), 0);
  // The key must not even exist: a request that skips the tracking path leaves its counter
  // unwritten.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_numvideorequestswithidfalogic_u-consents"));
  Service().Join();
}

TEST_F(TrackingConsentsJourneyTest, SwitchedOnThePreTrackingPageLeadsToTheSystemDialog) {
  ASSERT_TRUE(StartWithTheLaunchPopupsOn());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("ConsentIdfaPanel/Root/AllowButton", 600)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("ConsentIdfaPanel/Root/Title"), "Stay in the game");
  ASSERT_TRUE(driver.Tap("ConsentIdfaPanel/Root/AllowButton")) << driver.lastError();
  ReroraConsents* consents = ReroraConsents::Get();
  ASSERT_EQ(consents->CurrentState(), Vel_Consents::States::ConsentState::IdfaLaunchPopup);
  EXPECT_TRUE(consents->IsInIdfaPopupState());
  EXPECT_EQ(platform::DesktopTrackingDialog::DialogsShown(), 1);
  // The message has to reach the loopback server first, so it is waited for, while the client's
  // own state above is checked at once.
  ASSERT_TRUE(RunUntil([this] { return !TimeoutStates().empty(); }));
  // Comes from the beforeTrackingDialog hook, which disables the connection timeout; a single Off
  // and no On yet means the dialog is still up.
  EXPECT_EQ(TimeoutStates(), (std::vector<int32_t>{protocol::game_timeout_state::Off}));

  ASSERT_TRUE(platform::DesktopTrackingDialog::AnswerHeldDialog());
  EXPECT_EQ(consents->CurrentState(), Vel_Consents::States::ConsentState::Idle);
  EXPECT_EQ(Vel_Consents::Context::Get().IdfaStatus(), Vel_Consents::IdfaPopup::IdfaAuthorizationStatus::Authorized);
  // The second state is sent by the afterTrackingDialog hook once the dialog is answered.
  ASSERT_TRUE(RunUntil([this] { return TimeoutStates().size() == 2; }));
  EXPECT_EQ(TimeoutStates().back(), protocol::game_timeout_state::On);
  EXPECT_TRUE(RunUntil([&driver] { return driver.Find("ConsentIdfaPanel/Root/AllowButton") == nullptr; }, 300));
  // One showing of the pre-tracking page counts as one, stored under this player's id.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_preidfalaunchpuptimesseen_u-consents", 0), 1);
  Service().Join();
}

TEST_F(TrackingConsentsJourneyTest, WhileTheSystemDialogIsUpAResumeLeavesTheScreenFaded) {
  ASSERT_TRUE(StartWithTheLaunchPopupsOn());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown("ConsentIdfaPanel/Root/AllowButton", 600)) << driver.lastError();
  ASSERT_TRUE(driver.Tap("ConsentIdfaPanel/Root/AllowButton")) << driver.lastError();
  ASSERT_TRUE(ReroraConsents::Get()->IsInIdfaPopupState());
  UIFader::FadeToBlack(0.0f, 0.0f);
  Step();
  ServerConnection::Instance()->OnApplicationPause(true);
  ServerConnection::Instance()->OnApplicationPause(false);
  // Gives an unwanted lift time to happen before the fader is checked; an immediate check could
  // pass too early.
  RunSeconds(1);
  EXPECT_TRUE(UIFader::IsActive());

  // With the dialog answered, the same pause and resume must now lift the fader, which proves that
  // the popup alone was holding it.
  ASSERT_TRUE(platform::DesktopTrackingDialog::AnswerHeldDialog());
  ServerConnection::Instance()->OnApplicationPause(true);
  ServerConnection::Instance()->OnApplicationPause(false);
  EXPECT_TRUE(RunUntil([] { return !UIFader::IsActive(); }, 60));
  Service().Join();
}

TEST_F(TrackingConsentsJourneyTest, BeforeAVideoThePreTrackingPageLeadsToTheDialogOnlyWhenAllowed) {
  // A player targeted-ads consent does not concern, with the video's tracking popups switched on.
  ASSERT_TRUE(StartWith(Vel_Consents::GDPR::ConsentState::NotRelevant,
                        Vel_Consents::IdfaParameters{false, false, false, true, -1, true, false}));
  // Relevance and answer are recorded separately, so a player the consent does not concern still
  // reads as "not answered".
  ASSERT_TRUE(RunUntil([] { return Reached("consents fetched: targeted adverts not relevant, not answered"); }));
  ASSERT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsNotRelevantToUser());
  PageDriver driver(harness());
  int32_t played = 0;
  // Two video requests in one run: the first closes the pre-tracking page, the second allows it.
  for (const char* button : {"ConsentIdfaPanel/Root/CloseButton", "ConsentIdfaPanel/Root/AllowButton"}) {
    SCOPED_TRACE(button);
    ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
    ASSERT_TRUE(driver.StepUntilShown(button, 600)) << driver.lastError();
    // Read before the tap, because closing the page may play the video at once, and a later
    // reading would miss it.
    const int32_t before = played;
    ASSERT_TRUE(driver.Tap(button)) << driver.lastError();
    ASSERT_TRUE(RunUntil([&driver] { return driver.Find("ConsentIdfaPanel/Root/AllowButton") == nullptr; }, 300));
    // An unchanged count means the video is still waiting on the system dialog, which is then
    // answered. When the video has already played, there is no dialog to answer.
    if (played == before) {
      ASSERT_EQ(ReroraConsents::Get()->CurrentState(), Vel_Consents::States::ConsentState::IdfaVideoPopup);
      ASSERT_TRUE(platform::DesktopTrackingDialog::AnswerHeldDialog());
    }
    // Each request plays exactly one video: the count goes from 0 to 1 on closing and from 1 to 2
    // on allowing.
    EXPECT_EQ(played, before + 1);
  }
  // Dismissed, the first request went straight to its video; allowed, the second asked the system.
  EXPECT_EQ(platform::DesktopTrackingDialog::DialogsShown(), 1);
  Service().Join();
}

}  // namespace consents_journey_test
