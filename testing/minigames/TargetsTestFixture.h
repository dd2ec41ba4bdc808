/*
 * Runs the match scene with service answers wired to the real target, crossbar and box managers,
 * and with time taken from `TimeManager`. `SceneAnswers` forwards the match's calls to those
 * managers and copes with any that are absent. `FrameClock` adds the clocks, the seed and the bot
 * flag on top, and `TargetsTest` installs it as the match services before loading the scene. Tests
 * then start a race through `StartRace` and inspect `targets` and `walls`.
 */
#pragma once
// The match scene with its targets and wall, on a clock moved by hand: the
// game clock is the engine's frame time and the server clock follows it, so
// the match clock is exact.

#include <memory>

#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/wall/WallManager.h"
#include "minigames/TargetsManager.h"
#include "minigames/challenges/BoxTakedownChallengeManager.h"
#include "minigames/challenges/CrossbarChallengeManager.h"
#include "testing/match/MatchTestFixture.h"

namespace targets_test {

// The match's calls into the scene's targets, lucky shot and challenges,
// answered as the shipped client answers them.
template <class Base>
class SceneAnswers : public Base {
 public:
  engine::Ref<Rerora::Targets::TargetsManager> FindTargetsManager(engine::GameObject& controller,
                                                                  engine::Transform* goalCenter) override {
    auto* targets = controller.GetComponent<Rerora::Targets::TargetsManager>();
    // The goal centre is handed over here, before the match gets the manager back. A controller
    // without the component yields an empty reference.
    if (targets != nullptr) targets->goalCenter = goalCenter;
    return targets;
  }
  void TargetsOnStartGame(Rerora::GameplayManagerStateData& data) override {
    if (data.targetsManager) data.targetsManager->OnStartGame(data);
  }
  void UpdateTargets(Rerora::GameplayManagerStateData& data) override {
    if (data.targetsManager) data.targetsManager->UpdateTargets(data);
  }
  void TargetsOnQuitGame(Rerora::GameplayManagerStateData& data, bool cleanAll) override {
    if (!data.targetsManager) return;
    // Targets are cleared before the manager is told that the game is over.
    if (cleanAll) data.targetsManager->cleanAllTarget();
    data.targetsManager->OnQuitGame();
  }
  void AddTargetsWallBlock(int32_t position) override {
    // No match data is passed in, so the manager comes from its global accessor; without one the
    // call does nothing.
    if (auto* targets = Rerora::Targets::TargetsManager::Get()) targets->addWallBlock(position);
  }
  void RemoveTargetsWallBlock(int32_t position) override {
    if (auto* targets = Rerora::Targets::TargetsManager::Get()) targets->removeWallBlock(position);
  }
  bool FirstActiveTargetPosition(engine::Vector3& position) override {
    const auto* targets = Rerora::Targets::TargetsManager::Get();
    // The null test must come first, and the empty test guards `front()`. On false, `position` is
    // left as the caller had it.
    if (targets == nullptr || targets->GetActiveTargets().empty()) return false;
    position = targets->GetActiveTargets().front()->transform()->position();
    return true;
  }
  bool CrossbarActiveCenter(engine::Vector3& position) override {
    const auto* crossbar = Rerora::CrossbarChallengeManager::Instance();
    if (crossbar == nullptr) return false;
    // Answered whenever a crossbar manager exists, whether or not its challenge is running, unlike
    // the shot-start call below.
    position = crossbar->GetActiveCenterWorldPosition();
    return true;
  }
  void CrossbarOnShotStart() override {
    if (auto* crossbar = Rerora::CrossbarChallengeManager::Get(); crossbar != nullptr && crossbar->ChallengeOngoing())
      crossbar->OnShotStart();
  }
  void BoxTakedownOnShotStart() override {
    if (auto* boxes = Rerora::BoxTakedownChallengeManager::Get(); boxes != nullptr && boxes->ChallengeOngoing())
      boxes->OnShotStart();
  }
};

class FrameClock : public SceneAnswers<Rerora::MatchServices> {
 public:
  int32_t seed = 1234;
  float GameClockTime() override { return TimeManager::time(); }
  float GameClockDeltaTime() override { return TimeManager::deltaTime(); }
  // Milliseconds on a fixed base: at game time 2.5 this gives 1.7e12 + 2500. The sum needs double,
  // since floats of that size are 131072 apart and would swallow whole seconds.
  double ServerUnixTimeMs() override { return 1.7e12 + static_cast<double>(TimeManager::time()) * 1000.0; }
  int32_t TickCount() override { return seed; }
  // Read from the static at each call, so a test can flip the flag midway.
  bool BotEnabled() override { return GameManager::BotEnabled; }
};

class TargetsTest : public match_test::GameplayTest<FrameClock> {
 protected:
  void SetUp() override {
    match_test::GameplayTest<FrameClock>::SetUp();
    // These flags are statics that outlive a test, so they are set before the scene loads and its
    // objects can read them.
    GameManager::BotEnabled = false;
    GameManager::WaveModeEnabled = false;
    GameManager::isInCareerMode = false;
    // The game clock lives across the scene load.
    TimeManager::GetOrCreate(true);
    LoadMatchScene();
    // Looked up only after the load, as the managers come with the scene.
    targets = Rerora::Targets::TargetsManager::Get();
    walls = Rerora::WallManager::Get();
    // The templates register over two frames.
    StepFrames(2);
  }
  void TearDown() override {
    // Statics are put back while the services are still installed; the base teardown then removes
    // them.
    GameManager::BotEnabled = false;
    GameManager::WaveModeEnabled = false;
    match_test::GameplayTest<FrameClock>::TearDown();
  }

  // A shooting race against the computer with `seed`.
  void StartRace(int32_t seed, Rerora::TierData tier = Rerora::TierData{}) {
    // Set before the start, so a `TickCount` read during `StartGame` already returns this seed
    // rather than the default 1234.
    services->seed = seed;
    gm->StartGame(Rerora::GameType::Targets, Rerora::AgainstBot, tier);
  }

  Rerora::Targets::TargetsManager* targets = nullptr;
  Rerora::WallManager* walls = nullptr;
};

}  // namespace targets_test
