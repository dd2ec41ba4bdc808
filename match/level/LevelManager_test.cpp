/*
 * Checks the level's per-role distances, what a session start resets compared with a full reset,
 * and the search for the main camera. Each test gets a fresh level with no scene data, so its
 * references start out empty.
 */
#include "match/level/LevelManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

using Role = GameManager::PlayerRole;
using D = LevelManager::shotDistances;

class LevelManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    level = CreateObject("Level")->AddComponent<LevelManager>();
    // One frame runs before the test body, so the level has gone through its start-up.
    Step();
  }
  LevelManager* level = nullptr;
};

TEST_F(LevelManagerTest, PerfectForwardReadsTheRolesDistance) {
  ASSERT_EQ(LevelManager::Instance(), level);
  level->SetCurrentDistanceType(Role::Player, D::far);
  level->SetCurrentDistanceType(Role::Opponent, D::mid);
  EXPECT_FLOAT_EQ(level->GetPerfectForward(Role::Player), 0.72f);
  EXPECT_FLOAT_EQ(level->GetPerfectForward(Role::Opponent), 0.58f);
  EXPECT_FLOAT_EQ(level->GetPerfectForward(Role::Buddie), 0.58f) << "any other role is the opponent's";
  // 7 is no enum value, so the switch falls to its default, the close value.
  level->SetCurrentDistanceType(Role::Player, static_cast<D>(7));
  EXPECT_FLOAT_EQ(level->GetPerfectForward(Role::Player), 0.45f);
}

TEST_F(LevelManagerTest, ASessionKeepsTheOpponentsDistanceAGameStartResetsAll) {
  level->currentLateralIdx = 2;
  level->currentOppLateralIdx = 1;
  level->SetCurrentDistanceType(Role::Player, D::far);
  level->SetCurrentDistanceType(Role::Opponent, D::far);
  // Sent by name, so this also covers the entry in the message table.
  level->gameObject()->SendMessage("OnInitSession");
  EXPECT_EQ(level->currentLateralIdx, 0);
  EXPECT_EQ(level->currentOppLateralIdx, 0);
  EXPECT_EQ(level->currentDistanceType, D::close);
  EXPECT_EQ(level->currentOppDistanceType, D::far);
  level->ResetPositions();
  EXPECT_EQ(level->currentOppDistanceType, D::close);
}

TEST_F(LevelManagerTest, TheMainCameraAndItsLookAtChildAreFoundByTag) {
  // The failed search must not be remembered: the same call succeeds below once a tagged camera
  // exists.
  EXPECT_EQ(level->MainCamera(), nullptr);
  auto* main = CreateObject("Main");
  main->SetTag("MainCamera");
  auto* camera = main->AddComponent<engine::Camera>();
  auto* look = CreateObject("LookAtCamera");
  look->transform()->SetParent(main->transform());
  EXPECT_EQ(level->MainCamera(), camera);
  EXPECT_EQ(level->LookAtCameraTransform(), look->transform());
}

}  // namespace
