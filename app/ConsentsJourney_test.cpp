// The consent flow through the client's own start-up, with only the outside
// world replaced (loopback game server, desktop consent service): the session
// state starts a fetch, a silent service leaves the player on the fallback
// until its late answer, a rewarded video waits for the consent popup, and on
// a desktop that plays an Apple device the tracking-permission path stays off
// with the game's values, or leads through the pre-tracking page to the
// stand-in system dialog when switched on.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "app/JourneyLog.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "platform/DesktopTrackingDialog.h"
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
using Vel_Consents::States::ConsentEvent;
using Vel_Consents::States::ConsentState;

constexpr const char* kFetched = "consents fetched: targeted adverts relevant, not answered";
constexpr const char* kFallback = "consents fetched: targeted adverts not relevant, fallback";

class ConsentsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-consents", "consents-token", 8, [](protocol::session_state& data) {
      protocol::subsystem_auth_token* token = data.add_subsystem_auth_token_data();
      token->set_type(protocol::subsystem_auth_token::Tolvar);
      token->set_token("consent-token");
      data.set_country_code("FR");
    });
  }
  static Vel_Consents::DesktopGdpr& Service() {
    return dynamic_cast<Vel_Consents::DesktopGdpr&>(Vel_Consents::GDPR::Implementation());
  }
  static bool Reached(const char* step) {
    const auto* journey = engine::FindObjectOfType<freekick::app::JourneyLog>();
    return journey != nullptr && journey->Reached(step);
  }
};

TEST_F(ConsentsJourneyTest, TheSessionStateFetchesTheConsentsAndAdvertsMayStart) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  EXPECT_EQ(Service().LastUserId(), "u-consents");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_adsnotrelevant_u-consents", -1), 0);
  ASSERT_NE(ReroraVideoAds::Instance(), nullptr);
  EXPECT_TRUE(ReroraVideoAds::Instance()->IsConsentReceived());
  Service().Join();
}

TEST_F(ConsentsJourneyTest, ASilentServiceFallsBackAfterFiveSecondsThenTheLateAnswerCounts) {
  ASSERT_TRUE(StartClient());
  Service().Hold(true);
  ASSERT_TRUE(RunUntil([] { return Service().Fetches() > 0; }));
  EXPECT_TRUE(ReroraConsents::Get()->IsFetchingConsents());
  RunSeconds(4.5);
  EXPECT_FALSE(Reached(kFallback));
  ASSERT_TRUE(RunUntil([] { return Reached(kFallback); }, 120));
  EXPECT_TRUE(ReroraConsents::Get()->Status().IsFallback);
  Service().Release();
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
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  EXPECT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
  EXPECT_EQ(played, 0);
  consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice,
                        Vel_Consents::TargetedAdsResponses::ChoiceParameters{false, false});
  consents->HandleEvent(ConsentEvent::AnimationFinished);
  EXPECT_EQ(played, 1);
  const auto answers = Service().Answers();
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), std::make_pair(Vel_Consents::GDPR::ConsentType::TargetedAds, false));
  Service().Join();
}

TEST_F(ConsentsJourneyTest, BackFromTheBackgroundTheFaderIsLifted) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  UIFader::FadeToBlack(0.0f, 0.0f);
  Step();
  ASSERT_TRUE(UIFader::IsActive());
  ServerConnection::Instance()->OnApplicationPause(true);
  ServerConnection::Instance()->OnApplicationPause(false);
  EXPECT_TRUE(RunUntil([] { return !UIFader::IsActive(); }, 60));
  Service().Join();
}

// The tracking-permission dialog exists on Apple's system from 14.0 on.
class TrackingConsentsJourneyTest : public ConsentsJourneyTest {
 protected:
  void SetUp() override {
    ConsentsJourneyTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    PluginsUtils::SetIosVersion("14.0");
  }
  // A player who allows targeted adverts, with the launch's tracking popups switched on; the
  // system dialog holds its answer.
  bool StartWithTheLaunchPopupsOn() {
    using Gdpr = Vel_Consents::GDPR;
    return StartWith(Gdpr::ConsentState::Answered, Vel_Consents::IdfaParameters{true, false, false, false, 0, false, true});
  }
  bool StartWith(Vel_Consents::GDPR::ConsentState targetedAds, Vel_Consents::IdfaParameters idfa) {
    if (!StartClient()) return false;
    using Gdpr = Vel_Consents::GDPR;
    Service().SetConsentsAnswer(
        Gdpr::FetchConsentResult::Success,
        {Gdpr::ConsentData{Gdpr::ConsentType::PrivacyPolicy, Gdpr::ConsentState::Answered, false, true, false},
         Gdpr::ConsentData{Gdpr::ConsentType::TargetedAds, targetedAds, false, true, false}});
    Service().Hold(true);
    if (!RunUntil([] { return Service().Fetches() > 0; })) return false;
    Vel_Consents::ParameterGetters getters = Vel_Consents::Context::Get().parameters;
    getters.idfa = [idfa] { return idfa; };
    ReroraConsents::Get()->SetParametersGetterImplementations(getters);
    platform::DesktopTrackingDialog::SetHoldAnswer(true);
    platform::DesktopTrackingDialog::SetAnswer(platform::DesktopTrackingDialog::Status::Authorized);
    Service().Release();
    return true;
  }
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
  ASSERT_TRUE(RunUntil([this] { return !TimeoutStates().empty(); }));
  EXPECT_EQ(TimeoutStates(), (std::vector<int32_t>{protocol::game_timeout_state::Off}));

  ASSERT_TRUE(platform::DesktopTrackingDialog::AnswerHeldDialog());
  EXPECT_EQ(consents->CurrentState(), Vel_Consents::States::ConsentState::Idle);
  EXPECT_EQ(Vel_Consents::Context::Get().IdfaStatus(), Vel_Consents::IdfaPopup::IdfaAuthorizationStatus::Authorized);
  ASSERT_TRUE(RunUntil([this] { return TimeoutStates().size() == 2; }));
  EXPECT_EQ(TimeoutStates().back(), protocol::game_timeout_state::On);
  EXPECT_TRUE(RunUntil([&driver] { return driver.Find("ConsentIdfaPanel/Root/AllowButton") == nullptr; }, 300));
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
  RunSeconds(1);
  EXPECT_TRUE(UIFader::IsActive());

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
  ASSERT_TRUE(RunUntil([] { return Reached("consents fetched: targeted adverts not relevant, not answered"); }));
  ASSERT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsNotRelevantToUser());
  PageDriver driver(harness());
  int32_t played = 0;
  for (const char* button : {"ConsentIdfaPanel/Root/CloseButton", "ConsentIdfaPanel/Root/AllowButton"}) {
    SCOPED_TRACE(button);
    ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
    ASSERT_TRUE(driver.StepUntilShown(button, 600)) << driver.lastError();
    const int32_t before = played;
    ASSERT_TRUE(driver.Tap(button)) << driver.lastError();
    ASSERT_TRUE(RunUntil([&driver] { return driver.Find("ConsentIdfaPanel/Root/AllowButton") == nullptr; }, 300));
    if (played == before) {
      ASSERT_EQ(ReroraConsents::Get()->CurrentState(), Vel_Consents::States::ConsentState::IdfaVideoPopup);
      ASSERT_TRUE(platform::DesktopTrackingDialog::AnswerHeldDialog());
    }
    EXPECT_EQ(played, before + 1);
  }
  // Dismissed, the first request went straight to its video; allowed, the second asked the system.
  EXPECT_EQ(platform::DesktopTrackingDialog::DialogsShown(), 1);
  Service().Join();
}

}  // namespace consents_journey_test
