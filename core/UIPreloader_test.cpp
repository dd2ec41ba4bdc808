/*
 * Drives the loading routine frame by frame with services that record their calls, and checks
 * order, timing and clean-up. SetUp binds the services to the fixture's flags, which a test can
 * change while the routine waits. Recorded calls land in steps with their frame number, so both
 * order and frame can be compared. The scene name given to CreatePreloader decides whether main is
 * loaded.
 */
#include "core/UIPreloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

class UIPreloaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UIPreloader::Services& s = UIPreloader::services();
    // Reads the flag at each call, so a change made between two steps takes effect at the
    // routine's next check.
    s.configurationReady = [this] { return configReady; };
    s.socialPlatformPresent = [this] { return socialPresent; };
    s.socialPlatformIsLoggedIn = [this] { return socialLoggedIn; };
    s.socialPlatformInitialize = [this] { Record("social-init"); };
    s.socialPlatformPreloaderLogin = [this] { Record("social-login"); };
    s.facebookInitialize = [this] { Record("facebook"); };
    s.loginWithLastUsedCredentials = [this](bool force) {
      Record(force ? "sign-in(force)" : "sign-in");
      EXPECT_NE(GameManager::Instance(), nullptr);
      EXPECT_TRUE(GameManager::Instance()->IsInitialized);  // the session opened first
    };
    s.requestUnloadUnusedAssetsNow = [this](bool gc) { Record(gc ? "unload(gc)" : "unload"); };
    // The game controller opens the session, as the composition root binds it.
    s.openSession = [] {
      GameManager* game = GameManager::Instance();
      if (game == nullptr) return false;
      game->InitSession();
      return true;
    };
  }

  // A preloader as the preloader scene holds it: a child of the root object.
  UIPreloader* CreatePreloader(const std::string& sceneName) {
    root = CreateObject("Preloader");
    auto* preloader = CreateObject("PreloaderUI", root)->AddComponent<UIPreloader>();
    preloader->loadingIcon = CreateObject("LoadingIcon", preloader->gameObject());
    // Replaces the name Awake recorded. It must happen before the first Step, in which Start hands
    // the value to the routine.
    preloader->strSceneNameLoaded = sceneName;  // the scene it was created in
    return preloader;
  }

  // Gives entries such as "facebook@6" for frame 6, with "+main" added once the main scene is
  // loaded.
  void Record(const std::string& what) {
    const bool mainLoaded = engine::SceneManager::GetSceneByName("main").isLoaded();
    steps.push_back(what + "@" + std::to_string(engine::Time::frameCount()) + (mainLoaded ? "+main" : ""));
  }

  bool configReady = true;
  bool socialPresent = true;
  bool socialLoggedIn = false;
  std::vector<std::string> steps;
  engine::GameObject* root = nullptr;
};

TEST_F(UIPreloaderTest, ReadyConfigurationWalksToMainSessionAndSignIn) {
  // A reference rather than a plain pointer, so the test can see that the object has been
  // destroyed.
  engine::Ref<UIPreloader> preloader = CreatePreloader("preloader");
  EXPECT_TRUE(UIPreloader::isHighQuality);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  Step();  // Start: the routine's first segment, then the first wait
  EXPECT_TRUE(UIPreloader::preloading);
  EXPECT_TRUE(TimeManager::Instance()->avoidApplicationPause);
  ASSERT_EQ(steps.size(), 3u);  // sign-ins right after the first wait
  EXPECT_EQ(steps[0], "social-init@1");
  EXPECT_EQ(steps[1], "social-login@1");
  EXPECT_EQ(steps[2], "facebook@1");
  Step();
  EXPECT_EQ(UIPreloader::loadStep(), 4);  // the load of main starts after the second wait
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("main").isLoaded());
  // At most ten more frames, so a load that never ends fails the next assertion instead of hanging
  // the test.
  for (int i = 0; i < 10 && UIPreloader::loadStep() != 6; ++i) Step();
  ASSERT_EQ(UIPreloader::loadStep(), 6);
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_NE(steps[3].find("sign-in(force)"), std::string::npos);
  EXPECT_NE(steps[3].find("+main"), std::string::npos);
  EXPECT_NE(steps[4].find("unload@"), std::string::npos);
  EXPECT_FALSE(UIPreloader::preloading);
  // Destroy takes effect later, so the preloader is checked one frame after the routine's end.
  Step();
  EXPECT_FALSE(preloader);  // its root went with it
  EXPECT_EQ(engine::GameObject::Find("Preloader"), nullptr);
  // "main" brought the controller, whose session is open.
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_TRUE(GameManager::Instance()->IsInitialized);
}

TEST_F(UIPreloaderTest, WaitsForALateConfiguration) {
  configReady = false;
  socialLoggedIn = true;  // already signed in: only the social network starts
  CreatePreloader("preloader");
  StepFrames(5);
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(UIPreloader::loadStep(), 2);
  configReady = true;
  Step();
  // Five frames passed in the wait, so the first entry falls in frame 6; the social platform is
  // already signed in and adds none.
  EXPECT_EQ(steps, (std::vector<std::string>{"facebook@6"}));
  for (int i = 0; i < 10 && UIPreloader::loadStep() != 6; ++i) Step();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NE(steps[1].find("sign-in(force)"), std::string::npos);
  EXPECT_NE(steps[1].find("+main"), std::string::npos);
}

TEST_F(UIPreloaderTest, OtherSceneSkipsMainAndFinishesAfterOneMoreWait) {
  // Created by hand because main, which brings the controller in the full walk, is not loaded
  // here.
  auto* game = CreateWith<GameManager>("GameManager");
  CreatePreloader("menu");
  Step();  // sign-ins at frame 1
  Step();  // nothing to load: the progress jumps to its end
  EXPECT_FALSE(game->IsInitialized);
  Step();
  EXPECT_TRUE(game->IsInitialized);
  ASSERT_EQ(steps.size(), 5u);
  // Entries 0 to 2 are the platform starts of frame 1, so the sign-in with the last credentials
  // comes fourth, in frame 3.
  EXPECT_EQ(steps[3], "sign-in(force)@3");
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("main").isLoaded());
}

TEST_F(UIPreloaderTest, LeftOverHolderIsRemovedBeforeTheRoutineStarts) {
  bool hidden = false;
  UIPreloader::services().hideWaitingPanel = [&] { hidden = true; };
  engine::Ref<engine::GameObject> leftOver = CreateObject(UIPreloader::kLeftOverHolderName);
  CreatePreloader("menu");
  Step();
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(leftOver);
}

TEST_F(UIPreloaderTest, SpinnerTurnsWithTheGameClock) {
  auto* preloader = CreatePreloader("menu");
  // Keeps the routine waiting, so the preloader is not destroyed while its icon turns.
  configReady = false;
  Step(0.1);
  Step(0.1);
  const float angle = UIPreloader::loadingRotZ;
  // 15 degrees is the turn of one 0.1 second step, although two have run.
  EXPECT_NEAR(angle, 15.0f, 1e-3f);  // 150 degrees per second
  // The icon is turned by -15 degrees, which reads back as 345.
  EXPECT_NEAR(preloader->loadingIcon->transform()->eulerAngles().z, 360.0f - angle, 1e-2f);
  preloader->loadingIcon->SetActive(false);
  Step(0.1);
  // An inactive icon stops the shared angle as well.
  EXPECT_FLOAT_EQ(UIPreloader::loadingRotZ, angle);
}

}  // namespace
