/*
 * Drives a StageGraphicManager through loading, showing, hiding, replacing and unloading stages,
 * with a fake bundle store standing in for downloads. A test passes configurations through
 * Configure, asks for a stage with LoadStage, then steps the engine by frames or seconds, because
 * loads, waits and fall-backs progress only as it steps. Bundles come when a test calls Arrive or
 * lists them in inRam; otherwise the wait runs out and the fall-back begins. Results are read from
 * the manager's state, its notices, the fake's call log, the render settings and a callback
 * counter. Configuring must precede loading, since an unlisted name starts no load.
 */
#include "presentation/stage/StageGraphicManager.h"

#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIFader.h"

namespace {

using Stage = StageGraphicManager::StageConfiguration;

// Effects description that tests deliver as "effects.json" inside a bundle. Clips are later looked
// up by the last part of their path, so "audio/goal_sound" is found as "goal_sound"; a renamed
// entry needs the assertions renamed too.
constexpr const char* kEffects = R"({"type": "StadiumCustomizationEffects", "fields": {
  "supportersSound": "audio/rain", "crowdGoalSound": "audio/goal_sound", "oohSound": "audio/oooh",
  "randomCrowdSounds": ["audio/jingle"], "randomCrowdExultSounds": ["audio/courtyard_exult0"],
  "allMaterialsToUsage": [{"material": "materials/stage/stands", "usageName": "goalPole"}],
  "allParticleToUsage": [{"particleSystem": "fx/confetti", "usageName": "goal"}]}})";

// Gives the tests a live stage manager and audio manager, both already stepped once, so a test
// begins with Configure rather than with construction.
class StageGraphicManagerTest : public EngineFixture {
 protected:
  // The order matters: the base fixture comes first, then the services and the asset hook, and the
  // managers are created last, so the hook is in place before the stage manager exists.
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    freekick::app::BindPresentationServices(waiting);
    TimeManager::Instance();
    // The hook returns the fixture's own fake, so what the manager asks of its bundles ends up in
    // assets.calls and assets.holders.
    StageGraphicManager::hooks().stageAssets = [this] { return &assets; };
    engine::GameObject* keep = CreateObject("Managers");
    // Both managers hang below this object, which keeps them alive when stage scenes are loaded
    // and unloaded.
    engine::SceneManager::DontDestroyOnLoad(keep);
    audio = CreateObject("Audio", keep)->AddComponent<GameAudioManager>();
    stages = CreateObject("Stages", keep)->AddComponent<StageGraphicManager>();
    Step();
  }
  // Hands the manager a map keyed by StageName; if two entries share a name, the later one
  // replaces the earlier.
  void Configure(std::vector<std::shared_ptr<Stage>> list) {
    StageGraphicManager::StageMap map;
    for (auto& s : list) map[s->StageName] = s;
    // Needs a second pass: overrides are resolved against the whole map, so a stage may name
    // another that comes later in the list.
    for (auto& [name, s] : map) s->InterpretPossibleOverrides(map);
    stages->OnConfigDataParsed(map);
  }
  // Callbacks made here share one counter, so called is the total over the requests of a test and
  // not a count per request.
  std::function<void()> Counter() {
    return [this] { ++called; };
  }

  FakeStageAssets assets;
  GameAudioManager* audio = nullptr;
  StageGraphicManager* stages = nullptr;
  int called = 0;
};

// Stage_02 has no bundles and so adds nothing to the log. The exact comparison also catches a
// declaration of the scene name Stage_03 beside its three bundles.
TEST_F(StageGraphicManagerTest, BundlesAreDeclaredButNeverTheScene) {
  auto s = MakeStage("Stage_03", "Stage_03", "stage03", "stage03_fx");
  s->UIPackageName = "stage03_ui";
  Configure({s, MakeStage("Stage_02", "")});
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"declare stage03 managed", "declare stage03_fx managed",
                                                    "declare stage03_ui managed"}));
  EXPECT_EQ(stages->GetStageConfig("Nope"), nullptr);
}

// The second argument of LoadStage is the wish to show the root: false leaves it loaded but
// inactive, and a later request with true turns the same root on without another load.
TEST_F(StageGraphicManagerTest, APackagedStageLoadsWithoutBundlesAndItsRootFollowsTheWish) {
  Configure({MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_02", false, false, Counter());
  // LoadStage returns before the stage is there; a caller has to wait for the callback or for
  // IsLoaded.
  EXPECT_FALSE(stages->IsLoaded());
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(called, 1);
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage()->name(), "Stage_02");
  EXPECT_FALSE(stages->LoadedStage()->activeSelf());
  EXPECT_TRUE(stages->HasPenaltyPoint());
  EXPECT_FLOAT_EQ(stages->GetShadowYOffset(), 0.01f);
  // The menu lighting is on after a load.
  EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Flat);
  EXPECT_FLOAT_EQ(engine::RenderSettings::reflectionIntensity(), 0.9f);

  // Asking again for the loaded scene calls back at once.
  stages->LoadStage("Stage_02", true, false, Counter());
  // Checked before any step, which proves that the callback ran inside LoadStage itself.
  EXPECT_EQ(called, 2);
  Step();
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
}

// The second request joins the running load: both callbacks are kept, giving 2, and its wish to
// show replaces the earlier wish to hide.
TEST_F(StageGraphicManagerTest, ARepeatWhileLoadingIsCalledBackWhenTheLoadEnds) {
  Configure({MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_02", false, false, Counter());
  stages->LoadStage("Stage_02", true, false, Counter());
  EXPECT_EQ(called, 0);
  StepFrames(10);
  EXPECT_TRUE(stages->IsLoaded());
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
}

// The steps sit on either side of each limit. At 0.5 s the bundles are requested, at 4.8 s still
// held, at 5.2 s released, at 8.0 s the callback is still outstanding, and at 8.5 s the packaged
// stage is loaded.
TEST_F(StageGraphicManagerTest, BundlesThatNeverComeFallBackToThePackagedStageOnce) {
  Configure({MakeStage("Stage_03", "Stage_03", "stage03", "stage03_fx"), MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_03", true, true, Counter());
  StepSeconds(0.5);
  EXPECT_EQ(assets.Count("load stage03"), 1u);
  EXPECT_EQ(assets.Count("load stage03_fx"), 1u);
  StepSeconds(4.3);
  EXPECT_EQ(assets.Count("unload stage03"), 0u);
  StepSeconds(0.4);
  // Holds released at 5 s.
  EXPECT_EQ(assets.Count("unload stage03"), 1u);
  EXPECT_EQ(assets.Count("unload stage03_fx"), 1u);
  EXPECT_EQ(stages->CurrentLoadedStage(), nullptr);
  StepSeconds(2.8);
  EXPECT_EQ(called, 0);
  StepSeconds(0.5);
  // The packaged stage 3 s later, not shown, with the same callback, once.
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
  EXPECT_FALSE(stages->LoadedStage()->activeSelf());
  EXPECT_EQ(called, 1);
  // Well beyond another full 5 s wait and 3 s pause, so a repeated fall-back would show up as a
  // second callback or a second release.
  StepSeconds(10.0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(assets.Count("unload stage03"), 1u);
}

// The game's own objects are not the stage's: a stage scene is loaded beside them and
// replaces only the stage scene before it.
TEST_F(StageGraphicManagerTest, AStageLoadsBesideTheGameAndReplacesOnlyTheStageBefore) {
  engine::GameObject* game = CreateObject("GameController");
  Configure({MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_02", true, false, nullptr);
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  ASSERT_NE(engine::GameObject::Find("GameController"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("GameController"), game);
  engine::GameObject* first = stages->LoadedStage();
  ASSERT_NE(first, nullptr);

  // The same scene again after an interruption: a fresh copy, the old one gone.
  stages->InterruptLoading();
  stages->LoadStage("Stage_02", true, false, Counter());
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(called, 1);
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_NE(stages->LoadedStage(), first);
  // Counts the roots in every loaded scene, because a lookup by name yields a single object and
  // would not reveal a leftover copy beside the new one.
  int32_t stageRoots = 0;
  for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      if (root->name() == "Stage_02") ++stageRoots;
    }
  }
  EXPECT_EQ(stageRoots, 1);
  EXPECT_EQ(engine::GameObject::Find("GameController"), game);
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// Every switch between menu and match asks for the stage to be shown or hidden, whether
// or not a stage is on its way.
TEST_F(StageGraphicManagerTest, AnActivationWithNothingOnItsWayEndsAtOnceAndKeepsTheWish) {
  Configure({MakeStage("Stage_02", "")});
  int loadedEvents = 0;
  stages->onStageLoaded.Subscribe([&] { ++loadedEvents; });
  // An unlisted stage starts no load: nothing is left waiting for one.
  const size_t routines = engine::Engine::Current()->runningRoutineCount();
  // The wish alternates and ends on shown, since i = 4 is even. That makes the hidden load further
  // down a real test: a wish left over from this loop would turn its root on.
  for (int i = 0; i < 5; ++i) {
    stages->LoadStage("Stage_Unlisted", true, false, nullptr);
    stages->SetStageActive(i % 2 == 0);
    Step();
  }
  EXPECT_EQ(engine::Engine::Current()->runningRoutineCount(), routines);
  EXPECT_EQ(loadedEvents, 0);

  // A later load hidden stays hidden: no old wish wakes up to show it.
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_FALSE(stages->LoadedStage()->activeSelf());
  // The single event belongs to the load; the five activations before it raised none.
  EXPECT_EQ(loadedEvents, 1);

  // With the stage abandoned but its root still there, the wish is what the root follows.
  stages->InterruptLoading();
  stages->SetStageActive(true);
  Step();
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
  EXPECT_EQ(engine::Engine::Current()->runningRoutineCount(), routines);
}

// Three activations are made while the load runs, and the last one stands. Had each of them waited
// separately, the list would hold further showing or hiding notices after the load's own three.
TEST_F(StageGraphicManagerTest, ANewerActivationReplacesOneWaitingForTheLoad) {
  Configure({MakeStage("Stage_02", "")});
  std::vector<std::string> notices;
  stages->onStagePreLoad.Subscribe([&] { notices.push_back("preload"); });
  stages->onStagePreUnload.Subscribe([&] { notices.push_back("preunload"); });
  stages->onStageLoaded.Subscribe([&] { notices.push_back("loaded"); });
  stages->LoadStage("Stage_02", false, false, nullptr);
  stages->SetStageActive(true);
  stages->SetStageActive(false);
  stages->SetStageActive(true);
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  // The load's own notices, then one showing.
  EXPECT_EQ(notices, (std::vector<std::string>{"preunload", "preload", "loaded", "preload", "loaded"}));
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
}

// The stage is requested hidden and then activated while its bundle is awaited. Unlike the show
// flag of LoadStage, which the fall-back drops, a waiting activation carries over to the packaged
// stage.
TEST_F(StageGraphicManagerTest, AnActivationKeptThroughAFallBackKeepsThePackagedStageShown) {
  Configure({MakeStage("Stage_03", "Stage_03", "stage03"), MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_03", false, false, nullptr);
  stages->SetStageActive(true);
  // Covers the 5 s wait, the 3 s pause and the frames the packaged stage needs to load.
  StepSeconds(9.0);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
  ASSERT_NE(stages->LoadedStage(), nullptr);
  // A few more frames make sure that nothing left over from the load hides the root again.
  StepFrames(5);
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
}

TEST_F(StageGraphicManagerTest, ARepeatDuringTheFallBackPauseWaitsForThePackagedStage) {
  Configure({MakeStage("Stage_03", "Stage_03", "stage03"), MakeStage("Stage_02", "")});
  // Separate counters, because a shared total of 2 would also come from one caller called twice
  // and the other forgotten.
  int first = 0;
  int second = 0;
  stages->LoadStage("Stage_03", true, false, [&] { ++first; });
  StepSeconds(6.0);
  // In the 3 s pause: the holds are back, the packaged stage not yet asked for.
  ASSERT_EQ(stages->CurrentLoadedStage(), nullptr);
  ASSERT_EQ(assets.Count("unload stage03"), 1u);
  stages->LoadStage("Stage_03", true, false, [&] { ++second; });
  // Brings the clock to 10 s, past the end of the pause at about 8 s, with time for the packaged
  // stage to load.
  StepSeconds(4.0);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Not started over: the bundle was asked for once.
  EXPECT_EQ(assets.Count("load stage03"), 1u);
  StepSeconds(10.0);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The download manager keeps its requestors by address.
TEST_F(StageGraphicManagerTest, ADestroyedLoaderWithdrawsFromItsBundlesAndItsSounds) {
  Configure({MakeStage("Stage_03", "Stage_03", "stage03", "stage03_fx")});
  stages->LoadStage("Stage_03", false, false, nullptr);
  StepFrames(3);
  ASSERT_EQ(assets.holders["stage03"].count(stages), 1u);
  // The effects have to arrive first, so that there are registered clips for the destruction to
  // take back.
  assets.Arrive("stage03_fx", {{"effects.json", kEffects}});
  ASSERT_TRUE(audio->ExistClip("goal_sound"));
  // Destroys at once rather than at the end of the frame, so the withdrawal can be checked on the
  // next lines without a step.
  engine::DestroyImmediate(stages);
  stages = nullptr;
  EXPECT_TRUE(assets.holders["stage03"].empty());
  EXPECT_TRUE(assets.holders["stage03_fx"].empty());
  EXPECT_FALSE(audio->ExistClip("goal_sound"));
  EXPECT_EQ(StageGraphicManager::Instance(), nullptr);
  // What arrives later reaches nobody.
  assets.Arrive("stage03");
  StepFrames(3);
}

// The callback runs once even though the load failed, and onStageLoaded is raised with no stage
// present. Neither one proves that a stage exists; IsLoaded does.
TEST_F(StageGraphicManagerTest, AFailingPackagedStageEndsTheLoadAndTheWaits) {
  // Even the packaged stage waits for a bundle that never comes.
  Configure({MakeStage("Stage_02", "", "stage02_pkg")});
  engine::GameObject* faderObject = engine::Instantiate(engine::Template::Load("UIFader"));
  engine::SceneManager::DontDestroyOnLoad(faderObject);
  UIFader::FadeToBlack(0.0f, 0.0f);
  int loadedEvents = 0;
  stages->onStageLoaded.Subscribe([&] { ++loadedEvents; });
  stages->LoadStage("Stage_02", true, true, Counter());
  stages->SetStageActive(true);
  // Long enough for both attempts: release at about 5 s, pause until 8 s, second wait until about
  // 13 s. Hence the two releases of stage02_pkg below.
  StepSeconds(20.0);
  EXPECT_FALSE(stages->IsLoaded());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(assets.Count("unload stage02_pkg"), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "could not be loaded either"));
  // The activation stopped waiting, and the screen came back.
  EXPECT_EQ(loadedEvents, 1);
  EXPECT_FALSE(UIFader::IsActive());
  StepSeconds(10.0);
  EXPECT_EQ(called, 1);
}

// A stage name the configuration does not list (a tier's own, or none at all
// in the packaged configuration) loads nothing, says so, and gives the screen
// back to a caller that faded out for it.
TEST_F(StageGraphicManagerTest, AnUnlistedStageLoadsNothingAndGivesTheScreenBack) {
  engine::GameObject* faderObject = engine::Instantiate(engine::Template::Load("UIFader"));
  engine::SceneManager::DontDestroyOnLoad(faderObject);
  struct Case {
    bool configured;
    bool fadeStillRunning;
  };
  // Covers an empty configuration, one that lists a different stage, and the latter with a fade
  // still in progress. The cases run in one fixture, so called has to stay 0 across them.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.configured << c.fadeStillRunning);
    if (c.configured) Configure({MakeStage("Stage_03", "Stage_03")});
    if (c.fadeStillRunning) {
      // A popup's own fade towards black, half way when the load is asked for.
      UIFader::ResetFade();
      UIFader::Instance()->StartFadeOut(0.3f, 0.0f, 0.0f);
      StepSeconds(0.15);
    } else {
      UIFader::FadeToBlack(0.0f, 0.0f);
    }
    stages->LoadStage("Stage_02", true, true, Counter());
    StepSeconds(2.0);
    EXPECT_FALSE(stages->IsLoaded());
    EXPECT_EQ(stages->LoadedStage(), nullptr);
    // An unlisted name never reaches the callback, unlike a listed stage that fails to load.
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(UIFader::IsActive());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no stage configuration named 'Stage_02'"));
  }
}

// The bundle arrives before anyone asks for it, so the manager finds it present and logs no load
// call. Interrupting still logs one unload for it.
TEST_F(StageGraphicManagerTest, EffectsAlreadyInRamAreRegisteredWithoutARequest) {
  Configure({MakeStage("Stage_02", "", "", "stage02_fx")});
  assets.Arrive("stage02_fx", {{"effects.json", kEffects}});
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(assets.Count("load stage02_fx"), 0u);
  ASSERT_NE(stages->GetOverriddenStadiumOohSound(), nullptr);
  EXPECT_EQ(stages->GetOverriddenStadiumOohSound()->name(), "oooh");
  EXPECT_EQ(stages->GetOverriddenStadiumRandomCrowdSound().size(), 1u);
  EXPECT_EQ(stages->GetOverriddenStadiumParticleSystem("goal"), "fx/confetti");
  EXPECT_NE(stages->GetOverriddenStadiumMaterial("goalPole"), nullptr);
  EXPECT_EQ(stages->GetOverriddenStadiumMaterial("net"), nullptr);
  // The clips the crowd plays by name reach the audio manager; random swells do not.
  EXPECT_TRUE(audio->ExistClip("courtyard_exult0"));
  EXPECT_TRUE(audio->ExistClip("goal_sound"));
  EXPECT_FALSE(audio->ExistClip("jingle"));

  // Interrupting after a finished load also drops the effects: the clips leave the audio manager
  // and the overrides go back to null.
  stages->InterruptLoading();
  EXPECT_FALSE(audio->ExistClip("goal_sound"));
  EXPECT_EQ(stages->GetOverriddenStadiumOohSound(), nullptr);
  EXPECT_EQ(assets.Count("unload stage02_fx"), 1u);
}

// The listeners subscribe after the load to keep its own notices out of the list. With a stage
// loaded, SetStageActive works within the call, so no step is needed, and hiding ends with the
// "loaded" notice just as showing does.
TEST_F(StageGraphicManagerTest, ShowingAndHidingRaiseTheirNoticesInOrder) {
  Configure({MakeStage("Stage_02", "")});
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  std::vector<std::string> notices;
  stages->onStagePreLoad.Subscribe([&] { notices.push_back("preload"); });
  stages->onStagePreUnload.Subscribe([&] { notices.push_back("preunload"); });
  stages->onStageLoaded.Subscribe([&] { notices.push_back("loaded"); });
  stages->SetStageActive(true);
  EXPECT_EQ(notices, (std::vector<std::string>{"preload", "loaded"}));
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
  notices.clear();
  stages->SetStageActive(false);
  EXPECT_EQ(notices, (std::vector<std::string>{"preunload", "loaded"}));
  EXPECT_FALSE(stages->LoadedStage()->activeSelf());
}

TEST_F(StageGraphicManagerTest, TheStageLightingIsCapturedAndASkyboxAmbientKeptAsCustom) {
  Configure({MakeStage("Stage_02", "")});
  // Set before the load, these values play the part of the stage's own lighting, which the manager
  // captures before it switches to the flat menu lighting.
  engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
  engine::RenderSettings::SetAmbientIntensity(1.3f);
  engine::RenderSettings::SetAmbientGroundColor(engine::Color(0.1f, 0.2f, 0.3f, 1));
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Flat);
  EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.5f);
  stages->SetupIngameAmbientLight();
  // Only the mode changes on the way back, from Skybox to Custom; the captured intensity and
  // ground colour return as they were.
  EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Custom);
  EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.3f);
  EXPECT_EQ(engine::RenderSettings::ambientGroundColor(), engine::Color(0.1f, 0.2f, 0.3f, 1));
}

// A match set up before any stage arrived brings back no lighting of black:
// every face the light misses would be drawn unlit, then captured so with the stage.
TEST_F(StageGraphicManagerTest, BeforeAnyStageTheMatchLightingIsThatOfASceneWithoutItsOwn) {
  Configure({MakeStage("Stage_02", "")});
  stages->SetupIngameAmbientLight();
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::RenderSettings::kDefaultAmbientSky);
  EXPECT_EQ(engine::RenderSettings::ambientEquatorColor(), engine::RenderSettings::kDefaultAmbientEquator);
  EXPECT_EQ(engine::RenderSettings::ambientGroundColor(), engine::RenderSettings::kDefaultAmbientGround);
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  // The load captured the lighting set by the earlier call, so the default sky colour has to come
  // back here as well.
  stages->SetupIngameAmbientLight();
  EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::RenderSettings::kDefaultAmbientSky);
}

// A stage only one mode knows must not follow the next match onto the field.
TEST_F(StageGraphicManagerTest, AnUnloadedStageLeavesNothingBehindAndLoadsAfreshWhenAskedAgain) {
  // A game scene beside the stage: the last loaded scene is never unloaded.
  ASSERT_TRUE(engine::SceneManager::LoadScene("tests/layers", engine::LoadSceneMode::Additive));
  Configure({MakeStage("Stage_02", "", "stage02_pkg", "stage02_fx")});
  // With the stage's own bundle in memory the load can proceed, while the effects bundle is left
  // to arrive during it.
  assets.inRam = {"stage02_pkg"};
  engine::RenderSettings::SetAmbientIntensity(1.3f);
  stages->LoadStage("Stage_02", true, false, Counter());
  StepFrames(3);
  assets.Arrive("stage02_fx", {{"effects.json", kEffects}});
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  ASSERT_NE(stages->LoadedStage(), nullptr);
  ASSERT_TRUE(audio->ExistClip("goal_sound"));
  // Keeps the scene handle, because LoadedStage is null after the unload and could no longer lead
  // to the scene.
  const engine::Scene stageScene = stages->LoadedStage()->scene();
  // Its listeners hear it is going while it is still there.
  bool sceneAtPreUnload = false;
  stages->onStagePreUnload.Subscribe([&] { sceneAtPreUnload = stageScene.isLoaded(); });
  stages->UnloadStage();
  EXPECT_TRUE(sceneAtPreUnload);
  // Comes before any step, while the unload may still be under way; the wish to show must not
  // bring the stage back.
  stages->SetStageActive(true);
  StepFrames(3);
  EXPECT_FALSE(stages->IsLoaded());
  EXPECT_EQ(stages->CurrentLoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage(), nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_FALSE(stageScene.isLoaded());
  EXPECT_EQ(engine::GameObject::Find("Stage_02"), nullptr) << "a later showing has no stage to show";
  EXPECT_EQ(assets.Count("unload stage02_pkg"), 1u);
  EXPECT_FALSE(audio->ExistClip("goal_sound"));
  // With no stage loaded, the manager gives the same answers as it does for Stage_02.
  EXPECT_TRUE(stages->HasPenaltyPoint());
  EXPECT_FLOAT_EQ(stages->GetShadowYOffset(), 0.01f);
  stages->SetupIngameAmbientLight();
  // The captured 1.3 is gone and the intensity is 1.0, as for a scene without lighting of its own.
  EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 1.0f) << "the stage's lighting went with it";

  // Asked again, the same stage is loaded again rather than taken as already there.
  stages->LoadStage("Stage_02", true, false, Counter());
  // No immediate callback this time: the count stays at 1 until the new load ends.
  EXPECT_EQ(called, 1);
  StepFrames(10);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(called, 2);
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
}

TEST_F(StageGraphicManagerTest, OverridesNameExistingStagesOnly) {
  auto base = MakeStage("Stage_02", "");
  // The key "halloween" appears twice and the first entry wins, so the result is Stage_Halloween
  // and not Stage_03. "ghost" points to a stage that is not configured, so the lookup gives back
  // the stage asked about.
  base->PossibleOverridesJson = R"({"halloween": "Stage_Halloween", "ghost": "Stage_Missing", "halloween": "Stage_03"})";
  auto other = MakeStage("Stage_03", "Stage_03", "stage03");
  other->PossibleOverridesJson = R"({"halloween": "Stage_Halloween"})";
  auto event = MakeStage("Stage_Halloween", "Stage_Halloween", "halloween", "halloween_fx");
  Configure({base, other, event});
  EXPECT_EQ(stages->GetOverriddenStage("halloween", "Stage_02"), "Stage_Halloween");
  EXPECT_EQ(stages->GetOverriddenStage("ghost", "Stage_02"), "Stage_02");
  // An unknown base stage yields no value at all, which differs from a known stage without a
  // usable override.
  EXPECT_EQ(stages->GetOverriddenStage("halloween", "Unknown"), std::nullopt);
  assets.calls.clear();
  // Stage_02 and Stage_03 both lead to Stage_Halloween for this trigger, yet its bundles are named
  // once, in a single call.
  stages->OnOverrideTriggerReceived("halloween");
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"downloadable halloween halloween_fx"}));
  assets.calls.clear();
  // Unknown names are skipped, and the bundles of the remaining stages are gathered into one call
  // in the order requested.
  stages->OnSpecialEventRequiresStages({"Stage_03", "Nope", "Stage_Halloween"});
  EXPECT_EQ(assets.calls, (std::vector<std::string>{"downloadable stage03 halloween halloween_fx"}));
}

// Without a list every weather tried is allowed, here 2; once a list is set, only its entries
// pass, so {5} admits 5 and rejects 1.
TEST_F(StageGraphicManagerTest, WeathersAreAllowedByList) {
  Stage s;
  EXPECT_TRUE(s.IsWeatherAvailable(2));
  s.AvailableWeathers = std::vector<int32_t>{5};
  EXPECT_TRUE(s.IsWeatherAvailable(5));
  EXPECT_FALSE(s.IsWeatherAvailable(1));
  s.StageName = "Stage_03";
  s.PackageName = "p";
  EXPECT_EQ(s.ToString(), "StageName: Stage_03, PackageName: p, EffectsPackageName: , UIPackageName: ");
}

// The hook reports tier stadium 4, which matches the id of the configured row. Showing the stage
// applies that row within the call, and the comparison of pointers checks that it is the very same
// row object.
TEST_F(StageGraphicManagerTest, ActivationAppliesTheTiersStadiumWhenItChanges) {
  Configure({MakeStage("Stage_02", "")});
  auto* personalization = CreateWith<StadiumPersonalization>("StadiumPersonalization");
  engine::SceneManager::DontDestroyOnLoad(personalization->gameObject());
  auto row = std::make_shared<StadiumPersonalization::StadiumConfiguration>();
  row->id = 4;
  personalization->OnConfigDataParsed(std::vector<StadiumPersonalization::ConfigurationPtr>{row});
  StageGraphicManager::hooks().currentTierStadiumId = [] { return 4; };
  stages->LoadStage("Stage_02", false, false, nullptr);
  StepFrames(10);
  stages->SetStageActive(true);
  EXPECT_EQ(personalization->currentStadiumNumber, 4);
  EXPECT_EQ(personalization->thisConfiguratuion, row);
  // The stage's items joined the applied dressing.
  EXPECT_EQ(personalization->subscribedStadiumPersonalizationItems.size(), 5u);
  EXPECT_EQ(personalization->subscribedBlittableTextureHolders.size(), 1u);
}

// Switches the Light component on the object, not the object itself.
TEST_F(StageGraphicManagerTest, ThePlayerLightSwitches) {
  engine::GameObject* light = CreateObject("OffgameLight");
  auto* component = light->AddComponent<engine::Light>();
  stages->m_pPlayerOffgameLight = light;
  stages->SetPlayerLightActive(false);
  EXPECT_FALSE(component->enabled());
  stages->SetPlayerLightActive(true);
  EXPECT_TRUE(component->enabled());
  stages->m_pPlayerOffgameLight.Reset();
  // With the reference cleared the call must simply return; there is nothing to assert beyond
  // getting past it.
  stages->SetPlayerLightActive(false);
}

}  // namespace
