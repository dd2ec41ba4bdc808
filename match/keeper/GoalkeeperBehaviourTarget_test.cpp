// The keeper's swipe judged against the ball: direction, steepness, the
// central box, the save window and the mistake notices, in a keeper turn of
// the match scene with the swipe given through the engine's touch input.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/control/RefereeGoalkeeperData.h"
#include "testing/match/KeeperTurnFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Rerora::RefereeGoalkeeperData;

// The window's bounds, computed as the keeper computes them.
constexpr float kMinLead = 0.233f - 0.0f;
constexpr float kMaxLead = 0.0f + 0.58f + 0.0f;
constexpr float kCentralMin = kMinLead - 0.05f;
constexpr float kCentralMax = kMaxLead + 0.145f;

// Balls in the keeper plane (perfect target, 1.2 m above the keeper's feet):
// central, high 0.8 m beside, high 1.5 m beside, low, mid height 1.05 m beside.
const Vector3 kCentral{0.2f, 1.0f, 0};
const Vector3 kHighNear{0.9f, 2.1f, 0};
const Vector3 kHighFar{1.7f, 2.1f, 0};
const Vector3 kLow{1.2f, 0.3f, 0};
const Vector3 kBeside{1.2f, 1.0f, 0};

// Screen swipes, pixels.
const Vector2 kFlatRight{200, 0};
const Vector2 kFlatLeft{-200, 0};
const Vector2 kDownRight{200, -60};

struct WindowCase {
  const char* name;
  Vector3 ball;
  Vector2 swipe;
  float lead;
  int32_t gloves = 1;
  bool redBlue = false;
  // expected
  bool valid = true;
  bool saved = true;
  std::vector<std::string> notices = {};
  std::vector<std::string> mistakes = {};
};

class SaveWindowTest : public match_test::KeeperTurnTest {};

TEST_F(SaveWindowTest, SwipeDirectionSteepnessAndTimingDecideTheSave) {
  const WindowCase cases[] = {
      {"central ball, earliest edge", kCentral, kFlatLeft, kCentralMax},
      {"central ball, latest edge", kCentral, kFlatLeft, kCentralMin},
      {"central ball, too early", kCentral, kFlatLeft, kCentralMax + 0.01f, 1, false, true, false, {"TOO EARLY"},
       {"early"}},
      {"central ball, too late", kCentral, kFlatLeft, kCentralMin - 0.01f, 1, false, true, false, {"TOO LATE"},
       {"late"}},
      {"high ball 0.8 m beside, flat swipe", kHighNear, kFlatRight, 0.4f},
      {"high ball 1.5 m beside, flat swipe", kHighFar, kFlatRight, 0.4f, 1, false, false, false, {"TOO LOW!"},
       {"low"}},
      {"beside, earliest edge", kBeside, kFlatRight, kMaxLead},
      {"beside, latest edge", kBeside, kFlatRight, kMinLead},
      {"beside, away from the ball", kBeside, kFlatLeft, 0.4f, 1, false, false, false, {}, {"direction"}},
      {"red and blue, away from the ball", kBeside, kFlatLeft, 0.4f, 1, true, false, false, {"WRONG BALL"},
       {"direction"}},
      {"gloves 2 reach later", kBeside, kFlatRight, 0.233f - 0.03f, 2},
      {"gloves 1 do not", kBeside, kFlatRight, 0.233f - 0.03f, 1, false, true, false, {"TOO LATE"}, {"late"}},
      {"gloves 7 do not either", kBeside, kFlatRight, 0.233f - 0.03f, 7, false, true, false, {"TOO LATE"}, {"late"}},
      {"low ball gets longer early", kLow, kDownRight, kMaxLead + 0.125f},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartKeeperTurn();
    keeper().glovesSkill = c.gloves;
    Shoot(c.ball);
    if (c.redBlue) {
      data().gameType = Rerora::GameType::MiniGame;
      data().miniGameType = Rerora::MiniGameType::Goalkeeper;
      data().miniGameData.redBlueConfig.useRedBlue = true;
    }
    services->dives.clear();
    services->notices.clear();
    services->mistakes.clear();
    SwipeKeeper(c.swipe, c.lead);
    ASSERT_EQ(gm->GetPlayerState(), Rerora::State::GoalkeeperPlunge);
    EXPECT_EQ(keeper().wasWalidSwipe, c.valid);
    ASSERT_EQ(services->dives.size(), 1u);
    EXPECT_EQ(services->dives[0].ballSaved, c.saved);
    if (c.saved) {
      EXPECT_TRUE(keeper().plungeTarget.ExactlyEquals(keeper().perfectPlungeTarget));
    }
    StepSeconds(c.lead + 0.2);
    EXPECT_EQ(services->notices, c.notices);
    EXPECT_EQ(services->mistakes, c.mistakes);
    gm->QuitGame(true);
  }
}

TEST_F(SaveWindowTest, AHighBallFarBesideAndATooEarlyLowBallMoveTheDive) {
  StartKeeperTurn();
  Shoot(kHighFar);
  SwipeKeeper(kFlatRight, 0.4f);
  // Invalid but the right way: the dive goes to the ball's side, kept low.
  EXPECT_FALSE(keeper().willBlock);
  EXPECT_EQ(keeper().plungeTarget.x, keeper().perfectPlungeTarget.x);
  EXPECT_LE(keeper().plungeTarget.y, 0.7f);
  gm->QuitGame(true);

  StartKeeperTurn();
  Shoot(kLow);
  SwipeKeeper(kDownRight, 1.0f);
  // Too early at a low ball: along the ground in the swipe's direction.
  const auto& record = RefereeGoalkeeperData::LastRefereeGKData;
  const Vector3 d = (record.ptEnd - record.ptStart).normalized();
  const float ax = std::fabs(record.perfectLocalPlungeTarget.x);
  const float reach = 1.96f + 0.58f * ax;
  const Vector3 m = keeper().GKGraphics->transform()->position();
  EXPECT_EQ(keeper().plungeTarget.y, 0.0f);
  EXPECT_NEAR(keeper().plungeTarget.x, m.x + reach * d.x, 1e-4);
  EXPECT_NEAR(keeper().plungeTarget.z, m.z + reach * d.z, 1e-4);
  EXPECT_TRUE(keeper().tooSoon);
  // Shown 0.1 s before the ball arrives.
  const float eta = keeper().ballETA;
  services->notices.clear();
  while (engine::Time::time() < eta - 0.1f - 1.0f / 60) Step();
  EXPECT_TRUE(services->notices.empty());
  StepFrames(2);
  EXPECT_EQ(services->notices, std::vector<std::string>{"TOO EARLY"});
}

TEST_F(SaveWindowTest, AWellTimedSwipeAtABallFarOutSavesNothingAndSaysNothing) {
  StartKeeperTurn();
  // Wide of the post: no goal, and very out.
  Shoot({4.3f, 1.0f, 0});
  ASSERT_FALSE(keeper().willBeGoal);
  ball().canUseLerp = true;
  SwipeKeeper(kFlatRight, 0.4f);
  EXPECT_TRUE(keeper().wasWalidSwipe);
  EXPECT_FALSE(keeper().willBlock);
  EXPECT_TRUE(ball().canUseLerp);
  StepSeconds(0.6);
  EXPECT_TRUE(services->notices.empty());
  EXPECT_TRUE(services->mistakes.empty());
}

TEST_F(SaveWindowTest, VeryOutLimits) {
  using Shot = Rerora::Player::PlayerShots::ShotData;
  auto shotAt = [](Vector3 target, Vector3 curve = {}) {
    Shot s;
    s.finalTarget = target;
    s.lateralForce = curve;
    return s;
  };
  auto& k = keeper();
  // shot, analytics, plunge x -> very out
  EXPECT_FALSE(k.ShotIsVeryOut(shotAt({3.79f, 1, 0}), false, 0));
  EXPECT_TRUE(k.ShotIsVeryOut(shotAt({3.8f, 1, 0}), false, 0));
  EXPECT_TRUE(k.ShotIsVeryOut(shotAt({0, 2.34f, 0}), false, 0));
  services->config["largeWindowsForCurveShotActive"] = true;
  EXPECT_FALSE(k.ShotIsVeryOut(shotAt({3.8f, 1, 0}, {10, 0, 0}), false, 0));
  EXPECT_TRUE(k.ShotIsVeryOut(shotAt({3.8f, 1, 0}, {10, 0, 0}), true, 0));
  services->config["accurateLowShotBlockActive"] = true;
  EXPECT_FALSE(k.ShotIsVeryOut(shotAt({5.0f, 0.3f, 0}), false, 3.7f));
  EXPECT_TRUE(k.ShotIsVeryOut(shotAt({0, 0.3f, 0}), false, 3.81f));
  EXPECT_TRUE(k.ShotIsVeryOut(shotAt({5.0f, 0.3f, 0}), true, 0));
}

TEST_F(SaveWindowTest, TheVerticalFixNarrowsTheCentralBoxAndRescuesSteepSwipes) {
  // A ball 1 m up in the middle: central without the fix; with it only a steep swipe saves.
  struct Case {
    bool fix;
    Vector2 swipe;
    bool valid;
  };
  const Case cases[] = {{false, kFlatLeft, true}, {true, kFlatLeft, false}, {true, {20, 200}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fix);
    services->config["useVerticalSaveFixActive"] = c.fix;
    StartKeeperTurn();
    Shoot({0.3f, 2.2f, 0});
    SwipeKeeper(c.swipe, 0.3f);
    EXPECT_EQ(keeper().wasWalidSwipe, c.valid);
    gm->QuitGame(true);
  }
}

TEST_F(SaveWindowTest, TheSwipeIsRecordedForTheReferee) {
  StartKeeperTurn();
  Shoot(kBeside, 0.6f);
  SwipeKeeper(kFlatRight, 0.4f);
  const auto& r = RefereeGoalkeeperData::LastRefereeGKData;
  const auto& k = keeper();
  EXPECT_FALSE(r.autoOrnullPlunge);
  EXPECT_FLOAT_EQ(r.lastShotStrength, 0.6f);
  EXPECT_TRUE(r.lastShotFinalTarget.ExactlyEquals(kBeside));
  EXPECT_TRUE(r.perfectPlungeTarget.ExactlyEquals(k.perfectPlungeTarget));
  EXPECT_TRUE(r.goalKeeperPosition.ExactlyEquals(k.GKGraphics->transform()->position()));
  EXPECT_NEAR(r.perfectLocalPlungeTarget.y,
              k.GKGraphics->transform()->InverseTransformPoint(k.perfectPlungeTarget).y - 1.2f, 1e-5);
  // Both ends of the swipe lie on the keeper plane; the swipe went right.
  EXPECT_NEAR(k.GKPlane.GetDistanceToPoint(r.ptStart), 0, 1e-3);
  EXPECT_NEAR(k.GKPlane.GetDistanceToPoint(r.ptEnd), 0, 1e-3);
  EXPECT_GT(r.localPlungeTarget.x, 0.5f);
  EXPECT_NEAR(r.localPlungeTarget.y, 0, 0.02);
}

}  // namespace
