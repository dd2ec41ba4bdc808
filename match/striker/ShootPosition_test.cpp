/*
 * Exercises placement, occupancy bits and position calculation of a shoot spot against a fake set
 * of match services. The fixture makes a local striker with id 0 and an opponent with id 1, stores
 * both in the shared match data, and puts a spot and a goal centre into the scene. The tests then
 * call the spot directly and compare offsets, flags and the positions of the marker objects.
 */
#include "match/striker/ShootPosition.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/control/MatchServices.h"
#include "match/striker/PlayerShots.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::Player::PlayerShots;
using Rerora::Stage::ShootPosition;
using engine::Vector3;
using Distance = PlayerShots::Distance;

// Lets a test choose the preferred side and counts the crossbar notifications.
struct SideServices : Rerora::MatchServices {
  int32_t shotPos = -1;
  int32_t crossbarSteps = 0;
  int32_t ShotPosPreference() override { return shotPos; }
  void CrossbarOnStep() override { ++crossbarSteps; }
};

class ShootPositionTest : public match_test::GameplayTest<SideServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Created before anything calls data(), which the rest of the setup fills in.
    gm = CreateWith<Rerora::GameplayManager>("Gameplay");
    local = CreateObject("Player")->AddComponent<PlayerShots>();
    local->playerId = 0;
    other = CreateObject("Opponent")->AddComponent<PlayerShots>();
    other->playerId = 1;
    auto& d = data();
    d.playerShots = local;
    d.otherPlayerShots = other;
    spot = CreateObject("Spot")->AddComponent<ShootPosition>();
    spot->index = 1;
    spot->transform()->SetPosition({2, 0, 0});
    goal = CreateObject("GoalCenter")->transform();
    goal->SetPosition({0, 0, -20});
  }

  PlayerShots* local = nullptr;
  PlayerShots* other = nullptr;
  ShootPosition* spot = nullptr;
  engine::Transform* goal = nullptr;
};

// Covers the angle for distance, wall and side. Far with a wall gives 1.88 - 0.5 = 1.38, negated
// because the preference is -1 and not 1; modes outside the race expect zero offsets.
TEST_F(ShootPositionTest, OpponentStandsBesideTheSpotInTheShootingRace) {
  const struct {
    const char* name;
    GameType type;
    MiniGameType mini;
    Distance distance;
    bool wall;
    int32_t shotPos;
    float angle;
    float distanceOffset;
  } cases[] = {
      {"race near", GameType::Targets, MiniGameType::TargetShoting, Distance::Near, false, -1, -2.8f, -0.2f},
      {"race mid", GameType::Targets, MiniGameType::TargetShoting, Distance::Mid, false, -1, -2.24f, -0.2f},
      {"race far with wall", GameType::Targets, MiniGameType::TargetShoting, Distance::Far, true, -1, -1.38f, -0.2f},
      {"race kicking from the other side", GameType::Targets, MiniGameType::TargetShoting, Distance::Near, false, 1,
       2.8f, -0.2f},
      {"target mini-game", GameType::MiniGame, MiniGameType::TargetShoting, Distance::Mid, true, 1, 1.74f, -0.2f},
      {"penalty kicks", GameType::PenaltyKicks, MiniGameType::TargetShoting, Distance::Mid, false, 1, 0, 0},
      {"crossbar", GameType::MiniGame, MiniGameType::Crossbar, Distance::Near, false, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data().gameType = c.type;
    data().miniGameType = c.mini;
    data().useWall = c.wall;
    services->shotPos = c.shotPos;
    other->currDistance = c.distance;
    // Starting at 99 shows that the call writes both outputs, even when the expected offset is 0.
    float angle = 99, offset = 99;
    // The spot is shared by all cases, so bits left by the previous one would break the check that
    // player 0 is absent.
    spot->ResetFlags();
    spot->PlacePlayer(data(), 1, angle, offset);
    EXPECT_FLOAT_EQ(angle, c.angle);
    EXPECT_FLOAT_EQ(offset, c.distanceOffset);
    EXPECT_TRUE(spot->HasPlayer(1));
    EXPECT_FALSE(spot->HasPlayer(0));

    // The local striker always stands on the spot itself.
    spot->PlacePlayer(data(), 0, angle, offset);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(offset, 0);
  }
  // The single crossbar case places two strikers, and each placement notifies the services once.
  EXPECT_EQ(services->crossbarSteps, 2);
}

TEST_F(ShootPositionTest, FlagsHoldEachPlayerSeparately) {
  float a = 0, o = 0;
  spot->PlacePlayer(data(), 0, a, o);
  spot->PlacePlayer(data(), 1, a, o);
  // Player 0 sets bit value 1 and player 1 sets 2, giving 3 together.
  EXPECT_EQ(spot->flags, 3);
  spot->RemovePlayer(0);
  EXPECT_EQ(spot->flags, 2);
  // Removing a player who has already left changes nothing.
  spot->RemovePlayer(0);
  EXPECT_EQ(spot->flags, 2);
  spot->ResetFlags();
  EXPECT_EQ(spot->flags, 0);
}

TEST_F(ShootPositionTest, PositionTurnsAboutTheGoalAndCarriesTheMarkersForTheLocalStriker) {
  auto* marker = CreateObject("Marker");
  marker->SetTag("PenaltyPoint");
  // Marker and grass get different heights, so the later checks can tell that each keeps its own
  // y.
  marker->transform()->SetPosition({0, 0.01f, 0});
  auto* grass = CreateObject("Grass");
  grass->transform()->SetPosition({0, 0.02f, 0});
  auto* spotObject = CreateObject("Spot2");
  spotObject->transform()->SetPosition({0, 0, 0});
  spotObject->transform()->SetForward({0, 0, -1});
  // Fields are set before the spot wakes, as the scene loader does.
  spotObject->SetActive(false);
  auto* s = spotObject->AddComponent<ShootPosition>();
  s->canMovePenaltyPoint = true;
  s->grass = grass;
  spotObject->SetActive(true);
  // Awake hides the grass, which it can do only because the reference was set before activation.
  EXPECT_FALSE(grass->activeSelf());
  float a = 0, o = 0;
  s->PlacePlayer(data(), 0, a, o);

  // 90 degrees about up around a goal 20 m ahead: (0, 0, 20) from the goal goes to (20, 0, 0).
  const Vector3 p = s->GetPosition(*goal, 90, 1, 0);
  // Adding the goal at (0, 0, -20) to the turned (20, 0, 0) gives (20, 0, -20). The tolerance
  // absorbs float rounding in the sine and cosine.
  EXPECT_NEAR(p.x, 20, 1e-4);
  EXPECT_NEAR(p.z, -20, 1e-4);
  EXPECT_EQ(marker->transform()->position().x, 0) << "the opponent's position leaves the markers";

  // Forward is (0, 0, -1), so an offset of -0.5 moves the spot from z = 0 to z = 0.5.
  const Vector3 q = s->GetPosition(*goal, 0, 0, -0.5f);
  EXPECT_NEAR(q.z, 0.5f, 1e-6) << "moved back along the spot's forward axis";
  EXPECT_NEAR(marker->transform()->position().z, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(marker->transform()->position().y, 0.01f);
  EXPECT_NEAR(grass->transform()->position().z, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(grass->transform()->position().y, 0.02f);
}

}  // namespace
