/*
 * Tests Career3DManager from start to end of a career, with showing, hiding, pausing, focus and
 * connection loss on the way, and its choice of stadium weather. The tests build a controller with
 * MakeController and then call its lifecycle methods directly. Without a frame delayer StartCareer
 * finishes in the call and returns true; with one it returns false and the work spreads over
 * stepped frames. WeatherDrawTest adds a weather list, a stadium configuration and loaded user
 * preferences, and replaces the clock so that the age of the last draw is exact.
 */
#include "career/map/Career3DManager.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/render/Camera.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/WeatherManager.h"
#include "testing/career/CareerMapTestFixture.h"

namespace {

using RYPlayerPref::PlayerPrefWrapper;

class MapControllerTest : public career_map_test::MapTest {
 protected:
  // The controller over the fixture's parts; the camera's aspect is set before it wakes.
  Career3DManager* MakeController(float aspect, bool withDelayer) {
    engine::GameObject* camera = CreateObject("Camera", root);
    camera->AddComponent<engine::Camera>()->SetAspect(aspect);
    camera->GetComponent<engine::Camera>()->SetFieldOfView(60);
    auto* follower = camera->AddComponent<QuantizedDragMovementFollower>();
    engine::GameObject* host = CreateObject("Controller");
    // The host stays inactive while it is wired, so the controller wakes at SetActive(true) with
    // its references already in place.
    host->SetActive(false);
    auto* map = host->AddComponent<Career3DManager>();
    map->quantizedDragMovementHandler = scroller;
    map->career3DStadiumHandler = stadiums;
    map->career3DStageHandler = stageHandler;
    map->career3DCamera = follower;
    // Leaving the delayer unset is what selects the immediate path in the tests that pass false.
    if (withDelayer) map->frameDelayer = CreateWith<FrameDelayer>("delayer");
    host->SetActive(true);
    return map;
  }
};

TEST_F(MapControllerTest, ANarrowScreenWidensTheMapsFieldOfView) {
  // MakeController sets 60 degrees: an aspect of 0.56 keeps it, while 0.5 is narrow enough to
  // raise it to 68.
  for (const auto& [aspect, fov] : std::vector<std::pair<float, float>>{{0.56f, 60}, {0.5f, 68}}) {
    Career3DManager* map = MakeController(aspect, false);
    EXPECT_FLOAT_EQ(map->career3DCamera->gameObject()->GetComponent<engine::Camera>()->fieldOfView(), fov) << aspect;
    // Destroyed at once, so the next round does not start with an earlier controller alive.
    engine::Object::DestroyImmediate(map->gameObject());
  }
}

TEST_F(MapControllerTest, StartingWithoutFocusWaitsForItAndThenStarts) {
  BuildMap({{1}, {2}});
  Career3DManager* map = MakeController(1.0f, true);
  // Focus is taken away before the start, so StartCareer has to return false and leave both the
  // career flag and the queue untouched. The return of focus then starts the career without a
  // second StartCareer call.
  map->OnApplicationFocus(false);
  EXPECT_FALSE(map->StartCareer());
  EXPECT_FALSE(GameManager::isInCareerMode);
  EXPECT_EQ(map->frameDelayer->PendingCount(), 0u);
  map->OnApplicationFocus(true);
  EXPECT_TRUE(GameManager::isInCareerMode);
  EXPECT_GT(map->frameDelayer->PendingCount(), 0u);
  // The queue runs over frames and the map shows (no page here: shown directly).
  ASSERT_TRUE([&] {
    // The step limit turns a map that never shows into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 600 && !map->IsShowing(); ++i) Step();
    return map->IsShowing();
  }());
  EXPECT_EQ(stadiums->GetVisibleStadiumIds(), (std::vector<int32_t>{1}));
  map->EndCareer(false);
  EXPECT_FALSE(GameManager::isInCareerMode);
  EXPECT_FALSE(map->IsLoaded());
}

TEST_F(MapControllerTest, WithoutDelayerAndIdleBundlesTheMapShowsAtOnce) {
  BuildMap({{1}});
  Career3DManager* map = MakeController(1.0f, false);
  EXPECT_TRUE(map->StartCareer());
  map->OnShowCareer(false);
  EXPECT_TRUE(map->IsShowing());
  map->OnHideCareer();
  map->OnHideCareer();  // hidden already: nothing
  EXPECT_FALSE(map->IsShowing());
  map->EndCareer(false);
  map->EndCareer(false);  // not loaded any more: nothing
  map->ResumeRendering();  // never paused: nothing
  // The camera was switched off with the career, and the stray ResumeRendering must not have
  // switched it on again.
  EXPECT_FALSE(map->career3DCamera->gameObject()->activeSelf());
}

TEST_F(MapControllerTest, ChapterInViewIsRaisedEveryTimeAndAnEmptyFakeClearsIt) {
  BuildMap({{1}, {2}});
  Career3DManager* map = MakeController(1.0f, false);
  std::vector<int32_t> raised;
  // Subscribed before the start, so the first chapter raised while the map starts and shows is
  // recorded too.
  map->OnCurrentVisualizedChapterChanged.Subscribe(
      [&raised](Career3DManager*, const auto& e) { raised.push_back(e.currentVisualizedChapter); });
  map->StartCareer();
  map->OnShowCareer(false);
  EXPECT_EQ(raised, (std::vector<int32_t>{1}));
  stadiums->UpdateStadiumStatus(true);  // no move, no centre change: nothing
  // The fake is written straight to its field, which raises nothing. Applying an empty new value
  // then removes it, and the chapter reads as the real 1 again, so the count stays at one.
  map->fakeVisualizedChapter = 2;
  map->newValueForFakeVisualizedChapter.reset();
  map->SetFakeVisualizedChapterValue();
  EXPECT_FALSE(map->fakeVisualizedChapter.has_value());
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(map->GetCurrentVisualizedChapter(), 1);
}

TEST_F(MapControllerTest, AnUnrequestedConnectionLossEndsTheCareerAndPauseHidesTheCamera) {
  BuildMap({{1}});
  Career3DManager* map = MakeController(1.0f, false);
  ASSERT_TRUE(map->StartCareer());
  map->OnShowCareer(false);
  map->PauseRendering();
  EXPECT_FALSE(map->career3DCamera->gameObject()->activeSelf());
  // Pausing also bypasses the scroller, and resuming has to undo both halves together.
  EXPECT_TRUE(scroller->tempBypassed());
  map->ResumeRendering();
  EXPECT_TRUE(map->career3DCamera->gameObject()->activeSelf());
  EXPECT_FALSE(scroller->tempBypassed());
  map->OnConnectionLost(true);  // asked for by the server: the map stays
  EXPECT_TRUE(map->IsLoaded());
  // A loss nobody asked for has the effect of ending the career: the map unloads, the career flag
  // drops and no stadium stays visible.
  map->OnConnectionLost(false);
  EXPECT_FALSE(map->IsLoaded());
  EXPECT_FALSE(GameManager::isInCareerMode);
  EXPECT_TRUE(stadiums->GetVisibleStadiumIds().empty());
}

TEST_F(MapControllerTest, AnAbortedLoadingNeverShowsTheMap) {
  BuildMap({{1}});
  Career3DManager* map = MakeController(1.0f, true);
  EXPECT_FALSE(map->StartCareer());
  map->AbortLoading();
  // These steps give anything left in the queue time to run, so a late show after the abort would
  // be caught.
  for (int i = 0; i < 300; ++i) Step();
  EXPECT_EQ(map->frameDelayer->PendingCount(), 0u);
  EXPECT_FALSE(map->IsShowing());
  map->EndCareer(true);
  EXPECT_FALSE(map->IsLoaded());
}

// Fixture for the weather draw. Its weather list holds Rain alone, so a new draw has one possible
// result and the tests need no control over chance.
class WeatherDrawTest : public MapControllerTest {
 protected:
  void SetUp() override {
    MapControllerTest::SetUp();
    BuildMap({{1}});
    weather = CreateWith<WeatherManager>("weather");
    weather->minLevel = 0;
    weather->CareerUpdateInterval = 1;
    weather->CareeWPS[1] = {{"Rain", 100}};
    auto* stadiumsConfig = CreateWith<StadiumPersonalization>("personalization");
    auto config = std::make_shared<StadiumConfiguration>();
    config->id = 0;
    stadiumsConfig->OnConfigDataParsed(std::vector<std::shared_ptr<StadiumConfiguration>>{config});
    // Fetched back through the component, so the tests read the object it hands out.
    configuration = stadiumsConfig->GetStadiumConfiguration(0);
    // The draws are kept in the user's preferences.
    PlayerPrefWrapper::Initialize();
    // The wrapper must report itself ready before the user's data is requested, hence two waits in
    // this order.
    ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsInitialized(); }));
    PlayerPrefWrapper::InitializeUser("player-1");
    ASSERT_TRUE(Pump([] { return PlayerPrefWrapper::IsUserDataInitialized(); }));
  }
  // Runs the preferences' update until the condition holds. It gives up after 5000 rounds with at
  // least a millisecond between them, so a stuck load fails after five seconds or more.
  static bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      PlayerPrefWrapper::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  WeatherManager* weather = nullptr;
  std::shared_ptr<StadiumConfiguration> configuration;
};

TEST_F(WeatherDrawTest, ANewDrawIsDueOnlyPastTheIntervalInWholeSeconds) {
  ASSERT_TRUE(configuration);
  Career3DManager* map = MakeController(1.0f, false);
  const int64_t start = 1'700'000'000;
  // An interval of 1 amounts to 3600 seconds: an age of exactly 3600 keeps the stored weather,
  // 3601 draws anew.
  for (const auto& [age, drawn] : std::vector<std::pair<int64_t, bool>>{{3600, false}, {3601, true}}) {
    SCOPED_TRACE(age);
    // Both preferences are written again in each round, because a draw replaces the timestamp. The
    // value fits 32 bits: even 1,700,003,601 is below 2,147,483,647.
    PlayerPrefWrapper::SaveInt("LastCareerWeatherUpdateTimestamp", static_cast<int32_t>(start));
    // Snow is not in the list, so the result shows whether the weather was kept or drawn.
    PlayerPrefWrapper::SaveString("Stadium0LastWeather", std::string("Snow"));
    // The time is captured by value because the hook outlives this round's variables.
    Career3DManager::hooks().unixNow = [now = start + age] { return now; };
    map->ComputeWeatherForStadiums();
    EXPECT_EQ(configuration->weatherCondition,
              static_cast<int32_t>(drawn ? WeatherManager::WeatherType::Rain : WeatherManager::WeatherType::Snow));
    EXPECT_EQ(PlayerPrefWrapper::GetInt("LastCareerWeatherUpdateTimestamp", -1),
              static_cast<int32_t>(drawn ? start + age : start));
  }
}

TEST_F(WeatherDrawTest, WithoutAListOrAStoredWeatherItIsSunny) {
  weather->CareeWPS.clear();
  // Starts from Rain, so Sunny can only come from the computation.
  configuration->weatherCondition = static_cast<int32_t>(WeatherManager::WeatherType::Rain);
  Career3DManager* map = MakeController(1.0f, false);
  map->ComputeWeatherForStadiums();
  EXPECT_EQ(configuration->weatherCondition, static_cast<int32_t>(WeatherManager::WeatherType::Sunny));
}

}  // namespace
