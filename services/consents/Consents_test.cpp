/*
 * Drives the consent flow through its public events and checks the state it lands in, the
 * callbacks it makes and the keys it leaves in the player prefs. The service and the tracking
 * dialog are fakes that hold the flow's callback until the test answers, so a test can place a
 * time-out, a disconnection or another event in between. Later tests take the pieces one by one:
 * the desktop tracking dialog, the per-player counters, the service adapter, the conversions and
 * the calls into the native library. Records, facade listeners and library entries outlive a
 * single test, so tests use fresh player ids, fresh library names or explicit clearing to stay
 * independent.
 */
#include "services/consents/Consents.h"

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "platform/DesktopTrackingDialog.h"
#include "platform/NativeLibrary.h"
#include "services/PluginsUtils.h"
#include "services/consents/ConsentsPersistence.h"
#include "services/consents/DesktopGdpr.h"
#include "testing/EngineFixture.h"

namespace consents_flow_test {

using namespace Vel_Consents;
using States::ConsentEvent;
using States::ConsentState;

// The consent service as the flow sees it; answers come when the test says.
class FakeService : public ConsentsImplementation {
 public:
  // The result the next Setup gives. It also becomes the value of initialized, so a failed setup
  // leaves the service reporting itself as not initialised.
  bool setupOk = true;
  bool initialized = false;
  int32_t fetches = 0;
  std::string endpoint;
  // Holds one callback at most: a second fetch replaces the first caller, who then never hears an
  // answer.
  FetchCallback pending;
  std::vector<std::pair<ConsentStatus::ConsentType, bool>> answers;

  bool IsInitialized() const override { return initialized; }
  bool Setup(const std::string&, const std::string&, const std::string& url, const std::string&) override {
    endpoint = url;
    // Stores and returns in one step, so what the flow is told and what IsInitialized says
    // afterwards cannot differ.
    return initialized = setupOk;
  }
  void FetchCurrentConsents(FetchCallback callback) override {
    ++fetches;
    pending = std::move(callback);
  }
  void FetchDeletionStatus(DeletionCallback) override {}
  void SetUserAnswer(ConsentStatus::ConsentType type, bool granted) override { answers.emplace_back(type, granted); }
  void DeleteUser() override {}
  void CancelUserDeletion() override {}
  // Forgets the waiting callback, so an Answer after a disconnection reaches nobody.
  void HandleDisconnection() override { pending = nullptr; }
  void Answer(bool ok, const ConsentStatus& status) {
    // The callback is taken out before it runs, because the flow may fetch again from inside it.
    // Clearing pending afterwards would throw away that new callback. With nothing pending, Answer
    // does nothing, so tests may call it even when no fetch was made.
    FetchCallback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(ok, status);
  }
};

ConsentStatus NotSeen() {
  ConsentStatus s;
  s.TargetedAdsState = ConsentStatus::ConsentState::NotSeen;
  return s;
}
// Answered without consent is what makes a refusal. The flag has to be set by hand here, as it is
// a separate field and does not follow from the state.
ConsentStatus Refused() {
  ConsentStatus s;
  s.TargetedAdsState = ConsentStatus::ConsentState::Answered;
  s.HasAnsweredNegativelyToTargetedAds = true;
  return s;
}

class ConsentFlowTest : public EngineFixture {
 protected:
  // The time manager is created and stepped before the flow exists, and the service is installed
  // before any event is sent. The getters read the fixture's fields when they are called, so a
  // test changes policy, ads or general in place and need not install the getters again.
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    Step(0.1);
    consents = CreateWith<Consents>("Consents");
    service = consents->gameObject()->AddComponent<FakeService>();
    consents->SetImplementation(service);
    ParameterGetters getters;
    getters.general = [this] { return general; };
    getters.privacyPolicy = [this] { return policy; };
    getters.targetedAds = [this] { return ads; };
    consents->SetParametersGetterImplementations(getters);
    GameInteractions::UserInterface ui;
    // The popup callbacks only take notes. Nothing closes a popup by itself, so a test has to send
    // the player's answer as an event to move the flow on.
    ui.ShowPrivacyPolicyPopup = [this](GameInteractions::PrivacyPolicyPopupType) { shown.push_back("privacy"); };
    ui.ShowTargetedAdsPopup = [this](bool) { shown.push_back("targeted"); };
    ui.ShowAdCannotBeTriggeredPopup = [this] { shown.push_back("cannot"); };
    ui.VideoRequestDropped = [this] { ++dropped; };
    ui.DismissTargetedAdsPopup = [this] { ++dismissed; };
    GameInteractions::Interactions interactions;
    interactions.OnConsentsFetched = [this] { ++fetched; };
    consents->SetGameInteractions({}, ui, interactions);
  }

  // Leaves the flow waiting for the service: until Answer, a disconnection or the time-out, the
  // state stays at fetching.
  void Init(const std::string& user = "u1", const std::string& token = "t1") {
    consents->HandleEvent(ConsentEvent::InitializationRequest, States::Initialization::Request{user, token, "FR"});
  }
  // One session: initialise and answer.
  void Session(const ConsentStatus& answer, const std::string& user = "u1") {
    Init(user);
    service->Answer(true, answer);
  }
  // The counter sits in the callback handed to the flow, so videos counts the adverts that really
  // start and not the requests made.
  void Video() {
    consents->HandleEvent(ConsentEvent::RewardedVideoRequest, std::function<void()>([this] { ++videos; }));
  }
  // Two events are needed because the choice alone parks the flow in WaitingForAnimationToFinish.
  // The first field of the parameters is false for an answer to the video gate and true for one
  // given in the options' prompt; the second says whether consent is given.
  void Choose(bool given) {
    consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{false, given});
    consents->HandleEvent(ConsentEvent::AnimationFinished);
  }

  Consents* consents = nullptr;
  FakeService* service = nullptr;
  // Development address first, production address second. The fetch test expects the second one to
  // reach the service.
  GeneralConsentsParameters general{"https://dev.invalid", "https://prod.invalid"};
  PrivacyPolicyParameters policy;
  TargetedAdsParameters ads;
  std::vector<std::string> shown;
  int32_t fetched = 0;
  int32_t videos = 0;
  int32_t dropped = 0;
  int32_t dismissed = 0;
};

TEST_F(ConsentFlowTest, TheFlowOutlivesTheSceneItWasPlacedIn) {
  EXPECT_EQ(consents->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(ConsentFlowTest, AFetchInstallsTheAnswerAndKeepsTheRelevancePerPlayer) {
  Init();
  EXPECT_TRUE(consents->IsFetchingConsents());
  EXPECT_EQ(service->endpoint, "https://prod.invalid");
  service->Answer(true, NotSeen());
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(fetched, 1);
  EXPECT_FALSE(consents->TargetedAdsConsentIsNotRelevantToUser());
  EXPECT_FALSE(consents->Status().IsFallback);
  // The default of -1 tells a stored 0 from a missing key: the value must have been written, and
  // written as "relevant". The check on u2 below shows that the player's id is part of the key.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_adsnotrelevant_u1", -1), 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_adsnotrelevant_u2"));
  // Every fetch sends the fetched targeted-ads answer back.
  ASSERT_FALSE(service->answers.empty());
  EXPECT_EQ(service->answers.back(), std::make_pair(ConsentStatus::ConsentType::TargetedAds, false));
}

// The time-out lies between the two checks: after 4.8 seconds nothing has happened, after 5.2 the
// fallback is in place. The steps of 0.1 leave a margin on both sides, so a changed time-out needs
// both numbers moved.
TEST_F(ConsentFlowTest, ASilentServiceFallsBackAtTheTimeOutAndALateAnswerStillCounts) {
  Init();
  StepSeconds(4.8, 0.1);
  EXPECT_EQ(fetched, 0);
  StepSeconds(0.4, 0.1);
  EXPECT_EQ(fetched, 1);
  EXPECT_TRUE(consents->Status().IsFallback);
  EXPECT_TRUE(consents->TargetedAdsConsentIsNotRelevantToUser());
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  // The time-out does not cancel the fetch, so the fake still holds the callback. The late answer
  // replaces the fallback and reports the fetch a second time, which means whoever listens to
  // OnConsentsFetched must cope with being called twice for one initialisation.
  service->Answer(true, NotSeen());
  EXPECT_EQ(fetched, 2);
  EXPECT_FALSE(consents->Status().IsFallback);
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
}

// Both cases run on the same flow, one after the other, so the counter is reset each time. In the
// second case the answer given is a good one, yet the fallback must stay: once setup has failed,
// no answer may be taken.
TEST_F(ConsentFlowTest, FailuresEndInTheFallbackAndStillLetAdvertsStart) {
  struct Case {
    const char* name;
    bool setupOk;
    std::string productionUrl;
    bool answerOk;
  };
  for (const Case& c : {Case{"failed answer", true, "https://prod.invalid", false},
                        Case{"failed setup", false, "https://prod.invalid", true}}) {
    SCOPED_TRACE(c.name);
    fetched = 0;
    service->setupOk = c.setupOk;
    general.ProductionUrl = c.productionUrl;
    Init();
    service->Answer(c.answerOk, NotSeen());
    EXPECT_EQ(fetched, 1);
    EXPECT_TRUE(consents->Status().IsFallback);
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  }
}

// Two things could still raise fetched after the disconnection: the late answer and the time-out.
// The wait of 6 seconds goes past the time-out of about 5, so a count of 0 rules out both.
TEST_F(ConsentFlowTest, ADisconnectionDropsTheAnswerAndStopsTheTimeOut) {
  Init();
  consents->OnDisconnection();
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  service->Answer(true, NotSeen());
  StepSeconds(6.0, 0.1);
  EXPECT_EQ(fetched, 0);
  EXPECT_TRUE(consents->Status().IsFallback);
}

TEST_F(ConsentFlowTest, ASessionStateDuringAWaitIsIgnoredOrLost) {
  // While fetching: ignored, the fetch goes on.
  Init();
  // Another player's request during a fetch does not start a second fetch, so the answer that
  // follows belongs to the first request.
  Init("u2");
  EXPECT_EQ(service->fetches, 1);
  EXPECT_TRUE(consents->IsFetchingConsents());
  service->Answer(true, NotSeen());
  // In the targeted-ads popup: the machine goes idle and no initialisation runs.
  Video();
  EXPECT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
  // Here the request does have an effect, though not the one it asks for: it closes the popup
  // state, and the unchanged fetch count shows that the initialisation itself is lost. To get one,
  // it has to be sent again from idle.
  Init();
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(service->fetches, 1);
  // In the wait for the popup's exit animation: the same.
  Video();
  consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{false, false});
  EXPECT_EQ(consents->CurrentState(), ConsentState::WaitingForAnimationToFinish);
  Init();
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(service->fetches, 1);
  // Both video requests went down with their popups, so neither callback may have run.
  EXPECT_EQ(videos, 0);
}

// With a maximum of 5 and an interval of 2, the views fall in sessions 1, 3, 5, 7 and 9. Session
// 11 would be next by the interval, but five views are already used up. A maximum of 0 or an
// interval of 0 turns repetition off, while the first view still takes place.
TEST_F(ConsentFlowTest, TheAdsConsentPrivacyPopupRepeatsEverySecondSessionUpToFiveViews) {
  policy.IsEnabled_GdprCountries = true;
  struct Case {
    int32_t max, interval;
    std::vector<int32_t> sessionsShown;
  };
  for (const Case& c : {Case{5, 2, {1, 3, 5, 7, 9}}, Case{0, 2, {1}}, Case{5, 0, {1}}}) {
    SCOPED_TRACE(testing::Message() << c.max << "/" << c.interval);
    policy.RepetitionsMaxTimes = c.max;
    policy.RepetitionsSessionsInterval = c.interval;
    // A separate player per case, such as "r5_2" and "r0_2", so the stored views and sessions of
    // one case do not count in the next.
    const std::string user = "r" + std::to_string(c.max) + "_" + std::to_string(c.interval);
    std::vector<int32_t> sessionsShown;
    // Twelve sessions go past the eleventh, the one in which only the maximum holds the popup
    // back.
    for (int32_t session = 1; session <= 12; ++session) {
      // The first session reports a question not yet seen, the later ones a refusal. Repetition is
      // thus tested for a player who has already said no.
      Session(session == 1 ? NotSeen() : Refused(), user);
      if (consents->CurrentState() == ConsentState::PrivacyPolicyPopup) {
        sessionsShown.push_back(session);
        consents->HandleEvent(ConsentEvent::PrivacyPolicyWithAdConsentResponse, false);
        consents->HandleEvent(ConsentEvent::AnimationFinished);
      }
      EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    }
    EXPECT_EQ(sessionsShown, c.sessionsShown);
  }
}

// A pause of false means that the application comes back. With the popup still open, that counts
// as a refusal of targeted adverts together with an acceptance of the policy, and the flow goes on
// to wait for the popup to leave.
TEST_F(ConsentFlowTest, ResumingWithThePrivacyPopupOpenRefusesTargetedAdverts) {
  policy.IsEnabled_GdprCountries = true;
  Session(NotSeen());
  ASSERT_EQ(consents->CurrentState(), ConsentState::PrivacyPolicyPopup);
  // The fetch has already sent an answer of its own, which would otherwise stand in front of the
  // two compared below. The comparison also fixes their order: targeted adverts first, then the
  // policy.
  service->answers.clear();
  consents->OnApplicationPause(false);
  EXPECT_EQ(consents->CurrentState(), ConsentState::WaitingForAnimationToFinish);
  EXPECT_FALSE(consents->TargetedAdsConsentIsGiven());
  EXPECT_EQ(service->answers, (std::vector<std::pair<ConsentStatus::ConsentType, bool>>{
                                  {ConsentStatus::ConsentType::TargetedAds, false},
                                  {ConsentStatus::ConsentType::PrivacyPolicy, true}}));
  // The key marks a popup left open. If it stayed behind, a popup that has been dealt with would
  // look as if it were still up.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_pppvisible_u1"));
}

TEST_F(ConsentFlowTest, ConsentGivenOrNotRelevantPlaysAtOnceAndCountsNothing) {
  ConsentStatus given = NotSeen();
  given.TargetedAdsState = ConsentStatus::ConsentState::Answered;
  given.TargetedAdsConsentIsGiven = true;
  // The fallback takes the same road as a given consent because it marks the question as not
  // relevant to the player. shown is not cleared between the two rounds, so a popup in either of
  // them fails the test.
  for (const ConsentStatus& status : {given, ConsentStatus::CreateFallback()}) {
    videos = 0;
    Session(status);
    Video();
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_numvideorequestssincechoise_u1"));
  }
}

// With an interval of 3, requests 1 and 4 open the popup and requests 2 and 3 do not. If a denial
// still leads to the video, all four requests play and only the two popups are noted. If not, each
// refusal adds a "cannot" right after its popup, requests 2 and 3 add one each, and no video
// plays.
TEST_F(ConsentFlowTest, TheGateAsksAgainEveryThirdRequest) {
  struct Case {
    bool denialTakesToVideo;
    std::vector<std::string> shown;
    int32_t videos;
  };
  // Requests: popup (refused), two more, popup again (refused).
  for (const Case& c : {Case{true, {"targeted", "targeted"}, 4},
                        Case{false, {"targeted", "cannot", "cannot", "cannot", "targeted", "cannot"}, 0}}) {
    SCOPED_TRACE(c.denialTakesToVideo);
    ads = {c.denialTakesToVideo, 3};
    shown.clear();
    videos = 0;
    // Each case has its own player, since the count of requests since the last choice is stored
    // per player and would shift the second case's popups.
    Session(NotSeen(), c.denialTakesToVideo ? "gate-a" : "gate-b");
    for (int32_t request = 0; request < 4; ++request) {
      Video();
      if (consents->CurrentState() == ConsentState::TargetedAdsPopup) Choose(false);
      EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(videos, c.videos);
  }
}

// Whoever asked for a video hears once that it will not start, however the flow lets it go.
TEST_F(ConsentFlowTest, EveryVideoRequestTheGateLetsGoIsReportedDroppedOnce) {
  // For a given case videos and dropped describe the fate of the requests together: one request
  // ends in exactly one of the two, so their sum is 1, or 2 where a second request is made.
  struct Case {
    const char* what;
    bool denialTakesToVideo;
    std::function<void()> whileThePopupIsOpen;
    int32_t videos, dropped;
  };
  const Case cases[] = {
      {"refused, no video on denial", false, [this] { Choose(false); }, 0, 1},
      {"refused, the video on denial", true, [this] { Choose(false); }, 1, 0},
      {"given", false, [this] { Choose(true); }, 1, 0},
      {"another event", true, [this] { consents->HandleEvent(ConsentEvent::PrivacyPolicyOk); }, 0, 1},
      {"a disconnection", true, [this] { consents->OnDisconnection(); }, 0, 1},
      // The second request finds the flow busy, and the first goes with the idle flow.
      {"a second request", true, [this] { Video(); }, 0, 2},
      {"an event during the exit animation", true,
       [this] {
         // Consent is given here, and still the video does not play: the other event arrives
         // before the animation has finished, and the waiting request is let go.
         consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{false, true});
         consents->HandleEvent(ConsentEvent::PrivacyPolicyOk);
       },
       0, 1},
  };
  // Numbers the players "drop-0", "drop-1" and so on, so that each case meets the gate as a
  // newcomer and is sure to get the popup.
  int32_t player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ads = {c.denialTakesToVideo, 1};
    videos = dropped = dismissed = 0;
    Session(NotSeen(), "drop-" + std::to_string(player++));
    Video();
    ASSERT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
    c.whileThePopupIsOpen();
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    EXPECT_EQ(videos, c.videos);
    EXPECT_EQ(dropped, c.dropped);
    // However the question ends, its popup does not stay up with answers nobody hears.
    // (A lost connection's popup goes with the game's connection-loss handling.)
    if (std::string(c.what) != "a disconnection") {
      // At least one and not exactly one: the point is that the popup goes away, and a repeated
      // dismissal does no harm to that.
      EXPECT_GE(dismissed, 1) << "the popup stays up";
    }
  }
  // Refused without a popup: the notice, and the request is dropped.
  ads = {false, 3};
  Session(NotSeen(), "drop-notice");
  Video();
  Choose(false);
  // The refusal just before has already dropped the first request. Without the reset, the second
  // request's drop would be counted on top of it.
  dropped = 0;
  // The second of three requests in the interval, so no popup is due. Denial does not lead to the
  // video either, which leaves the notice as the only outcome.
  Video();
  EXPECT_EQ(shown.back(), "cannot");
  EXPECT_EQ(dropped, 1);
}

// The options' revoke prompt: however the flow leaves it, the prompt does not stay up
// with buttons that answer an idle flow.
TEST_F(ConsentFlowTest, TheRevokePromptGoesWithTheFlowHoweverItEnds) {
  // Starts from the refused status for its answered state, then turns both flags around. Changing
  // only one would describe a player who has both given and refused consent.
  ConsentStatus given = Refused();
  given.HasAnsweredNegativelyToTargetedAds = false;
  given.TargetedAdsConsentIsGiven = true;
  struct Case {
    const char* what;
    std::function<void()> whileThePromptIsOpen;
    bool givenAfter;
  };
  const Case cases[] = {
      {"revoked", [this] {
         consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{true, false});
       }, false},
      {"kept", [this] {
         consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{true, true});
       }, true},
      {"a session state", [this] { Init(); }, true},
      {"a video request", [this] { Video(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one player, so the consent is installed anew each time; otherwise the first
    // case's revocation would reach the second.
    Session(given);
    shown.clear();
    dismissed = 0;
    consents->HandleEvent(ConsentEvent::OptionsTargetedAdsToggle, false);
    ASSERT_EQ(shown, std::vector<std::string>{"targeted"});
    ASSERT_EQ(consents->CurrentState(), ConsentState::OptionsTargetedAdsToggle);
    c.whileThePromptIsOpen();
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    // Exactly one dismissal, unlike the looser check on the gate's popup: an additional one is a
    // failure here.
    EXPECT_EQ(dismissed, 1) << "the prompt stays up";
    EXPECT_EQ(consents->TargetedAdsConsentIsGiven(), c.givenAfter);
  }
}

// The consent counts from the moment of the choice, but the video has to wait for
// AnimationFinished. The two checks between the events pin down that order.
TEST_F(ConsentFlowTest, TheVideoWaitsForThePopupsExitAnimation) {
  Session(NotSeen());
  Video();
  consents->HandleEvent(ConsentEvent::TargetedAdsConsentChoice, TargetedAdsResponses::ChoiceParameters{false, true});
  EXPECT_EQ(videos, 0);
  EXPECT_TRUE(consents->TargetedAdsConsentIsGiven());
  consents->HandleEvent(ConsentEvent::AnimationFinished);
  EXPECT_EQ(videos, 1);
  // The choice deletes the request counter rather than storing zero.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_numvideorequestssincechoise_u1"));
}

// The system's tracking dialog as the flow sees it: its status and the
// answer come when the test says.
class FakeDialog : public IdfaPopup::IdfaPopupImplementation {
 public:
  IdfaPopup::IdfaAuthorizationStatus status = IdfaPopup::IdfaAuthorizationStatus::NotDetermined;
  IdfaPopup::IdfaAuthorizationStatus answer = IdfaPopup::IdfaAuthorizationStatus::Authorized;
  int32_t shown = 0;
  std::function<void()> pending;

  IdfaPopup::IdfaAuthorizationStatus GetAuthorizationStatus() const override { return status; }
  void TriggerIdfaPopup(std::function<void()> callback) override {
    ++shown;
    pending = std::move(callback);
  }
  void Answer() {
    // The status changes before the callback runs, because the flow reads it to learn the player's
    // answer. In the other order the flow would still see NotDetermined.
    status = answer;
    std::function<void()> callback = std::move(pending);
    pending = nullptr;
    if (callback) callback();
  }
};

ConsentStatus Given() {
  ConsentStatus s;
  s.TargetedAdsState = ConsentStatus::ConsentState::Answered;
  s.TargetedAdsConsentIsGiven = true;
  return s;
}
// State and flag are separate fields and have to agree. The flag is what the tests below read to
// tell which popup a video request should open.
ConsentStatus NotRelevant() {
  ConsentStatus s;
  s.TargetedAdsState = ConsentStatus::ConsentState::NotRelevant;
  s.TargetedAdsConsentIsNotRelevantToUser = true;
  return s;
}

// An Apple device of version 14.0 with every tracking popup switched on.
class TrackingFlowTest : public ConsentFlowTest {
 protected:
  // Builds on the base set-up and then replaces the interface callbacks as a whole. The base's
  // shown, dropped and dismissed therefore stay untouched in these tests; what happened is read
  // from calls.
  void SetUp() override {
    ConsentFlowTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    PluginsUtils::SetIosVersion("14.0");
    dialog = consents->gameObject()->AddComponent<FakeDialog>();
    consents->SetIdfaPopupImplementation(dialog);
    // With these values the very first launch already opens the popup. Tests that want a wait, or
    // no launch popup, set NumSessionsToWaitBeforeShowingAtLaunch themselves.
    idfa = IdfaParameters{true, true, true, true, 0, true, true};
    // Installing getters replaces the full set, so the ones already in place are copied and only
    // the tracking one is changed.
    ParameterGetters getters = Context::Get().parameters;
    getters.idfa = [this] { return idfa; };
    consents->SetParametersGetterImplementations(getters);
    consents->SetActionToTriggerBeforeIdfaPopup([this] { calls.push_back("timeout off"); });
    consents->SetActionToTriggerAfterIdfaPopup([this] { calls.push_back("timeout on"); });
    using F = GameInteractions::FlowType;
    const auto flow = [](F f) { return std::string(f == F::Launch ? "launch" : "video"); };
    GameInteractions::Analytics analytics;
    // The callbacks outlive this method, so they take the local helper flow by value. Captured by
    // reference, it would be gone by the time they run.
    analytics.TrackUserSawPreIdfaPopup = [=, this](F f) { calls.push_back("saw pre " + flow(f)); };
    analytics.TrackUserInteractionWithPreIdfaPopup = [=, this](F f, bool b) {
      calls.push_back("pre " + flow(f) + (b ? " allow" : " dismiss"));
    };
    analytics.TrackUserSawNativeIdfaPopup = [=, this](F f) { calls.push_back("saw native " + flow(f)); };
    analytics.TrackUserInteractionWithNativeIdfaPopup = [=, this](F f, bool b) {
      calls.push_back("native " + flow(f) + (b ? " allow" : " revoke"));
    };
    GameInteractions::UserInterface ui;
    ui.ShowTargetedAdsPopup = [this](bool) { calls.push_back("show targeted"); };
    ui.ShowPreIdfaPopup = [this] { calls.push_back("show pre"); };
    ui.DismissPreIdfaPopup = [this] { calls.push_back("dismiss pre"); };
    GameInteractions::Interactions interactions;
    interactions.OnConsentsFetched = [this] { ++fetched; };
    consents->SetGameInteractions(analytics, ui, interactions);
  }
  void PreIdfaChoice(bool agreed) { consents->HandleEvent(ConsentEvent::PreIdfaConsentChoice, agreed); }
  // Gives -1 when no skip was ever stored, which keeps "never counted" apart from a count of 0.
  int32_t Skips() const { return engine::PlayerPrefs::GetInt("ppk_idfalptimesskipped_u1", -1); }

  FakeDialog* dialog = nullptr;
  IdfaParameters idfa;
  // One list for interface, analytics and time-out calls, so that a comparison checks their order
  // across all three and not just within each.
  std::vector<std::string> calls;
};

// Both conditions have to hold: an Apple device and version 14 or later. Android with "14.0" stays
// closed although the number would do, and so does an Apple device with 13.7 or no version at all.
// "14" and "16.1.2" show that the minor part may be missing or longer.
TEST_F(TrackingFlowTest, WithoutTheSystemDialogEveryGateIsClosedAndNothingIsCounted) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* version;
    bool tracking;
  };
  const Case cases[] = {{engine::RuntimePlatform::LinuxPlayer, "", false},
                        {engine::RuntimePlatform::Android, "14.0", false},
                        {engine::RuntimePlatform::IPhonePlayer, "", false},
                        {engine::RuntimePlatform::IPhonePlayer, "13.7", false},
                        {engine::RuntimePlatform::IPhonePlayer, "14", true},
                        {engine::RuntimePlatform::IPhonePlayer, "16.1.2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    engine::PlayerPrefs::DeleteAll();
    engine::Application::SetPlatform(c.platform);
    PluginsUtils::SetIosVersion(c.version);
    Session(Given());
    EXPECT_EQ(consents->CurrentState(), c.tracking ? ConsentState::PreIdfaLaunchPopup : ConsentState::Idle);
    // Brings the flow back to idle where the popup opened, so that the next round can start a
    // session.
    consents->OnDisconnection();
    if (c.tracking) continue;
    Video();
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    EXPECT_EQ(dialog->shown, 0);
    EXPECT_EQ(Skips(), -1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ppk_numvideorequestswithidfalogic_u1"));
  }
  // One video for each of the four rounds without tracking. The counter is not reset between
  // rounds, and the two tracking rounds leave the loop before asking for one.
  EXPECT_EQ(videos, 4);
}

TEST_F(TrackingFlowTest, TheLaunchDialogWaitsForEnoughSkipsThenFollowsThePreTrackingAnswer) {
  for (const bool agreed : {true, false}) {
    SCOPED_TRACE(agreed);
    // The second round needs an empty store: the two skips and the view left by the first would
    // open the popup too early or change its count. The dialog's status is put back for the same
    // reason, as the first round ends with it authorised.
    engine::PlayerPrefs::DeleteAll();
    calls.clear();
    dialog->shown = 0;
    dialog->status = IdfaPopup::IdfaAuthorizationStatus::NotDetermined;
    // A wait of 2 means that sessions 1 and 2 each add a skip and show nothing, and the third one
    // opens the popup.
    idfa.NumSessionsToWaitBeforeShowingAtLaunch = 2;
    Session(Given());
    Session(Given());
    EXPECT_EQ(Skips(), 2);
    EXPECT_TRUE(calls.empty());
    Session(Given());
    ASSERT_EQ(consents->CurrentState(), ConsentState::PreIdfaLaunchPopup);
    EXPECT_EQ(calls, (std::vector<std::string>{"saw pre launch", "show pre"}));
    PreIdfaChoice(agreed);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ppk_preidfalaunchpuptimesseen_u1", 0), 1);
    // The launch rules now read the pre-tracking answer, not the targeted-ads one.
    if (!agreed) {
      EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
      EXPECT_EQ(dialog->shown, 0);
      continue;
    }
    ASSERT_EQ(consents->CurrentState(), ConsentState::IdfaLaunchPopup);
    EXPECT_TRUE(consents->IsInIdfaPopupState());
    EXPECT_EQ(dialog->shown, 1);
    // Unlike the popups of the game itself, the system's dialog is not given up for a session
    // state: the flow stays until the dialog answers.
    Init();
    EXPECT_EQ(consents->CurrentState(), ConsentState::IdfaLaunchPopup) << "a session state is ignored";
    dialog->Answer();
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    // The order matters as much as the entries. The game's own popup is gone before the system's
    // dialog opens, and the time-out is switched off before the wait and on again before the
    // answer is reported.
    EXPECT_EQ(calls, (std::vector<std::string>{"saw pre launch", "show pre", "pre launch allow", "dismiss pre",
                                               "saw native launch", "timeout off", "timeout on",
                                               "native launch allow"}));
  }
}

TEST_F(TrackingFlowTest, ANegativeWaitNeverShowsTheLaunchDialogAndEachLaunchAddsASkip) {
  // A negative number is not a short wait but none that ever ends: skips go on rising with each
  // session, 1, 2, 3, and never reach a point where the dialog opens.
  idfa.NumSessionsToWaitBeforeShowingAtLaunch = -1;
  for (int32_t session = 1; session <= 3; ++session) {
    Session(Given());
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    EXPECT_EQ(Skips(), session);
  }
  EXPECT_EQ(dialog->shown, 0);
}

// Relevance decides which popup comes first: the pre-tracking one if targeted adverts are not
// relevant to the player, the targeted-ads one otherwise. A yes leads on to the system's dialog
// and a no skips it. The video plays once in all four cases.
TEST_F(TrackingFlowTest, AVideoRequestAsksBeforeTheDialogAndPlaysWhateverTheAnswer) {
  struct Case {
    const char* name;
    ConsentStatus status;
    bool agreed;
    bool dialogShown;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"not relevant, allows", NotRelevant(), true, true,
       {"saw pre video", "show pre", "pre video allow", "dismiss pre", "saw native video", "timeout off",
        "timeout on", "native video allow"}},
      {"not relevant, dismisses", NotRelevant(), false, false,
       {"saw pre video", "show pre", "pre video dismiss", "dismiss pre"}},
      {"relevant, gives consent", NotSeen(), true, true,
       {"show targeted", "saw native video", "timeout off", "timeout on", "native video allow"}},
      {"relevant, refuses", NotSeen(), false, false, {"show targeted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    dialog->status = IdfaPopup::IdfaAuthorizationStatus::NotDetermined;
    dialog->shown = 0;
    videos = 0;
    // Keeps the launch popup out of the way, so that the session ends idle and the video request
    // alone opens what is tested.
    idfa.NumSessionsToWaitBeforeShowingAtLaunch = -1;
    Session(c.status);
    calls.clear();
    Video();
    if (c.status.TargetedAdsConsentIsNotRelevantToUser) {
      ASSERT_EQ(consents->CurrentState(), ConsentState::PreIdfaVideoPopup);
      // This answer needs no AnimationFinished after it, while the targeted-ads choice does;
      // Choose sends that one along.
      PreIdfaChoice(c.agreed);
    } else {
      ASSERT_EQ(consents->CurrentState(), ConsentState::TargetedAdsPopup);
      Choose(c.agreed);
    }
    EXPECT_EQ(dialog->shown, c.dialogShown ? 1 : 0);
    if (c.dialogShown) {
      EXPECT_EQ(consents->CurrentState(), ConsentState::IdfaVideoPopup);
      // While the system's dialog is open the video must wait; it starts only once the dialog has
      // answered.
      EXPECT_EQ(videos, 0);
      dialog->Answer();
    }
    EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(TrackingFlowTest, TheVideoPathAsksAgainOnlyAfterTheRequestInterval) {
  ads.RepetitionsRequestsInterval = 3;
  idfa.PreIdfaPopupAtVideoRequestIsEnabled = false;
  idfa.NumSessionsToWaitBeforeShowingAtLaunch = -1;
  Session(NotRelevant());
  // The dialog comes and goes without a decision, so the status stays NotDetermined and the
  // tracking logic keeps applying. Only the request interval can then hold the dialog back.
  dialog->answer = IdfaPopup::IdfaAuthorizationStatus::NotDetermined;
  std::vector<int32_t> dialogs;
  for (int32_t request = 0; request < 5; ++request) {
    Video();
    // Called after each request, whether or not a dialog opened. Without one there is no pending
    // callback, and the call merely sets the same status again.
    dialog->Answer();
    dialogs.push_back(dialog->shown);
  }
  // The first request asks, then every third.
  EXPECT_EQ(dialogs, (std::vector<int32_t>{1, 1, 1, 2, 2}));
  EXPECT_EQ(videos, 5);
  // Once answered, the tracking logic no longer applies.
  dialog->status = IdfaPopup::IdfaAuthorizationStatus::Denied;
  Video();
  Video();
  Video();
  EXPECT_EQ(dialog->shown, 2);
  EXPECT_EQ(videos, 8);
}

// The game's own popup can be taken down at once. The system's dialog cannot, so its answer may
// arrive when the flow has long been idle: the time-out is switched back on, but nothing is
// tracked and no video starts.
TEST_F(TrackingFlowTest, ADisconnectionEndsThePopupsAndALateDialogAnswerOnlyRestoresTheTimeOut) {
  idfa.NumSessionsToWaitBeforeShowingAtLaunch = -1;
  Session(NotRelevant());
  Video();
  ASSERT_EQ(consents->CurrentState(), ConsentState::PreIdfaVideoPopup);
  consents->OnDisconnection();
  EXPECT_EQ(calls.back(), "dismiss pre");
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);

  Video();
  PreIdfaChoice(true);
  ASSERT_EQ(consents->CurrentState(), ConsentState::IdfaVideoPopup);
  consents->OnDisconnection();
  // Leaves only what the late answer causes in the list.
  calls.clear();
  dialog->Answer();
  EXPECT_EQ(calls, (std::vector<std::string>{"timeout on"}));
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(videos, 0);
}

TEST_F(TrackingFlowTest, ADialogThatAnswersAfterTheFlowIsGoneReachesNothing) {
  consents->ChangeState(ConsentState::IdfaLaunchPopup);
  ASSERT_TRUE(dialog->pending);
  // A copy is needed because the fake dialog is a component of the flow's own object and is
  // destroyed with it, pending callback included. The copy lives on, as the system's callback
  // could.
  const std::function<void()> late = dialog->pending;
  engine::Object::DestroyImmediate(consents->gameObject());
  calls.clear();
  late();
  // calls belongs to the fixture and is still valid here. Not even the time-out is restored now,
  // as the flow that would do so no longer exists.
  EXPECT_TRUE(calls.empty());
}

// This dialog answers from inside the call that opens it, so the flow has to cope with leaving the
// state while it is still entering it. ChangeState returns with the flow already idle. The status
// Unknown is reported as a refusal.
TEST_F(TrackingFlowTest, TheVoidDialogAnswersAtOnceAsNotAuthorised) {
  auto* voidDialog = consents->gameObject()->AddComponent<IdfaPopup::VoidIdfaPopupImplementation>();
  consents->SetIdfaPopupImplementation(voidDialog);
  EXPECT_EQ(Context::Get().IdfaStatus(), IdfaPopup::IdfaAuthorizationStatus::Unknown);
  consents->ChangeState(ConsentState::IdfaLaunchPopup);
  EXPECT_EQ(consents->CurrentState(), ConsentState::Idle);
  EXPECT_EQ(calls, (std::vector<std::string>{"saw native launch", "timeout off", "timeout on", "native launch revoke"}));
}

class TrackingDialogStandInTest : public EngineFixture {};

// Unless told otherwise, the desktop dialog answers at once and denies. With the answer held, the
// second request keeps the old status, Denied, until AnswerHeldDialog is called. That call returns
// true only if a dialog was waiting, so the second one gives false and the callback count stays at
// 2.
TEST_F(TrackingDialogStandInTest, TheAnswerBecomesTheStatusAndAHeldDialogWaits) {
  using platform::DesktopTrackingDialog;
  auto* dialog = CreateWith<IdfaPopup::DesktopIdfaPopupImplementation>("Dialog");
  EXPECT_EQ(dialog->GetAuthorizationStatus(), IdfaPopup::IdfaAuthorizationStatus::NotDetermined);
  int32_t answers = 0;
  dialog->TriggerIdfaPopup([&answers] { ++answers; });
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(dialog->GetAuthorizationStatus(), IdfaPopup::IdfaAuthorizationStatus::Denied);
  DesktopTrackingDialog::SetAnswer(DesktopTrackingDialog::Status::Authorized);
  DesktopTrackingDialog::SetHoldAnswer(true);
  dialog->TriggerIdfaPopup([&answers] { ++answers; });
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(dialog->IsAuthorized());
  EXPECT_TRUE(DesktopTrackingDialog::AnswerHeldDialog());
  EXPECT_FALSE(DesktopTrackingDialog::AnswerHeldDialog());
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(dialog->IsAuthorized());
  EXPECT_EQ(DesktopTrackingDialog::DialogsShown(), 2);
  const auto calls = platform::NativeLibrary::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "requestTrackingAuthorization"), 2);
}

class ConsentPersistenceTest : public EngineFixture {};

// The records are shared by the whole process, so changing player only works because Initialize
// loads the new player's values over the old ones. The references taken here stay good across
// those changes.
TEST_F(ConsentPersistenceTest, PlayersOnOneDeviceKeepTheirOwnCounters) {
  using namespace Vel_Consents::Persistence;
  ConsentsPersistence::SetPersistenceDelegate(std::make_shared<PlayerPrefsPersistence>());
  auto& privacy = Data::PrivacyPolicyPopupPersistence::Instance();
  auto& popup = Data::TargetedAdsPopupPersistence::Instance();
  ConsentsPersistence::Initialize("a");
  EXPECT_TRUE(popup.HasNeverSeen());
  // With nothing stored, targeted adverts count as not relevant, the same view the fallback status
  // takes.
  EXPECT_TRUE(Data::TargetedAdsRelevancePersistence::Instance().TargetedAdsAreNotRelevantToUser());
  EXPECT_TRUE(Data::VideoRequestsWithIdfaLogicPersistence::Instance().HasNeverAttemptedRequest());
  privacy.OnPopupShown();
  popup.OnPopupShown();
  ConsentsPersistence::Initialize("b");
  EXPECT_EQ(privacy.NumTimesSeen(), 0);
  EXPECT_TRUE(popup.HasNeverSeen());
  ConsentsPersistence::Initialize("a");
  ConsentsPersistence::Initialize("a");
  EXPECT_EQ(privacy.NumTimesSeen(), 1);
  // The popup was shown after the first initialisation of "a", and two more have followed since,
  // which gives 2. The one for "b" in between does not count for "a".
  EXPECT_EQ(privacy.NumSessionsSinceLast(), 2);
  // OnPopupDismissed was never called for this player, so the mark set when the popup was shown is
  // still in the store.
  EXPECT_TRUE(privacy.WasLeftVisible());
  EXPECT_FALSE(popup.HasNeverSeen());
}

class ConsentServiceAdapterTest : public EngineFixture {};

TEST_F(ConsentServiceAdapterTest, TheFirstAnswerGoesToTheLatestCallerAndTheSecondIsDropped) {
  auto gdpr = std::make_shared<DesktopGdpr>();
  DesktopGdpr::Install(gdpr);
  GDPR::SetImplementation(std::make_shared<GDPRMobileImplementation>());
  auto* adapter = CreateWith<GdprApiConsentsImplementation>("Service");
  // Only the scheme separates this call from the next one: an address without encryption is turned
  // down and the setup reports failure.
  EXPECT_FALSE(adapter->Setup("u", "t", "http://plain.invalid", "FR"));
  ASSERT_TRUE(adapter->Setup("u", "t", "https://secure.invalid", "FR"));
  // Holding the service lets two fetches wait at the same time. After the release, Join and a step
  // have to come before the check, so that the answers are in and have been handed on.
  gdpr->Hold(true);
  std::vector<std::string> calls;
  adapter->FetchCurrentConsents([&](bool, const ConsentStatus&) { calls.push_back("first"); });
  adapter->FetchCurrentConsents([&](bool ok, const ConsentStatus&) { calls.push_back(ok ? "second" : "failed"); });
  gdpr->Release();
  gdpr->Join();
  Step(0.02);
  // Two answers arrive but one call is made. The first caller has been replaced and hears nothing,
  // and the second answer finds no caller left.
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  // After a disconnection an answer finds nobody.
  gdpr->Hold(true);
  adapter->FetchCurrentConsents([&](bool, const ConsentStatus&) { calls.push_back("late"); });
  adapter->HandleDisconnection();
  gdpr->Release();
  gdpr->Join();
  Step(0.02);
  EXPECT_EQ(calls.size(), 1u);
  // Both settings are global, so they are taken back; otherwise a later test would run against
  // this test's service.
  GDPR::SetImplementation(nullptr);
  DesktopGdpr::Install(nullptr);
}

TEST(ConsentConversionsTest, ServiceAnswersBecomeTheFlowsRecords) {
  using C = GDPR::ConsentData;
  using T = GDPR::ConsentType;
  using S = GDPR::ConsentState;
  // Two entries of the same type: the later one wins completely. The consent given in the first
  // must not shine through, so only "not relevant" remains.
  const ConsentStatus last = GdprApiUtils::ConvertToConsentStatus(
      {C{T::TargetedAds, S::Answered, false, true, false}, C{T::TargetedAds, S::NotRelevant, false, false, false}});
  EXPECT_TRUE(last.TargetedAdsConsentIsNotRelevantToUser);
  EXPECT_FALSE(last.TargetedAdsConsentIsGiven);
  EXPECT_FALSE(last.HasAnsweredNegativelyToTargetedAds);
  EXPECT_TRUE(GdprApiUtils::ConvertToConsentStatus({C{T::TargetedAds, S::Answered, false, false, false}})
                  .HasAnsweredNegativelyToTargetedAds);
  // Without consent in both cases, yet only the answered one above is a refusal. A player who has
  // not seen the question must not be treated as having said no.
  EXPECT_FALSE(GdprApiUtils::ConvertToConsentStatus({C{T::TargetedAds, S::NotSeen, false, false, false}})
                   .HasAnsweredNegativelyToTargetedAds);
  // No entry for targeted adverts leaves the state at Unavailable, and a number outside the known
  // states, such as 7, ends there too.
  EXPECT_EQ(GdprApiUtils::ConvertToConsentStatus({}).TargetedAdsState, ConsentStatus::ConsentState::Unavailable);
  EXPECT_EQ(GdprApiUtils::Convert(static_cast<S>(7)), ConsentStatus::ConsentState::Unavailable);
  // Covers the lowest value, the last two and numbers on either side of the range: -1 and 42
  // become UnknownError just as 10 does, so a code the game does not know never passes for a real
  // status.
  for (const auto& [raw, expected] : std::vector<std::pair<int32_t, DeletionStatus::Status>>{
           {0, DeletionStatus::Status::ForgetScheduled},
           {9, DeletionStatus::Status::ConnectionError},
           {10, DeletionStatus::Status::UnknownError},
           {-1, DeletionStatus::Status::UnknownError},
           {42, DeletionStatus::Status::UnknownError}}) {
    EXPECT_EQ(GdprApiUtils::ConvertToDeletionStatus(raw, 77).status, expected) << raw;
  }
  EXPECT_EQ(GdprApiUtils::ConvertToDeletionStatus(3, 77).deadline, 77);
}

// A library of the test's own: each entry point notes its arguments, and the
// setup and answer give what the test asks.
namespace fake_library {
// Plain functions called through C pointers cannot carry an object with them, so their notes and
// results live at namespace level and are shared between tests. The fixture clears calls, but not
// the two results.
std::vector<std::string> calls;
int32_t setupResult = 1;
int32_t answerResult = 1;
// Kept for comparison only: the tests check which function was passed and never call it from here.
GDPRMobileImplementation::ConsentsCallback consentsCallback = nullptr;
GDPRMobileImplementation::ForgetStatusCallback forgetCallback = nullptr;
extern "C" {
int32_t Setup(const char* user, const char* token, const char* url, const char* country) {
  calls.push_back(std::string("setup ") + user + " " + token + " " + url + " " + country);
  return setupResult;
}
// Has the signature of Setup and takes its place under the same name, with a note of its own that
// tells which of the two was reached.
int32_t LaterSetup(const char*, const char*, const char*, const char*) {
  calls.push_back("later setup");
  return 1;
}
void Invalidate(int32_t type) { calls.push_back("invalidate " + std::to_string(type)); }
// std::to_string writes a float with six decimals, so 0.0f appears as "0.000000" in the expected
// list.
void Validity(int32_t type, float days) { calls.push_back("validity " + std::to_string(type) + " " + std::to_string(days)); }
void FetchConsents(GDPRMobileImplementation::ConsentsCallback callback, int32_t force) {
  consentsCallback = callback;
  calls.push_back("fetch " + std::to_string(force));
}
int32_t Answer(int32_t type, int32_t answer) {
  calls.push_back("answer " + std::to_string(type) + " " + std::to_string(answer));
  return answerResult;
}
void Forget() { calls.push_back("forget"); }
void Cancel() { calls.push_back("cancel"); }
void FetchForget(GDPRMobileImplementation::ForgetStatusCallback callback) {
  forgetCallback = callback;
  calls.push_back("forget status");
}
}
// The cast to void* drops the signature, so the compiler cannot notice a function here whose
// parameters differ from what the caller passes. A change to an entry point's parameters has to be
// made on both sides by hand. Each test registers under its own library name, which keeps its
// entries apart from the others'.
void Register(const char* library) {
  const std::pair<const char*, void*> entries[] = {
      {"zo_gdpr_setupWithCustomToken", reinterpret_cast<void*>(&Setup)},
      {"zo_gdpr_invalidateCachedData", reinterpret_cast<void*>(&Invalidate)},
      {"zo_gdpr_setCachedDataValidityDuration", reinterpret_cast<void*>(&Validity)},
      {"zo_gdpr_fetchCurrentConsents", reinterpret_cast<void*>(&FetchConsents)},
      {"zo_gdpr_setUserAnswer", reinterpret_cast<void*>(&Answer)},
      {"zo_gdpr_forgetUser", reinterpret_cast<void*>(&Forget)},
      {"zo_gdpr_cancelForgetUser", reinterpret_cast<void*>(&Cancel)},
      {"zo_gdpr_fetchForgetStatus", reinterpret_cast<void*>(&FetchForget)}};
  for (const auto& [name, address] : entries) platform::NativeLibrary::Register(library, name, address);
}
}  // namespace fake_library

class ConsentLibraryLookupTest : public EngineFixture {
 protected:
  // What the facade's listeners heard (they stay for the process and write to statics only).
  static std::vector<GDPR::FetchConsentResult>& Consents() {
    static std::vector<GDPR::FetchConsentResult> heard;
    return heard;
  }
  static std::vector<GDPR::FetchForgetStatusResult>& Forgets() {
    static std::vector<GDPR::FetchForgetStatusResult> heard;
    return heard;
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // A static initialiser runs once for the process, however many tests use the fixture. Adding
    // the listeners in every SetUp would record each answer several times. The comma operator
    // makes both additions run and then yields true.
    static const bool added = (GDPR::AddConsentsResponseListener(
                                   [](GDPR::FetchConsentResult result, const std::vector<GDPR::ConsentData>& data) {
                                     // Only answers without entries are noted, which is what the
                                     // test of the missing entry points looks for.
                                     if (data.empty()) Consents().push_back(result);
                                   }),
                               GDPR::AddForgetStatusResponseListener(
                                   [](GDPR::FetchForgetStatusResult result, int64_t) { Forgets().push_back(result); }),
                               true);
    (void)added;
    Consents().clear();
    Forgets().clear();
    fake_library::calls.clear();
  }
};

// Every call crosses in its own entry point, with its arguments in order and
// the results read as true exactly when 1.
TEST_F(ConsentLibraryLookupTest, EachCallGoesToItsEntryPointWithTheLibrarysConventions) {
  fake_library::Register("zoservices_lookup_calls");
  GDPRMobileImplementation library("zoservices_lookup_calls");
  // Anything but 1 reads as false, 2 and -1 included. This differs from the flags inside the
  // consent entries, where any number other than 0 is true.
  for (const auto& [raw, ok] : std::vector<std::pair<int32_t, bool>>{{1, true}, {0, false}, {2, false}, {-1, false}}) {
    fake_library::setupResult = raw;
    fake_library::answerResult = raw;
    EXPECT_EQ(library.SetupWithCustomToken("u-1", "tok", "https://consents.invalid", "FR"), ok) << raw;
    EXPECT_EQ(library.SetUserAnswer(GDPR::ConsentType::TargetedAds, true), ok) << raw;
  }
  fake_library::calls.clear();
  library.InvalidateCachedData(GDPR::ConsentType::TargetedAds);
  library.SetCachedDataValidityDuration(GDPR::ConsentType::PrivacyPolicy, 0.0f);
  library.SetUserAnswer(GDPR::ConsentType::PrivacyPolicy, false);
  library.FetchCurrentConsents(false);
  library.ForgetUser();
  library.CancelForgetUser();
  library.FetchForgetStatus();
  // The numbers show how the arguments cross: targeted adverts as 1, the privacy policy as 0, and
  // a false as 0.
  EXPECT_EQ(fake_library::calls, (std::vector<std::string>{"invalidate 1", "validity 0 0.000000", "answer 0 0", "fetch 0",
                                                           "forget", "cancel", "forget status"}));
  EXPECT_EQ(fake_library::consentsCallback, &GDPRMobileImplementation::OnConsentsResponse);
  EXPECT_EQ(fake_library::forgetCallback, &GDPRMobileImplementation::OnForgetStatusResponse);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The address found at the first call is kept: a later entry of the same name
// reaches only an implementation that has not looked it up yet.
TEST_F(ConsentLibraryLookupTest, AnEntryPointIsLookedUpAtItsFirstCallAndKeptAfter) {
  fake_library::Register("zoservices_lookup_kept");
  // Set again because the test of the calling conventions leaves its last value, -1, behind, and
  // the setup below would then fail.
  fake_library::setupResult = 1;
  GDPRMobileImplementation early("zoservices_lookup_kept");
  ASSERT_TRUE(early.SetupWithCustomToken("u", "t", "https://x.invalid", "FR"));
  // Replaces the entry after early has already used it. Only an object that looks the name up from
  // now on can find the new function, so early still reaches the old one and late the new one.
  platform::NativeLibrary::Register("zoservices_lookup_kept", "zo_gdpr_setupWithCustomToken",
                                    reinterpret_cast<void*>(&fake_library::LaterSetup));
  fake_library::calls.clear();
  early.SetupWithCustomToken("u", "t", "https://x.invalid", "FR");
  GDPRMobileImplementation late("zoservices_lookup_kept");
  late.SetupWithCustomToken("u", "t", "https://x.invalid", "FR");
  EXPECT_EQ(fake_library::calls, (std::vector<std::string>{"setup u t https://x.invalid FR", "later setup"}));
}

// A library without the entry points: each is a logged error, once, and a safe
// answer: the service is unavailable, a fetch fails at once instead of
// waiting, and the rest does nothing.
TEST_F(ConsentLibraryLookupTest, AnEntryPointTheLibraryLacksIsAnErrorAndASafeAnswer) {
  GDPRMobileImplementation library("zoservices_without_consents");
  // The second round separates what happens per call from what happens once: both fetches are
  // answered with an error each time, giving two results, while the log has a single error for
  // each entry point.
  for (int32_t round = 0; round < 2; ++round) {
    EXPECT_FALSE(library.SetupWithCustomToken("u", "t", "https://x.invalid", "FR"));
    EXPECT_FALSE(library.SetUserAnswer(GDPR::ConsentType::TargetedAds, true));
    library.InvalidateCachedData(GDPR::ConsentType::TargetedAds);
    library.SetCachedDataValidityDuration(GDPR::ConsentType::TargetedAds, 0.0f);
    library.ForgetUser();
    library.CancelForgetUser();
    library.FetchCurrentConsents(false);
    library.FetchForgetStatus();
  }
  EXPECT_EQ(Consents(), (std::vector<GDPR::FetchConsentResult>(2, GDPR::FetchConsentResult::UnknownError)));
  EXPECT_EQ(Forgets(), (std::vector<GDPR::FetchForgetStatusResult>(2, GDPR::FetchForgetStatusResult::UnknownError)));
  for (const char* name : GDPRMobileImplementation::kEntryNames)
    EXPECT_EQ(log().Count(engine::LogLevel::Error, std::string("has no entry point ") + name), 1u) << name;
  EXPECT_TRUE(fake_library::calls.empty());
}

TEST(ConsentLibraryBoundaryTest, TheLibrarysEntriesBecomeConsentsWithAnyNonZeroFlagTrue) {
  // Listeners stay for the process: this one writes to statics only.
  static std::vector<std::vector<GDPR::ConsentData>> heard;
  static std::vector<std::pair<GDPR::FetchForgetStatusResult, int64_t>> forget;
  static const bool added = (GDPR::AddConsentsResponseListener(
                                 [](GDPR::FetchConsentResult, const std::vector<GDPR::ConsentData>& data) {
                                   heard.push_back(data);
                                 }),
                             GDPR::AddForgetStatusResponseListener(
                                 [](GDPR::FetchForgetStatusResult result, int64_t deadline) {
                                   forget.emplace_back(result, deadline);
                                 }),
                             true);
  (void)added;
  heard.clear();
  forget.clear();
  // The fields are type, state, ask, given and read-only. In the first entry, given is 2 and
  // read-only is -1, and both must come out true, as only 0 means false. Comparing with 1 would
  // lose them.
  const GDPRMobileImplementation::MarshaledConsentData entries[] = {{0, 3, 0, 2, -1}, {1, 2, 1, 0, 0}};
  GDPRMobileImplementation::OnConsentsResponse(0, entries, 2);
  // The pointer is valid but the count is 0, so the count alone has to decide: the listener is
  // still called, with an empty list, and none of the entries may be read.
  GDPRMobileImplementation::OnConsentsResponse(6, entries, 0);
  GDPRMobileImplementation::OnForgetStatusResponse(0, 1767225600);
  ASSERT_EQ(heard.size(), 2u);
  ASSERT_EQ(heard[0].size(), 2u);
  EXPECT_EQ(heard[0][0].type, GDPR::ConsentType::PrivacyPolicy);
  EXPECT_EQ(heard[0][0].state, GDPR::ConsentState::Answered);
  EXPECT_FALSE(heard[0][0].shouldAskConsent);
  EXPECT_TRUE(heard[0][0].consentIsGiven);
  EXPECT_TRUE(heard[0][0].readOnly);
  EXPECT_EQ(heard[0][1].type, GDPR::ConsentType::TargetedAds);
  EXPECT_EQ(heard[0][1].state, GDPR::ConsentState::NotSeen);
  EXPECT_TRUE(heard[0][1].shouldAskConsent);
  EXPECT_FALSE(heard[0][1].consentIsGiven);
  EXPECT_TRUE(heard[1].empty()) << "no entries: an empty list";
  ASSERT_EQ(forget.size(), 1u);
  EXPECT_EQ(forget[0].first, GDPR::FetchForgetStatusResult::ForgetScheduled);
  EXPECT_EQ(forget[0].second, 1767225600);
}

}  // namespace consents_flow_test
