#include "ui/panels/UIWaitConnectionPanel.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/UIPreloader.h"
#include "app/InterfaceRootBindings.h"
#include "config/BuildConfigurationHandling.h"
#include "downloads/DownloadsBaseManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "config/ConfigurationManager.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/EmotesDownloadManager.h"
#include "core/state/AppStateManager.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/ui/Mask.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "ui/shell/UIFader.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using Error = UINetworkError::NetworkErrorTypes;

// The packaged interface scene; the give-up to the login page belongs to the
// login flow above the interface, so it is recorded here.
class UIWaitConnectionPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.0);
    UIWaitConnectionPanel::goToLoginPage = [this](Error error) { giveUps.push_back(error); };
  }
  static void ShowPanel() {
    UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  }
  std::vector<Error> giveUps;
};

// The failure for good never leaves the spinner up; the player is sent to the
// login page once, and not at all while practising offline.
TEST_F(UIWaitConnectionPanelTest, AFailureForGoodTakesThePanelAwayAndGivesUpOnce) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<Error> giveUps;
  };
  const std::vector<Case> cases = {
      {"nothing shown yet", [] {}, {Error::SERVER_PROBLEMS}},
      {"an error panel already up", [] { UIRoot::ShowNetworkError(Error::NO_NETWORK); }, {}},
      {"offline practice", [] { net::ServerConnectionServices::isInPracticeGameplay = [] { return true; }; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIRoot::RemoveNetworkErrorPanel();
    net::ServerConnectionServices::isInPracticeGameplay = {};
    giveUps.clear();
    ShowPanel();
    ASSERT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
    c.before();

    UIWaitConnectionPanel::OnConnectionFailed();
    EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_EQ(giveUps, c.giveUps);
  }
}

TEST_F(UIWaitConnectionPanelTest, WithoutALoginFlowBoundThePanelStillGoes) {
  UIWaitConnectionPanel::goToLoginPage = {};
  ShowPanel();
  UIWaitConnectionPanel::OnConnectionFailed();
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no login page bound"));
}

TEST_F(UIWaitConnectionPanelTest, AReachedServerTurnsTheTitleToLoadingThePlayerData) {
  UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->tfWaitConnectionTitle);
  ShowPanel();
  UIWaitConnectionPanel::OnConnectionToServerDone();
  // No language is loaded here, so the key itself stands for its text.
  EXPECT_EQ(panel->tfWaitConnectionTitle->text(), UIWaitConnectionPanel::kLoadPlayerDataKey);
  EXPECT_EQ(panel->Title(), UIWaitConnectionPanel::kLoadPlayerDataKey);
}

// The user-info handlers broadcast "OnPlayerDataReceived" to the page
// manager's tree; the panel sits in it and lets the session watchdog go.
TEST_F(UIWaitConnectionPanelTest, ThePlayerDataNoticeReachesThePanelAndEndsTheWatchdog) {
  engine::GameObject* go = CreateObject("ServerConnection");
  go->SetActive(false);
  auto* connection = go->AddComponent<ServerConnection>();
  connection->serverDataList = freekick::testing::ServersAt(1);
  go->SetActive(true);
  net::ServerConnectionServices::generalParameterInt = [](const std::string& name, int32_t def) {
    return name == "waitTimeSessionState" ? 5 : def;
  };
  connection->StartSessionStateCheck();
  connection->StopSessionStateCheck();  // the session state alone does not end it
  ASSERT_TRUE(connection->IsSessionWatchdogRunning());

  ShowPanel();
  UIManager::Instance()->gameObject()->BroadcastMessage("OnPlayerDataReceived");
  EXPECT_FALSE(connection->IsSessionWatchdogRunning());
}

// ---------------------------------------------------------------- the walk

class StateRecorder : public StateManagement::AppStateManager::IStateListener {
 public:
  void OnMajorStateChanged(StateManagement::State, StateManagement::State newState) override {
    steps.push_back("major " + std::to_string(static_cast<int32_t>(newState)));
  }
  void OnMinorStateChanged(const StateManagement::MinorState&, const StateManagement::MinorState& minor) override {
    if (minor && (steps.empty() || steps.back() != *minor)) steps.push_back(*minor);
  }
  std::vector<std::string> steps;
};

// The walk reads the customisation catalogue and the tutorial as the
// composition root binds them.
class WalkTest : public UIWaitConnectionPanelTest {
 protected:
  void SetUp() override {
    UIWaitConnectionPanelTest::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindInterfaceRoot(waiting);
    // The preference store holds the offer's flags: loaded, with a user.
    using Prefs = RYPlayerPref::PlayerPrefWrapper;
    auto pump = [](const std::function<bool()>& done) {
      for (int i = 0; i < 5000 && !done(); ++i) {
        Prefs::OnUpdate();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done();
    };
    Prefs::Initialize();
    ASSERT_TRUE(pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("u-walk");
    ASSERT_TRUE(pump([] { return Prefs::IsUserDataInitialized(); }));
    player = CreateWith<PlayerData>("PlayerData");
    states = StateManagement::AppStateManager::GetOrCreate(true);
    states->Subscribe(&recorder);
    // The first show of a run forgets the opener's situation; the app has shown it at start-up.
    ShowPanel();
    UIRoot::RemoveWaitConnectionPanel();
    ServerConnection::initSessionStateArrived = true;
    ServerConnection::initPlayerDataArrived = false;
  }
  void TearDown() override {
    if (states != nullptr) states->Unsubscribe(&recorder);
    UIWaitConnectionPanelTest::TearDown();
  }
  UIWaitConnectionPanel* Walk() {
    ShowPanel();
    UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
    recorder.steps.clear();
    panel->OnPlayerDataReceived();
    return panel;
  }
  bool WalkEnds(UIWaitConnectionPanel* panel) {
    for (int i = 0; i < 200 && panel->WalkRunning(); ++i) Step();
    return !panel->WalkRunning();
  }
  static std::string Major(StateManagement::State s) { return "major " + std::to_string(static_cast<int32_t>(s)); }

  PlayerData* player = nullptr;
  StateManagement::AppStateManager* states = nullptr;
  StateRecorder recorder;
};

TEST_F(WalkTest, TheWalkReportsItsStepsAndEndsOnTheMainPage) {
  ConfigurationManager::IsUploadingConfig = true;
  UIWaitConnectionPanel* panel = Walk();
  StepFrames(3);
  EXPECT_TRUE(panel->WalkRunning());
  ConfigurationManager::IsUploadingConfig = false;
  ASSERT_TRUE(WalkEnds(panel));
  // The main page then shows; with no connection in this scene it reports the offline lobby.
  EXPECT_EQ(recorder.steps, (std::vector<std::string>{"DownloadingConfiguration", "TryToGoToMainPage",
                                                      Major(StateManagement::State::MainPage),
                                                      Major(StateManagement::State::OfflineMainPage)}));
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_TRUE(ServerConnection::initPlayerDataArrived);
}

// The registered art is rendered off screen before the main page; a second
// walk of the same panel does not preload again.
TEST_F(WalkTest, TheWalkWaitsForTheArtPreloadOncePerPanel) {
  engine::GameObject* host = CreateObject("AssetsGPUPreloader");
  auto* camera = CreateObject("PreloadCamera", host)->AddComponent<engine::Camera>();
  camera->SetEnabled(false);
  auto* preloader = host->AddComponent<AssetsGPUPreloader>();
  engine::GameObject* art = CreateObject("Art");
  engine::GameObject* more = CreateObject("MoreArt");
  preloader->Subscribe({art, more});

  UIWaitConnectionPanel* panel = Walk();
  for (int i = 0; i < 200 && !preloader->IsRunning(); ++i) Step();
  ASSERT_TRUE(preloader->IsRunning());
  EXPECT_NE(UIManager::ActivePageName(), "MainPage");
  ASSERT_TRUE(WalkEnds(panel));
  EXPECT_EQ(camera->renderCount(), 2);
  EXPECT_FALSE(preloader->IsRunning());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  preloader->Subscribe({art});
  panel = Walk();
  ASSERT_TRUE(WalkEnds(panel));
  EXPECT_EQ(camera->renderCount(), 2);
  EXPECT_EQ(preloader->objects().size(), 1u);
}

// The configured session offers a guest the login page once; a player who
// asked to play as a guest is not offered it, and the wish is forgotten.
TEST_F(WalkTest, TheLoginPageIsOfferedInTheConfiguredSessionOnly) {
  UIWaitConnectionPanel::loginPageAtSessionsCount = [] { return 3; };
  std::vector<bool> teases;
  UIWaitConnectionPanel::teaseFacebookInLoginPage = [&](bool tease) { teases.push_back(tease); };
  struct Case {
    const char* name;
    int32_t session;
    int32_t guestRequested;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"second session", 2, 0, false},
      {"asked to play as a guest", 3, 1, false},
      {"third session", 3, 0, true},
      {"third session again", 3, 0, false},  // already seen
      {"fourth session", 4, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->clientSessionCounter = c.session;
    if (c.guestRequested != 0) RYPlayerPref::PlayerPrefWrapper::SaveSharedInt("LOGIN_GUEST_REQUESTED", c.guestRequested);
    UIManager::GoToPage("LoginPage");
    UIWaitConnectionPanel* panel = Walk();
    ASSERT_TRUE(WalkEnds(panel));
    EXPECT_EQ(UIRoot::Instance()->FakeLoginPanel->gameObject()->activeSelf(), c.offered);
    EXPECT_EQ(UIManager::ActivePageName(), c.offered ? "LoginPage" : "MainPage");
    EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetSharedInt("LOGIN_GUEST_REQUESTED", 0), 0);
    UIRoot::RemoveFakeLoginPanel();
  }
  EXPECT_EQ(teases, std::vector<bool>{true});
}

// The look-alike login's guest button walks at once; a walk that ends before
// the new login's session state leaves the main page to that session state.
TEST_F(WalkTest, AFakeLoginWalkEndingBeforeTheSessionLeavesTheMainPageToIt) {
  engine::GameObject* go = CreateObject("ServerConnection");
  go->SetActive(false);
  auto* connection = go->AddComponent<ServerConnection>();
  connection->serverDataList = freekick::testing::ServersAt(1);
  go->SetActive(true);
  net::ServerConnectionServices::goToPage = [](const std::string& page) { UIManager::GoToPage(page); };
  ServerConnection::initSessionStateArrived = false;  // a new login started
  UIManager::GoToPage("LoginPage");

  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::FakeLogin, false, false);
  UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
  ASSERT_TRUE(panel->WalkRunning());
  ASSERT_TRUE(WalkEnds(panel));
  EXPECT_TRUE(ServerConnection::initPlayerDataArrived);
  EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");

  protocol::req session;
  session.set_type(protocol::req::SessionState);
  session.mutable_session_state_data()->set_user_id("u-1");
  connection->SessionStateReceived(session);
  Step();
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(ServerConnection::initPlayerDataArrived);
}

TEST_F(WalkTest, MandatoryBundlesShowTheirProgress) {
  using M = UIWaitConnectionPanel::BundleManagerState;
  UIWaitConnectionPanel* panel = Walk();
  M downloading{false, true, true, true, {{0.5f, 0.0f}}};
  M loaded{false, true, true, true, {{1.0f, 1.0f}}};
  M idle{false, false, true, false, {}};
  EXPECT_FALSE(panel->CheckAssetBundleMandatoryState({downloading, loaded}));
  EXPECT_EQ(panel->Title(), "menu_updating 75%");
  EXPECT_TRUE(panel->ProgressBarShown());
  EXPECT_FLOAT_EQ(panel->ProgressBarValue(), 0.75f);
  M loading{false, true, true, true, {{1.0f, 0.4f}}};
  EXPECT_FALSE(panel->CheckAssetBundleMandatoryState({loading}));
  EXPECT_EQ(panel->Title(), "Menu_loading 40%");
  EXPECT_TRUE(panel->CheckAssetBundleMandatoryState({idle}));
  EXPECT_TRUE(UIWaitConnectionPanel::CheckAssetBundleManifestState({idle, loaded}));
  EXPECT_FALSE(UIWaitConnectionPanel::CheckAssetBundleManifestState({M{true, false, true, false, {}}}));
}

// A high bundle the host never delivers holds the walk for the configured
// time only; then the player goes on to the main page without it.
TEST_F(WalkTest, MandatoryBundlesThatNeverArriveAreGivenUpAfterTheTimeOut) {
  using M = UIWaitConnectionPanel::BundleManagerState;
  int32_t checks = 0;
  UIWaitConnectionPanel::catalogueBundleStates = [&checks] {
    ++checks;
    return std::vector<M>{M{false, true, true, true, {{0.0f, 0.0f}, {1.0f, 1.0f}}}};
  };
  UIWaitConnectionPanel* panel = Walk();
  StepSeconds(UIWaitConnectionPanel::kMandatoryBundlesTimeout - 1.0f, 0.1);
  EXPECT_TRUE(panel->WalkRunning());
  EXPECT_EQ(recorder.steps.back(), "DownloadingBundles");
  EXPECT_TRUE(panel->ProgressBarShown());
  EXPECT_NE(UIManager::ActivePageName(), "MainPage");

  StepSeconds(1.5, 0.1);
  ASSERT_TRUE(WalkEnds(panel));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "mandatory bundles did not arrive"));
  EXPECT_FALSE(panel->ProgressBarShown());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  // Given up, the bundles are not asked about again.
  const int32_t asked = checks;
  StepFrames(5);
  EXPECT_EQ(checks, asked);
}

// The first lesson pauses every download when the session puts the player in
// it; the walk then goes on to the lesson instead of waiting for the bundles.
TEST_F(WalkTest, AheadOfTheFirstLessonPausedDownloadsAreNotWaitedFor) {
  using M = UIWaitConnectionPanel::BundleManagerState;
  using Control = Quillon::RYAssetBundles::RYAssetBundlesControl;
  UIWaitConnectionPanel::catalogueBundleStates = [] { return std::vector<M>{M{false, true, true, true, {{0.0f, 0.0f}}}}; };
  struct Case {
    const char* name;
    bool lessonAhead;
    bool paused;
    bool waits;
  };
  const std::vector<Case> cases = {
      {"lesson ahead, downloads paused", true, true, false},
      {"lesson ahead, downloads running", true, false, true},
      {"no lesson, downloads paused", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool lessonAhead = c.lessonAhead;
    UIWaitConnectionPanel::hardTutorialPosition = [lessonAhead]() -> std::optional<UIWaitConnectionPanel::TutorialPosition> {
      if (!lessonAhead) return std::nullopt;
      return UIWaitConnectionPanel::TutorialPosition{0, -1};
    };
    Control::PauseAllAssetBundleManagers(c.paused);
    Walk();
    StepFrames(10);
    const auto& steps = recorder.steps;
    EXPECT_EQ(std::find(steps.begin(), steps.end(), "DownloadingBundles") != steps.end(), c.waits);
    if (!c.waits) {
      EXPECT_NE(std::find(steps.begin(), steps.end(), "LoadingTutorial"), steps.end());
    }
    // Hiding the panel stops a walk still waiting.
    UIRoot::RemoveWaitConnectionPanel();
    Control::PauseAllAssetBundleManagers(false);
  }
}

// The feature download managers start paused; the walk lets them work, then
// waits for the customisation manifest (here an empty category) before going on.
TEST_F(WalkTest, TheWalkLetsTheDownloadManagersWorkAndWaitsForTheCustomisationManifest) {
  const std::filesystem::path host = std::filesystem::path(persistentPath()) / "host";
  freekick::testing::BundlePacker::PackCategory(host / "gfx-4", "Linux", {});
  BuildConfigurationHandling::Reset();
  BuildConfigurationHandling::contentHostBaseAddress = "file://" + host.string();
  BuildConfigurationHandling::SetupConfigs({});
  DownloadsBaseManager::bundleHostAddress = [] { return BuildConfigurationHandling::AssetBundleAddress(); };
  BuildConfigurationHandling::AssetBundlePostfixData.emplace(
      "test_postfix",
      std::vector<std::pair<std::string, PredefinableString>>{{"ONLY", {"gfx-4", {BuildConfigurationPredefinedSet::LIVE}}}},
      BuildConfigurationPredefinedSet::LIVE);
  auto* customization = CreateWith<CustomizationDownloadsManager>("Customization");
  auto* emotes = CreateWith<EmotesDownloadManager>("Emotes");
  Step();
  ASSERT_TRUE(customization->IsPaused());
  ASSERT_TRUE(emotes->IsPaused());

  UIWaitConnectionPanel* panel = Walk();
  Step();
  EXPECT_FALSE(customization->IsPaused());
  EXPECT_FALSE(emotes->IsPaused());
  for (int i = 0; i < 2000 && panel->WalkRunning(); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_FALSE(panel->WalkRunning());
  EXPECT_TRUE(customization->IsReady());
  EXPECT_TRUE(customization->BundleCacheReady());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  BuildConfigurationHandling::contentHostBaseAddress = BuildConfigurationHandling::kDefaultContentHost;
}

TEST_F(WalkTest, ABanShowsTheReasonAndClosesAfterTwoSeconds) {
  ShowPanel();
  UIWaitConnectionPanel* panel = UIWaitConnectionPanel::Current();
  UIWaitConnectionPanel::OnClientDisconnectReceived(protocol::disconnect::Banned);
  EXPECT_EQ(panel->Title(), "waiting_disconnected_from_server\nBanned");
  StepSeconds(1.9);
  EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  StepSeconds(0.2);
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_EQ(UIManager::ActivePageName(), "");
}

// A close still counting down belongs to the showing that asked for it: a new
// sign-in that shows the panel meanwhile keeps it until its own end.
TEST_F(WalkTest, ShowingThePanelAgainCallsOffAClosePending) {
  const std::vector<std::pair<const char*, std::function<void()>>> closers = {
      {"disconnect", [] { UIWaitConnectionPanel::OnClientDisconnectReceived(protocol::disconnect::Banned); }},
      {"social login error", [] { UIWaitConnectionPanel::OnFacebookLoginError(); }},
      {"gentle dismissal", [] { UIWaitConnectionPanel::GentlyDismiss(); }},
  };
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    UIManager::GoToPage("LoginPage");
    ShowPanel();
    close();
    StepSeconds(0.05);
    ShowPanel();  // the player signs in again
    StepSeconds(2.5);
    EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
    EXPECT_EQ(UIManager::ActivePageName(), "LoginPage");
    UIRoot::RemoveWaitConnectionPanel();
  }
}

TEST_F(WalkTest, TheIconTurnsClockwiseAtOneHundredFiftyDegreesASecond) {
  ShowPanel();
  UIRoot::SetLoadingRotZ(0.0f);
  StepFrames(10, 0.1);
  EXPECT_NEAR(UIRoot::loadingRotZ(), 150.0f, 0.01f);
}

// The preloader's spinner and this icon share one angle: the icon that follows
// the preloader goes on from where the preloader's stopped.
TEST_F(WalkTest, TheIconGoesOnFromThePreloadersAngle) {
  UIPreloader::loadingRotZ = 405.0f;
  ShowPanel();
  const float shown = UIRoot::loadingRotZ();
  EXPECT_GE(shown, 405.0f);
  StepFrames(2, 0.1);
  EXPECT_NEAR(UIPreloader::loadingRotZ, shown + 30.0f, 0.01f);
  EXPECT_NEAR(UIRoot::loadingRotZ(), UIPreloader::loadingRotZ, 0.0f);
}

// Signing in leaves whatever the screen was doing: a box challenge under way
// ends and a black screen left by the page behind is lifted.
TEST_F(WalkTest, ShowingThePanelEndsAChallengeAndLiftsABlackScreen) {
  if (UIFader::Instance() == nullptr) { ASSERT_NE(engine::Instantiate(engine::Template::Load("UIFader")), nullptr); }
  UIFader* fader = UIFader::Instance();
  ASSERT_NE(fader, nullptr);
  auto* box = CreateWith<Rerora::BoxTakedownChallengeManager>("BoxTakedown");
  box->challengeOngoing = true;
  UIFader::FadeToBlack(0, 0);
  Step();
  ASSERT_TRUE(fader->fadeGo);
  ASSERT_TRUE(fader->fadeGo->gameObject()->activeInHierarchy());

  ShowPanel();
  EXPECT_FALSE(box->ChallengeOngoing());
  Step();
  EXPECT_FALSE(fader->fadeGo->gameObject()->activeSelf());
}

// The start-up's waits (the first lesson, the mandatory bundles) come from the
// configuration; a value that could not end a wait gives the default, with a warning.
class WalkTimeoutsTest : public config_test::SheetsFixture {};

TEST_F(WalkTimeoutsTest, TheConfiguredWaitOrTheDefault) {
  struct Wait {
    const char* key;
    float (*read)();
    float fallback;
  };
  const std::vector<Wait> waits = {
      {UIWaitConnectionPanel::kTutorialLoadingTimeoutKey, &UIWaitConnectionPanel::TutorialLoadingTimeout,
       UIWaitConnectionPanel::kTutorialLoadingTimeout},
      {UIWaitConnectionPanel::kMandatoryBundlesTimeoutKey, &UIWaitConnectionPanel::MandatoryBundlesTimeout,
       UIWaitConnectionPanel::kMandatoryBundlesTimeout},
  };
  struct Case {
    const char* value;  // none: the key is absent
    float seconds;      // 0: the default
    size_t warnings;
  };
  const std::vector<Case> cases = {{nullptr, 0.0f, 0}, {"12", 12.0f, 0}, {"0", 0.0f, 1}, {"-5", 0.0f, 1}};
  Step(0.0);  // the manager is the running instance once started
  ASSERT_EQ(ConfigurationManager::Instance(), manager);
  for (const Wait& w : waits) {
    for (const Case& c : cases) {
      const std::string sheets = c.value == nullptr ? std::string(R"({"generalList": []})")
                                                    : std::string(R"({"generalList": [{")") + w.key + "\": " +
                                                          c.value + "}]}";
      SCOPED_TRACE(sheets);
      log().Clear();
      Load(sheets);
      manager->ParseGeneralList();
      EXPECT_FLOAT_EQ(w.read(), c.seconds > 0.0f ? c.seconds : w.fallback);
      EXPECT_EQ(Warnings(w.key), c.warnings);
    }
  }
}

}  // namespace
