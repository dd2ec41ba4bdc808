/*
 * Checks the shot arithmetic against values worked out from its constants, stat tables and
 * animations. Most checks are rows of a table run through one loop, with the row's name or inputs
 * printed on failure. One test installs its own match services to see when the flight-time bounds
 * are handed on, and takes them out again before it checks the results.
 */
#include "match/striker/ShotsUtils.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Screen.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "match/striker/InputUtils.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::GameType;
using Rerora::MiniGameType;
using Rerora::Player::ShotsUtils;
using ShotDistance = Rerora::Player::PlayerShots::Distance;
using R = Rerora::Rerora;

class ShotsUtilsTest : public EngineFixture {};

// Each expected value spells out the terms that apply, so a row shows which branch it reaches. In
// the mid row 0.48 + 0.03 * 0.5 gives 0.495; the duel rows start from 0.654 and 1.24 and add the
// animation's 0.09 and 0.02.
TEST_F(ShotsUtilsTest, FlightTimeBoundsByDistanceStatsAndCurve) {
  const auto& weak = R::shotAnimations[0];
  const auto& penaltyStill = R::shotAnimationsPenalty[2];
  struct Case {
    const char* name;
    GameType type;
    ShotDistance distance;
    const R::ShotAnim& anim;
    int32_t spot;
    float ratio;
    int32_t power, curve, accuracy;
    float lateral;
    float tMin, tMax;
  };
  const Case cases[] = {
      {"near, no stats", GameType::Targets, ShotDistance::Near, weak, 0, 0, 1, 1, 1, 0, 0.441f, 0.855f},
      {"near, far end", GameType::Targets, ShotDistance::Near, weak, 0, 1, 1, 1, 1, 0, 0.491f, 0.905f},
      {"mid", GameType::Targets, ShotDistance::Mid, weak, 1, 0.5f, 1, 1, 1, 0, 0.495f, 0.96f},
      {"far, power 10", GameType::Targets, ShotDistance::Far, weak, 1, 0, 10, 1, 1, 0, 0.59f * 0.804f, 1.15f * 0.87f},
      {"power 11 uses no table", GameType::Targets, ShotDistance::Far, weak, 1, 0, 11, 1, 1, 0, 0.59f, 1.15f},
      // Curl on a curve-1 ball adds nothing; exactly 9.5 adds nothing either.
      {"curve 1 curl", GameType::Targets, ShotDistance::Near, weak, 0, 0, 1, 1, 1, 30, 0.441f, 0.855f},
      {"curve 5 at 9.5", GameType::Targets, ShotDistance::Near, weak, 0, 0, 1, 5, 1, 9.5f, 0.441f, 0.855f},
      // Curve 5 at 64.5: the full upper term, and target modes also get the extra.
      {"curve 5 curl", GameType::Targets, ShotDistance::Near, weak, 0, 0, 1, 5, 1, 64.5f, 0.441f + 0.09f + 0.0037f * 5,
       0.855f + 0.055f},
      {"duel mid spot 0", GameType::PenaltyKicks, ShotDistance::Mid, penaltyStill, 0, 0, 1, 1, 1, 0,
       0.654f - 0.056f + 0.09f, 1.24f + 0.02f + (1 * 0.0135f - 0.0258f)},
      {"duel mid power 2", GameType::PenaltyKicks, ShotDistance::Mid, penaltyStill, 1, 0, 2, 1, 10, 0,
       (0.654f + 0.09f) * 0.976f, 1.24f + 0.02f + (10 * 0.0135f - 0.0258f)},
      {"no distance", GameType::Targets, ShotDistance::Count, weak, 0, 0, 1, 1, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 proves that the bounds are written: the row without a distance expects 0.
    float tMin = -1, tMax = -1;
    // No row is a mini-game, so the mini-game type passed here changes nothing.
    ShotsUtils::GetPerfectTouchSpeed(c.type, MiniGameType::TargetShoting, c.distance, c.anim, c.spot, c.ratio, c.power,
                                     c.curve, c.accuracy, tMin, tMax, c.lateral);
    EXPECT_NEAR(tMin, c.tMin, 1e-5) << c.name;
    EXPECT_NEAR(tMax, c.tMax, 1e-5) << c.name;
  }
}

// Bends the bounds it is handed so the result shows whether the challenge was asked.
class BendingServices : public Rerora::MatchServices {
 public:
  void InfluenceMinAndMaxFlyingTimeForThisChallenge(float& flyingTimeMin, float& flyingTimeMax) override {
    ++calls;
    // Stored before the change below, since the arguments refer to the caller's own bounds.
    handedMin = flyingTimeMin;
    handedMax = flyingTimeMax;
    flyingTimeMin += 1;
    flyingTimeMax += 2;
  }
  int calls = 0;
  float handedMin = 0, handedMax = 0;
};

// The challenge is asked only for the mini-game mode together with the crossbar type; the other
// two rows each lack one of them.
TEST_F(ShotsUtilsTest, OnlyTheCrossbarMiniGameHandsTheFinalBoundsToTheChallenge) {
  const auto& weak = R::shotAnimations[0];
  struct Case {
    const char* name;
    GameType type;
    MiniGameType mini;
    bool asked;
  };
  const Case cases[] = {
      {"crossbar mini-game", GameType::MiniGame, MiniGameType::Crossbar, true},
      {"another mini-game", GameType::MiniGame, MiniGameType::TargetShoting, false},
      {"crossbar left over outside mini-games", GameType::Targets, MiniGameType::Crossbar, false},
  };
  for (const Case& c : cases) {
    // A new object per row starts the call count at 0, and this pointer keeps it readable after
    // the manager has let go of it.
    auto services = std::make_shared<BendingServices>();
    Rerora::GameplayManager::SetServices(services);
    float tMin = -1, tMax = -1;
    // Far, power 10: the bounds the challenge sees are those after the power table.
    ShotsUtils::GetPerfectTouchSpeed(c.type, c.mini, ShotDistance::Far, weak, 1, 0, 10, 1, 1, tMin, tMax, 0);
    // Removed before the checks, so the next row or test doesn't meet this row's services.
    Rerora::GameplayManager::SetServices(nullptr);
    EXPECT_EQ(services->calls, c.asked ? 1 : 0) << c.name;
    const float bend = c.asked ? 1.0f : 0.0f;
    EXPECT_NEAR(tMin, 0.59f * 0.804f + bend, 1e-5) << c.name;
    EXPECT_NEAR(tMax, 1.15f * 0.87f + 2 * bend, 1e-5) << c.name;
    // Without a call the handed values are still 0, so there is nothing to compare.
    if (c.asked) {
      EXPECT_NEAR(services->handedMin, 0.59f * 0.804f, 1e-5) << c.name;
      EXPECT_NEAR(services->handedMax, 1.15f * 0.87f, 1e-5) << c.name;
    }
  }
}

TEST_F(ShotsUtilsTest, ShotHeightAroundThePerfectLength) {
  const float toUnits = Rerora::Player::InputUtils::screenToUnits();
  const float l0 = ShotsUtils::PerfectTouchLengths()[0];
  // GetShotHeight multiplies by the unit scale; dividing by it first lets the checks below speak
  // in units.
  auto height = [&](float units) { return ShotsUtils::GetShotHeight(GameType::Targets, ShotDistance::Near, units / toUnits); };
  // Close to the perfect length: the perfect height less 0.175.
  EXPECT_NEAR(height(l0), R::shotPerfectHeight - 0.175f, 1e-5);
  // Just inside the flat band, which ends 0.3 units beyond the perfect length.
  EXPECT_NEAR(height(l0 + 0.29f), R::shotPerfectHeight - 0.175f, 1e-5);
  // Longer rises linearly to the maximum at 1.4·L0 beyond.
  EXPECT_NEAR(height(l0 + 1.4f * l0), R::shotMaxHeightNear, 1e-4);
  // 0.7 * l0 is half of the 1.4 * l0 climb, hence the mean of the two heights.
  EXPECT_NEAR(height(l0 + 0.7f * l0), (R::shotPerfectHeight + R::shotMaxHeightNear) / 2, 1e-4);
  // 4 * l0 beyond is past the end of the climb, so the height must have stopped rising.
  EXPECT_NEAR(height(l0 * 5), R::shotMaxHeightNear, 1e-4);
  // Much shorter falls to the ground.
  EXPECT_FLOAT_EQ(height(0), 0.0f);
  // 0.3 short lies outside the flat band, on the curve that falls towards the ground.
  EXPECT_GT(height(l0 - 0.3f), 0.0f);
  EXPECT_LT(height(l0 - 0.3f), R::shotPerfectHeight);
}

TEST_F(ShotsUtilsTest, ExitAnglesAndCurveAmount) {
  float eMin, eMax;
  ShotsUtils::GetExitAngles(GameType::Targets, ShotDistance::Near, R::shotAnimations[0], 1.22f, eMin, eMax);
  EXPECT_FLOAT_EQ(eMin, -11);
  EXPECT_FLOAT_EQ(eMax, 2.5f);
  // Height 5 counts as 2.44; the animation's -9.3 then moves both ends.
  ShotsUtils::GetExitAngles(GameType::PenaltyKicks, ShotDistance::Mid, R::shotAnimationsPenalty[4], 5.0f, eMin, eMax);
  EXPECT_FLOAT_EQ(eMin, -9.3f - 15.5f);
  EXPECT_FLOAT_EQ(eMax, 0.9f * 2.6f - 9.3f);

  struct Case {
    int32_t curve;
    GameType type;
    ShotDistance distance;
    float lateral;
    float expected;
  };
  // Input 10 stays on the slope, 10 * 0.134; input 100 would give 13.4 and stops at the cap of
  // 3.9, on either side. Curve 0 reads no table. The penalty row is Far, yet its cap gains no 10,
  // since distance doesn't count there.
  const Case cases[] = {
      {1, GameType::Targets, ShotDistance::Near, 10, 1.34f},
      {1, GameType::Targets, ShotDistance::Near, 100, 3.9f},
      {1, GameType::Targets, ShotDistance::Near, -100, -3.9f},
      {10, GameType::Targets, ShotDistance::Mid, 100, 12.75f * 1.2f},
      {10, GameType::Targets, ShotDistance::Far, 10, (0.234f + 0.05f) * 10},
      {0, GameType::Targets, ShotDistance::Near, 1000, R::shotMaxLateralForce},
      {10, GameType::PenaltyKicks, ShotDistance::Far, 1000, 16 * R::shotAnimationsPenalty[2].lateralMult},
  };
  for (const Case& c : cases) {
    const auto& anim = c.type == GameType::PenaltyKicks ? R::shotAnimationsPenalty[2] : R::shotAnimations[0];
    // The 20 and the 1 are target distance and flying time, which the function doesn't read.
    EXPECT_NEAR(ShotsUtils::GetLateralForce(c.curve, c.type, anim, c.lateral, 20, 1, c.distance), c.expected, 1e-4)
        << c.curve << " " << c.lateral;
  }
}

}  // namespace
