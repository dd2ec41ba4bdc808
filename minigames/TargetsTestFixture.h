#pragma once
// The match scene with its targets and wall, on a clock moved by hand: the
// game clock is the engine's frame time and the server clock follows it, so
// the match clock is exact.

#include <memory>

#include "config/records/TierData.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Time.h"
#include "match/control/MatchTestFixture.h"
#include "minigames/TargetsManager.h"
#include "minigames/WallManager.h"

namespace targets_test {

class FrameClock : public Rerora::MatchServices {
 public:
  int32_t seed = 1234;
  float GameClockTime() override { return TimeManager::time(); }
  float GameClockDeltaTime() override { return TimeManager::deltaTime(); }
  double ServerUnixTimeMs() override { return 1.7e12 + static_cast<double>(TimeManager::time()) * 1000.0; }
  int32_t TickCount() override { return seed; }
  bool BotEnabled() override { return GameManager::BotEnabled; }
};

class TargetsTest : public match_test::GameplayTest<FrameClock> {
 protected:
  void SetUp() override {
    match_test::GameplayTest<FrameClock>::SetUp();
    GameManager::BotEnabled = false;
    GameManager::WaveModeEnabled = false;
    GameManager::isInCareerMode = false;
    // The game clock lives across the scene load.
    TimeManager::GetOrCreate(true);
    LoadMatchScene();
    targets = Rerora::Targets::TargetsManager::Get();
    walls = Rerora::WallManager::Get();
    // The templates register over two frames.
    StepFrames(2);
  }
  void TearDown() override {
    GameManager::BotEnabled = false;
    GameManager::WaveModeEnabled = false;
    match_test::GameplayTest<FrameClock>::TearDown();
  }

  // A shooting race against the computer with `seed`.
  void StartRace(int32_t seed, Rerora::TierData tier = Rerora::TierData{}) {
    services->seed = seed;
    gm->StartGame(Rerora::GameType::Targets, Rerora::AgainstBot, tier);
  }

  Rerora::Targets::TargetsManager* targets = nullptr;
  Rerora::WallManager* walls = nullptr;
};

}  // namespace targets_test
