#pragma once
// Shared by the match tests: a fresh engine whose match services are the
// test's own for the length of the test, a clock moved by hand, and the
// controller's record for the tests that have a controller.

#include <memory>

#include "career/TierData.h"
#include "match/control/GameplayManager.h"
#include "testing/EngineFixture.h"

namespace match_test {

// The game clock, moved by hand.
class ManualClock : public Rerora::MatchServices {
 public:
  float now = 0;
  float dt = 0;
  float GameClockTime() override { return now; }
  float GameClockDeltaTime() override { return dt; }
};

template <class Services>
class MatchServicesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    services = std::make_shared<Services>();
    Rerora::GameplayManager::SetServices(services);
  }
  // The services go first: nothing torn down with the engine reports to a
  // test that has ended.
  void TearDown() override {
    Rerora::GameplayManager::SetServices(nullptr);
    EngineFixture::TearDown();
  }

  std::shared_ptr<Services> services;
};

template <class Services>
class GameplayTest : public MatchServicesTest<Services> {
 protected:
  Rerora::GameplayManagerStateData& data() { return gm->GetStateData(); }

  // A tier of one mini-game kind, named alike in both of its fields.
  static Rerora::TierData Tier(Rerora::MiniGameType miniGame = Rerora::MiniGameType::TargetShoting) {
    Rerora::TierData tier;
    tier.miniGameType = miniGame;
    tier.miniGameData.minigameType = miniGame;
    return tier;
  }

  Rerora::GameplayManager* gm = nullptr;
};

}  // namespace match_test
