#include "match/striker/PlayerShots.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "match/striker/InputUtils.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/ShotsUtils.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::GameType;
using Rerora::Player::PlayerInputs;
using Rerora::Player::PlayerShots;
using Rerora::Player::ShotsUtils;
using engine::Vector2;
using engine::Vector3;
using R = Rerora::Rerora;

class PlayerShotsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gm = CreateWith<Rerora::GameplayManager>("Gameplay");
    goal = CreateObject("GoalCenter")->transform();
    gm->goalCenter = goal;

    auto* camObject = CreateObject("Camera");
    camObject->SetTag("MainCamera");
    cam = camObject->AddComponent<engine::Camera>();
    camObject->transform()->SetPositionAndRotation({0, 1.6f, 21.5f}, engine::Quaternion::Euler(6, 180, 0));

    auto* player = CreateObject("Player");
    shots = player->AddComponent<PlayerShots>();
    inputs = player->AddComponent<PlayerInputs>();
    auto* model = CreateObject("Striker");
    model->transform()->SetPosition({0, 0, 18});
    shots->striker = model;

    auto* ballObject = CreateObject("Ball");
    ballObject->SetTag("Ball");
    ball = ballObject->AddComponent<Rerora::Ball::BallPhysics>();
    ballObject->transform()->SetPosition({0, R::kBallRadius, 18});

    auto& d = gm->GetStateData();
    d.goalCenter = goal;
    d.playerShots = shots;
    d.playerInputs = inputs;
    d.ballPhysics = ball;
    shots->SetUpPlanes({0, 0, 18}, *goal);
  }

  // A swipe from just below the ball's screen point by (dx, dy) pixels.
  void Swipe(float dx, float dy, float duration, float lateral = 0) {
    const Vector3 b = cam->WorldToScreenPoint(ball->transform()->position());
    PlayerInputs::TouchData t;
    t.startPostion = Vector2{b.x, b.y - 40};
    t.endPosition = t.startPostion + Vector2{dx, dy};
    t.duration = duration;
    t.length = Vector2{dx, dy}.magnitude() * Rerora::Player::InputUtils::screenToUnits();
    t.speed = t.length / std::max(duration, 0.01f);
    t.lateralInput = lateral;
    inputs->lastTouch = t;
  }

  Rerora::GameplayManager* gm = nullptr;
  engine::Transform* goal = nullptr;
  engine::Camera* cam = nullptr;
  PlayerShots* shots = nullptr;
  PlayerInputs* inputs = nullptr;
  Rerora::Ball::BallPhysics* ball = nullptr;
};

TEST_F(PlayerShotsTest, SwipesBecomeShotsWithinTheirBounds) {
  struct Case {
    const char* name;
    GameType type;
    float dx, dy, duration, lateral;
  };
  const Case cases[] = {
      {"straight, medium pace", GameType::Targets, 0, 500, 0.25f, 0},
      {"to the right, fast", GameType::Targets, 160, 520, 0.08f, 0},
      {"to the left, curled", GameType::Targets, -150, 480, 0.2f, 25},
      {"duel, slow and high", GameType::PenaltyKicks, 40, 700, 0.6f, -15},
      {"duel, fast curl", GameType::PenaltyKicks, -60, 450, 0.05f, 45},
  };
  for (const Case& c : cases) {
    auto& d = gm->GetStateData();
    d.gameType = c.type;
    Swipe(c.dx, c.dy, c.duration, c.lateral);
    ASSERT_TRUE(shots->ComputeShotData(d, nullptr)) << c.name;
    const PlayerShots::ShotData& s = shots->lastShot;
    int32_t row = shots->animId;
    const auto& anim = c.type == GameType::PenaltyKicks ? R::shotAnimationsPenalty[static_cast<size_t>(row)]
                                                        : R::shotAnimations[static_cast<size_t>(row)];
    float tMin, tMax;
    // Distance ratio spans 0..1; the bounds at both ends hold every shot.
    ShotsUtils::GetPerfectTouchSpeed(c.type, Rerora::MiniGameType::TargetShoting, shots->currDistance, anim, 0, 0,
                                     1, 1, 1, tMin, tMax, c.lateral);
    float tMin1, tMax1;
    ShotsUtils::GetPerfectTouchSpeed(c.type, Rerora::MiniGameType::TargetShoting, shots->currDistance, anim, 0, 1,
                                     1, 1, 1, tMin1, tMax1, c.lateral);
    EXPECT_GE(s.flyingTime, tMin - 1e-5f) << c.name;
    EXPECT_LE(s.flyingTime, tMax1 + 1e-5f) << c.name;
    EXPECT_GE(s.strength, 0.0f) << c.name;
    EXPECT_LE(s.strength, 1.0f) << c.name;
    EXPECT_GE(s.exitAngle, -11.0f - 1e-4f) << c.name;
    EXPECT_LE(s.exitAngle, 5.0f) << c.name;
    EXPECT_TRUE(s.start.ExactlyEquals(Vector3{0, R::kBallRadius, 18})) << c.name;
    // Aim and end lie on the goal plane; the curve acts across the shot only.
    EXPECT_NEAR(s.finalTarget.z, 0.0f, 1e-3) << c.name;
    EXPECT_NEAR(s.target.z, 0.0f, 1e-3) << c.name;
    EXPECT_FLOAT_EQ(s.lateralForce.y, 0.0f) << c.name;
    EXPECT_NEAR(s.lateralForce.z, 0.0f, 1e-5) << c.name;
    EXPECT_NEAR(s.strength, 1 - engine::Mathf::InverseLerp(tMin, tMax1, s.flyingTime), 0.2f) << c.name;
    // A swipe toward screen right aims toward the camera's right.
    if (c.dx != 0) {
      EXPECT_GT(s.finalTarget.x * c.dx * cam->transform()->right().x, 0.0f) << c.name;
      EXPECT_GT(std::fabs(s.finalTarget.x), 0.3f) << c.name;
    }
    if (c.type == GameType::Targets) {
      EXPECT_EQ(s.lateralError, 0.0f) << c.name;
      EXPECT_EQ(s.lateralSign, 1) << c.name;
      EXPECT_EQ(s.verticalSign, 1) << c.name;
    } else {
      EXPECT_GE(s.lateralError, 0.368f) << c.name;
      EXPECT_LE(s.lateralError, 0.52f) << c.name;
      EXPECT_GE(s.verticalError, 0.158f) << c.name;
      EXPECT_LE(s.verticalError, 0.25f) << c.name;
      EXPECT_EQ(std::abs(s.lateralSign), 1) << c.name;
      EXPECT_EQ(std::abs(s.verticalSign), 1) << c.name;
    }
    // The shot flies.
    EXPECT_TRUE(ball->Shot(s, true, false)) << c.name;
  }
}

TEST_F(PlayerShotsTest, SlowestAndFastestSwipes) {
  auto& d = gm->GetStateData();
  d.gameType = GameType::Targets;
  // Longer than 0.3 s on a screen under 5 inches rates against sMax 2; this
  // desktop screen is larger, so a very slow swipe still reads as slowest.
  Swipe(0, 300, 5.0f);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_FLOAT_EQ(shots->speedPercent, 100);
  EXPECT_FLOAT_EQ(shots->lastShot.strength, 0);
  EXPECT_EQ(shots->animId, 0);
  // No duration counts as the fastest swipe.
  Swipe(0, 300, 0.0f);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_FLOAT_EQ(shots->speedPercent, 0);
  EXPECT_FLOAT_EQ(shots->lastShot.strength, 1);
  EXPECT_EQ(shots->animId, 1);
}

TEST_F(PlayerShotsTest, PerfectAccuracyStillDrawsButAddsNoError) {
  auto& d = gm->GetStateData();
  d.gameType = GameType::PenaltyKicks;
  shots->ballAccuracy = 10;
  Swipe(0, 500, 0.25f);
  engine::Random::InitState(7);
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  const PlayerShots::ShotData withDraws = shots->lastShot;
  EXPECT_GE(withDraws.lateralError, 0.368f);
  d.gameType = GameType::Targets;
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_NEAR(withDraws.finalTarget.x, shots->lastShot.finalTarget.x, 0.5f);
  // Accuracy 10 leaves the aim as the error-free mode computes it.
  d.gameType = GameType::PenaltyKicks;
  const float aimX = shots->lastShot.target.x;
  ASSERT_TRUE(shots->ComputeShotData(d, nullptr));
  EXPECT_NEAR(shots->lastShot.target.x, aimX, 0.5f);
}

TEST_F(PlayerShotsTest, ClampHalvesAndCapsDirectionsBeyondThePosts) {
  float dMin = 0, dMax = 0;
  // Straight at the goal: unchanged.
  Vector3 dir{0, 0, -1};
  shots->ClampDirection(*goal, dir, dMin, dMax, true);
  EXPECT_NEAR(dir.x, 0, 1e-6);
  EXPECT_NEAR(dMin, 18, 1e-3);
  EXPECT_NEAR(dMax, std::hypot(18.0f, 3.6234f), 1e-3);
  // Far wide to the right: pulled back to within maxErr of the post line.
  const Vector3 post = Vector3{7.32f * 0.495f, 0, -18}.normalized();
  Vector3 wide = Vector3{0.8f, 0, -1}.normalized();
  shots->ClampDirection(*goal, wide, dMin, dMax, true);
  const float off = Vector3::Angle(post, wide);
  EXPECT_NEAR(off, R::shotMaxAngleErrorNear, 1e-2);
  EXPECT_GT(wide.x, post.x);
}

TEST_F(PlayerShotsTest, MissingPartsRefuseTheShot) {
  auto& d = gm->GetStateData();
  d.playerInputs = nullptr;
  shots->lastShot.flyingTime = 42;
  EXPECT_FALSE(shots->ComputeShotData(d, nullptr));
  EXPECT_EQ(shots->lastShot.flyingTime, 42);
  EXPECT_GT(log().ErrorCount(), 0u);
}

TEST(PlayerStatsTest, StreaksResetEachOther) {
  Rerora::Player::PlayerStats stats;
  stats.AddTargetHit();
  stats.AddTargetHit();
  stats.AddTargetMiss();
  EXPECT_EQ(stats.targetHitCount, 2);
  EXPECT_EQ(stats.continuousTargetHitCount, 0);
  EXPECT_EQ(stats.continuousTargetMissCount, 1);
  stats.AddUnSaved(true);
  stats.AddUnSaved(true);
  EXPECT_EQ(stats.unEffortGoals, 2);
  stats.AddSaved();
  EXPECT_EQ(stats.unEffortGoals, 0);
  EXPECT_EQ(stats.continuousUnSavedCount, 0);
  stats.OnStartGame();
  EXPECT_EQ(stats.targetHitCount, 0);
}

}  // namespace
