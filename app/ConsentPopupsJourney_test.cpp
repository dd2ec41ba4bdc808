// The consent pages through the client's own start-up, with only the outside
// world replaced (loopback game server, desktop consent service, an HTTPS
// collector): the targeted-adverts question before a rewarded video, its
// revocation from the options, the in-stadium adverts following each answer,
// and the welcome privacy page of the first lesson, each answer read back at
// the collector.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/InStadiumAdsSdk.h"

#include "ads/ReroraVideoAds.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "ads/stadium/FrameplayManager.h"
#include "analytics/Halvard.h"
#include "engine/GameObject.h"
#include "platform/NativeLibrary.h"
#include "lobby/UIOptionsPopup.h"
#include "match_ui/tutorial/ShootingRaceTutorial.h"
#include "protocol/session.pb.h"
#include "protocol/session_state.pb.h"
#include "services/PluginsUtils.h"
#include "services/ReroraConsents.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/CollectorClientFixture.h"
#include "testing/CollectorAnswers.h"
#include "testing/ManualCollectorScheduler.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace consent_popups_journey {

using freekick::testing::CollectorClientFixture;
using freekick::testing::CollectorAnswers;
using freekick::testing::HttpTestHost;
using freekick::testing::RecordedHttpRequest;
using Vel_Consents::States::ConsentState;

// Drives the consent panels with taps and back presses, then compares what the player answered
// with the consent flow, the stadium adverts and the events at the collector. A test first seeds
// the session state with one of the two guests, then starts the client. The advert tests also wait
// for the kFetched step before they ask for or switch anything. Consent builds the text of an
// expected event, which Collected and Count look for among the received ones.
constexpr const char* kFetched = "consents fetched: targeted adverts relevant, not answered";
constexpr const char* kPanel = "TargetAdsPanel";

// Holds the two kinds of guest and short ways to the service, panel and stadium objects. The
// accessors look their object up on each call, so a test keeps no pointer from before the client
// started.
class ConsentPopupsJourneyTest : public CollectorClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The collector is up before a test calls Start, so the reports sent during start-up are
    // received too.
    ServeCollector("consent");
  }

  // A returning guest from a country where targeted adverts need consent.
  void ConsentedCountryGuest() {
    // The consent token and the country code are written into the session state itself, so this
    // has to run before Start.
    ReturningGuest("u-popups", "popups-token", 8, [](protocol::session_state& data) {
      protocol::subsystem_auth_token* token = data.add_subsystem_auth_token_data();
      token->set_type(protocol::subsystem_auth_token::Tolvar);
      token->set_token("consent-token");
      data.set_country_code("FR");
    });
  }
  // A new guest at the first lesson.
  void NewGuest() {
    // Tutorial index 0 puts the guest at the first lesson. The responder answers user info
    // requests and adds no reply to other types.
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->mutable_tutorial_data()->set_index(0);
    session.mutable_session_state_data()->set_user_id("u-welcome");
    session.mutable_session_state_data()->set_authentication_token("welcome-token");
    peer_->SetSessionState(session);
    peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 1));
      }
    });
  }

  static Vel_Consents::DesktopGdpr& Service() {
    return Vel_Consents::DesktopGdpr::Installed();
  }
  // Gives null while there is no UIRoot, and also when the root's panel is unset or of another
  // type. PanelUp relies on this to answer false instead of dereferencing null.
  static UITargetAdsPanel* Panel() {
    const UIRoot* root = UIRoot::Instance();
    return root != nullptr ? dynamic_cast<UITargetAdsPanel*>(root->targetAdsPanel.get()) : nullptr;
  }
  static bool PanelUp() { return Panel() != nullptr && Panel()->gameObject()->activeSelf(); }
  // Dereferences the manager without a check, so call it only once the client has started and the
  // manager exists.
  static FrameplaySDK::FrameplayManager& Stadium() { return *FrameplaySDK::FrameplayManager::Get(); }

  // Builds a fragment of an event's JSON as plain text, so key order and spacing must match what
  // is sent. Consent("", "video_ad", "impression") gives "context":"video_ad","step":"impression";
  // a non-empty click result is put in front as "click_result", and an empty one leaves the key
  // out altogether.
  static std::string Consent(const std::string& clickResult, const std::string& context, const std::string& step) {
    return (clickResult.empty() ? std::string() : "\"click_result\":\"" + clickResult + "\",") + "\"context\":\"" +
           context + "\",\"step\":\"" + step + "\"";
  }

};

// A refusal settles the question just as an agreement does: the video still plays, but only after
// the panel has left, and the answer is recorded as false.
TEST_F(ConsentPopupsJourneyTest, ARefusedVideoQuestionPlaysTheVideoAfterTheExitAndTheStadiumCollectsNothing) {
  ConsentedCountryGuest();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  ASSERT_NE(FrameplaySDK::FrameplayManager::Get(), nullptr);
  // Each fetch hands the fetched answer back to the service: only the answers after it are the player's.
  const size_t answersBefore = Service().Answers().size();
  int32_t played = 0;
  // The hook has to be bound by start-up before it is called. It takes the action to run once the
  // question is settled.
  ASSERT_TRUE(ReroraVideoAds::consentForRewardedVideo);
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  ASSERT_TRUE(PanelUp());
  EXPECT_FALSE(Panel()->askingForRevoke);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(std::string(kPanel) + "/Root/NegativeButton"));
  EXPECT_EQ(driver.TextOf(std::string(kPanel) + "/Root/NegativeButton"), "No, thanks");
  EXPECT_NE(driver.Find(std::string(kPanel) + "/Root/Content/PrivacyAndPolicy"), nullptr);
  EXPECT_EQ(driver.TextOf(std::string(kPanel) + "/Root/Content/Descr2").find("$$$"), std::string::npos);
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/Root/NegativeButton")) << driver.lastError();
  // The second press meets a panel on its way out.
  driver.Tap(std::string(kPanel) + "/Root/NegativeButton");
  // The tap has started the exit, yet the video has not been let through: the callback waits for
  // the panel to go.
  EXPECT_TRUE(Panel()->exiting);
  EXPECT_EQ(played, 0);
  ASSERT_TRUE(RunUntil([&] { return played > 0 && !PanelUp(); }));
  // The extra half second gives a second callback, caused by the repeated press, time to show up
  // before the count is compared with 1.
  RunSeconds(0.5);
  EXPECT_EQ(played, 1);
  EXPECT_EQ(ReroraConsents::Get()->CurrentState(), ConsentState::Idle);
  EXPECT_FALSE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  const auto answers = Service().Answers();
  // Two presses add one answer, so the press during the exit was ignored.
  ASSERT_EQ(answers.size(), answersBefore + 1);
  EXPECT_EQ(answers.back(), std::make_pair(Vel_Consents::GDPR::ConsentType::TargetedAds, false));
  EXPECT_FALSE(Stadium().AllowDataCollection());

  ASSERT_TRUE(Collected(Consent("denied_ad_permission", "video_ad", "click")));
  EXPECT_EQ(Count(Consent("", "video_ad", "impression")), 1u);
  EXPECT_EQ(Count(Consent("denied_ad_permission", "video_ad", "click")), 1u);
  Service().Join();
}

// Follows one consent through its whole life: given before a video, kept by the back key, then
// revoked from the options. Each step starts from the state the one before it left.
TEST_F(ConsentPopupsJourneyTest, AnAgreementTurnsTheStadiumOnAndARevocationFromTheOptionsTurnsBothOff) {
  ConsentedCountryGuest();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  int32_t played = 0;
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  PageDriver driver(harness());
  ASSERT_TRUE(driver.StepUntilShown(std::string(kPanel) + "/Root/KeepButton"));
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/Root/KeepButton")) << driver.lastError();
  // The video's callback and the stadium's switch are awaited together, because the answer reaches
  // them over later frames.
  ASSERT_TRUE(RunUntil([&] { return played == 1 && Stadium().AllowDataCollection(); }));
  ASSERT_NE(platform::InStadiumAdsSdk::Current(), nullptr);
  EXPECT_TRUE(platform::InStadiumAdsSdk::Current()->SessionStarted());

  // The options' switch, turned off: the revocation question first.
  UIOptionsPopup::Hooks& options = UIOptionsPopup::hooks();
  ASSERT_TRUE(options.canShowTargetAdsRow && options.targetAdsGiven && options.targetAdsToggled);
  EXPECT_TRUE(options.canShowTargetAdsRow());
  EXPECT_TRUE(options.targetAdsGiven());
  options.targetAdsToggled(false);
  ASSERT_TRUE(PanelUp());
  EXPECT_TRUE(Panel()->askingForRevoke);
  ASSERT_TRUE(driver.StepUntilShown(std::string(kPanel) + "/Root/NegativeButton"));
  EXPECT_EQ(driver.TextOf(std::string(kPanel) + "/Root/KeepButton"), "Keep allowed");
  EXPECT_EQ(driver.Find(std::string(kPanel) + "/Root/Content/PrivacyAndPolicy"), nullptr);
  // The back key on the revocation keeps consent.
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return !PanelUp(); }));
  EXPECT_TRUE(options.targetAdsGiven());
  EXPECT_TRUE(Stadium().AllowDataCollection());

  // Consent was kept, so switching off again raises the question a second time.
  options.targetAdsToggled(false);
  ASSERT_TRUE(driver.StepUntilShown(std::string(kPanel) + "/Root/NegativeButton"));
  ASSERT_TRUE(driver.Tap(std::string(kPanel) + "/Root/NegativeButton")) << driver.lastError();
  // The options see the refusal right after the tap, without a frame in between, while the panel's
  // exit and the stadium's switch need frames to run.
  EXPECT_FALSE(options.targetAdsGiven());
  ASSERT_TRUE(RunUntil([] { return !PanelUp() && !Stadium().AllowDataCollection(); }));
  EXPECT_EQ(ReroraConsents::Get()->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(played, 1);

  // The revocation was asked twice, hence two impressions for settings_popup. The back key on the
  // first is reported as gave_ad_permission and the button on the second as denied_ad_permission,
  // one click each.
  ASSERT_TRUE(Collected(Consent("denied_ad_permission", "settings_popup", "click")));
  EXPECT_EQ(Count(Consent("gave_ad_permission", "video_ad", "click")), 1u);
  EXPECT_EQ(Count(Consent("", "settings_popup", "impression")), 2u);
  EXPECT_EQ(Count(Consent("gave_ad_permission", "settings_popup", "click")), 1u);
  Service().Join();
}

// A revocation question that the flow lets go (here for a video asked meanwhile) leaves the
// screen with it: its buttons would answer nobody.
TEST_F(ConsentPopupsJourneyTest, ARevocationQuestionTheFlowLetsGoLeavesTheScreen) {
  ConsentedCountryGuest();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  UIOptionsPopup::Hooks& options = UIOptionsPopup::hooks();
  ASSERT_TRUE(options.targetAdsToggled && options.targetAdsGiven);
  // Switching on gives consent without a question, so the next call has something to revoke.
  options.targetAdsToggled(true);
  options.targetAdsToggled(false);
  ASSERT_TRUE(PanelUp());
  ASSERT_TRUE(Panel()->askingForRevoke);
  int32_t played = 0;
  ReroraVideoAds::consentForRewardedVideo([&played] { ++played; });
  EXPECT_TRUE(RunUntil([] { return !PanelUp(); }));
  // Letting the question go counts as no answer: the flow is idle again, the consent given before
  // stands, and the video asked meanwhile has not been let through.
  EXPECT_EQ(ReroraConsents::Get()->CurrentState(), ConsentState::Idle);
  EXPECT_TRUE(options.targetAdsGiven());
  EXPECT_EQ(played, 0);
  Service().Join();
}

TEST_F(ConsentPopupsJourneyTest, TheAdvertisingIdGoesOutOnlyOnceThePlayersChoiceAllowsTracking) {
  ConsentedCountryGuest();
  // The id is set before the start, so its absence from the first reports comes from the missing
  // consent and not from a missing id.
  PluginsUtils::SetUserId("ad-id-7");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Collected("\"client_init\""));
  ASSERT_TRUE(RunUntil([] { return Reached(kFetched); }));
  // Both checks are needed: no match for the id would also hold if nothing had been reported,
  // while the empty device_id shows that a report did go out without it.
  EXPECT_EQ(Count("ad-id-7"), 0u);
  EXPECT_GE(Count("\"device_id\":\"\""), 1u);

  UIOptionsPopup::hooks().targetAdsToggled(true);
  ASSERT_TRUE(ReroraConsents::Get()->TargetedAdsConsentIsGiven());
  // The next start-up report, at the next session, carries the real id.
  peer_->CloseOnNextRequest();
  // Waiting for the close first keeps the old session from passing for the new one. Two
  // connections are the one from start-up and the one made after the close.
  ASSERT_TRUE(RunUntil([] { return !SessionOpen(); }));
  ASSERT_TRUE(RunUntil([this] { return SessionOpen() && peer_->Connections() == 2; }));
  ASSERT_TRUE(Collected("\"device_id\":\"ad-id-7\""));
  Service().Join();
}

TEST_F(ConsentPopupsJourneyTest, TheFirstLessonOpensWithTheWelcomePrivacyPageAndPlayIsReported) {
  NewGuest();
  ASSERT_TRUE(Start());
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([&] { return driver.Find("UIPrivacyPolicyPanel/Root/PlayButton") != nullptr; }));
  EXPECT_EQ(driver.TextOf("UIPrivacyPolicyPanel/Root/Desc2/PrivacyButton"), "Privacy policy");
  EXPECT_EQ(driver.TextOf("UIPrivacyPolicyPanel/Root/PlayButton"), "Play");
  // A new player has opened no maker's page yet: the link still opens the policy.
  platform::NativeLibrary::Reset();
  ASSERT_TRUE(driver.Tap("UIPrivacyPolicyPanel/Root/Desc2/PrivacyButton")) << driver.lastError();
  Step();
  // The recorded calls were cleared just before the tap, so calls made during start-up cannot add
  // to the count of one.
  const std::vector<std::string> calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "zo_displayPrivacyPolicy"), 1) << ::testing::PrintToString(calls);
  ASSERT_TRUE(driver.Tap("UIPrivacyPolicyPanel/Root/PlayButton")) << driver.lastError();
  // The second press may find the panel already leaving, so its result is not checked; the click
  // count of 1 at the end shows that it reported nothing.
  driver.Tap("UIPrivacyPolicyPanel/Root/PlayButton");
  ASSERT_TRUE(RunUntil([&] { return driver.Find("UIPrivacyPolicyPanel") == nullptr; }));
  // The click is looked for before the counts, because the page reports its impression earlier and
  // both should then have arrived.
  ASSERT_TRUE(Collected(Consent("play_button", "privacy_policy_update", "click")));
  EXPECT_EQ(Count(Consent("", "privacy_policy_update", "impression")), 1u);
  EXPECT_EQ(Count(Consent("play_button", "privacy_policy_update", "click")), 1u);
}

}  // namespace consent_popups_journey
