// The keeper's own choice of dive: candidates by class, their scores, the
// speed they play at and the movement that brings them onto the ball.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/keeper/GoalkeeperUtils.h"
#include "testing/match/KeeperTurnFixture.h"

namespace {

using Rerora::Goalkeeper::GKCellColumn;
using Rerora::Goalkeeper::GKCellRow;
using Rerora::Goalkeeper::GoalkeeperAnimation;
using Rerora::Goalkeeper::GoalkeeperBehaviour;
using Rerora::Goalkeeper::GoalkeeperUtils;
using Rerora::Goalkeeper::Hitbox;
using Rerora::Goalkeeper::HitboxCell;
using Rerora::Goalkeeper::KeeperAnim;
using engine::Vector2;
using engine::Vector3;

// A dive whose one pose covers the cell (column 1, row High) whole.
GoalkeeperAnimation Dive(const std::string& name, int32_t frame, bool isMain, Vector2 maxMovement = {0.5f, 0.3f}) {
  GoalkeeperAnimation a;
  a.clipName = name;
  a.canBeMirrored = true;
  a.maxMovement = maxMovement;
  a.minYMovment = -0.2f;
  a.minSpeed = 0.8f;
  a.maxSpeed = 1.5f;
  Hitbox h;
  h.frame = frame;
  h.isMain = isMain;
  h.cells.push_back(HitboxCell{GKCellColumn::_2, GKCellRow::High, {}});
  a.hitboxes.push_back(h);
  a.OnLoaded();
  return a;
}

KeeperAnim Twin(const std::string& name, int32_t frame, Vector3 box) {
  KeeperAnim k;
  k.clipName = name;
  k.canBeMirrored = true;
  k.maxPositiveMovement = {0.5f, 0.3f};
  k.minNegativeMovment = {-0.5f, -0.2f};
  Rerora::Goalkeeper::Frame f;
  f.index = frame;
  Rerora::Goalkeeper::HitBox h;
  h.offset = box;
  h.scale = 0.1f;
  f.AddHitBox(h);
  k.frames.push_back(f);
  return k;
}

class DiveChoiceTest : public match_test::KeeperTurnTest {
 protected:
  void SetUp() override {
    KeeperTurnTest::SetUp();
    StartKeeperTurn();
    auto& k = keeper();
    k.animations.clear();
    k.newAnimations.clear();
    // A target in the middle of that cell, 0.3 s away.
    const auto* model = k.GKGraphics->transform();
    k.plungeTarget = GoalkeeperUtils::GridToWorld(model->position(), model->rotation(), GKCellColumn::_2,
                                                  GKCellRow::High, {0.5f, 0.5f});
    k.perfectPlungeTarget = k.perfectPlungeTargetInPlane = k.plungeTarget;
    k.ballETA = engine::Time::time() + 0.3f;
    k.gkPlaneBallIntersectTime = 0.5f;
    ball().startShotTime = engine::Time::time() - 0.2f;
    k.willBlock = false;
    k.wasWalidSwipe = true;
    k.tooSoon = false;
  }

  const std::string& Played() { return keeper().animations[static_cast<size_t>(keeper().plungeAnimationId)].clipName; }
};

struct ScoreCase {
  Vector2 full;
  float speed;
  float distance;
  int32_t displacement, speedPoints, score;
};

TEST_F(DiveChoiceTest, ScoresRewardLittleMovementNormalSpeedAndAMainPoseNearby) {
  const GoalkeeperAnimation a = Dive("A", 18, true);
  const ScoreCase cases[] = {
      {{0, 0}, 1.0f, 0, 75, 30, 135},
      // Down 0.1 of 0.2: 23 * 0.5; half the sideways reach; half-way to the fastest speed.
      {{0.25f, -0.1f}, 1.25f, 2, 31, 15, 61},
      // Past the limits nothing is clamped.
      {{0.6f, 0.45f}, 1.75f, 0, -17 - 8, -15, -25 - 15 + 30},
  };
  for (const ScoreCase& c : cases) {
    GoalkeeperBehaviour::AnimData d;
    d.anim = const_cast<GoalkeeperAnimation*>(&a);
    d.deltaMovementFull = c.full;
    d.speed = c.speed;
    d.distanceFromMain = c.distance;
    EXPECT_EQ(GoalkeeperBehaviour::getDisplacementsPoints(d, a), c.displacement);
    EXPECT_EQ(GoalkeeperBehaviour::getSpeedPoints(d, a), c.speedPoints);
    EXPECT_EQ(GoalkeeperBehaviour::Score(d), c.score);
  }
  // A dive without main poses is very far from one, and still ranks without overflow.
  GoalkeeperBehaviour::AnimData far;
  far.anim = const_cast<GoalkeeperAnimation*>(&a);
  far.distanceFromMain = std::numeric_limits<float>::max();
  EXPECT_LT(GoalkeeperBehaviour::Score(far), 0);
}

TEST_F(DiveChoiceTest, APerfectDiveBeatsBetterScoringOnesAndEachIsEquallyLikely) {
  auto& k = keeper();
  k.willBlock = true;
  k.animations = {Dive("SavesNotMain", 18, false), Dive("PerfectA", 18, true), Dive("Slow", 60, true),
                  Dive("PerfectB", 18, true)};
  std::set<std::string> chosen;
  for (int32_t i = 0; i < 40; ++i) {
    k.startPlunge(data(), false, false);
    chosen.insert(Played());
  }
  EXPECT_EQ(k.perfectAnimsCount, 2);
  EXPECT_EQ(k.willBlockAnimsCount, 1);
  EXPECT_EQ(k.validAnimsCount, 1);
  EXPECT_EQ(chosen, (std::set<std::string>{"PerfectA", "PerfectB"}));
}

TEST_F(DiveChoiceTest, WithoutAPerfectDiveTheBestScoringOneIsPlayed) {
  auto& k = keeper();
  k.willBlock = true;
  // Both save; the one that plays nearer its normal speed scores more.
  k.animations = {Dive("Quick", 21, false), Dive("Even", 18, false)};
  k.startPlunge(data(), false, false);
  EXPECT_EQ(k.willBlockAnimsCount, 2);
  EXPECT_EQ(Played(), "Even");
  // Only poses that cannot save: the one whose main pose is at the ball.
  k.animations = {Dive("NoMainPose", 60, false), Dive("MainPose", 60, true)};
  k.startPlunge(data(), false, false);
  EXPECT_EQ(k.validAnimsCount, 2);
  EXPECT_EQ(Played(), "MainPose");
}

TEST_F(DiveChoiceTest, ASavingDiveIsTimedToMeetTheBallAtTheKeeperPlane) {
  auto& k = keeper();
  k.willBlock = true;
  k.animations = {Dive("SaveMid_Near_01", 18, true)};
  k.newAnimations = {Twin("SaveMid_Near_01", 18, {1.0f, 1.5f, 0.1f})};
  k.startPlunge(data(), false, false);
  ASSERT_EQ(k.plungeAnimationId, 0);
  // 18 frames in the 0.3 s the ball still needs to the plane.
  EXPECT_NEAR(k.plungeSpeed, 18 / 60.0f / 0.3f, 1e-4);
  // The frame model's movement replaces the grid's.
  const auto* model = k.GKGraphics->transform();
  const Vector3 local = model->InverseTransformPoint(k.perfectPlungeTargetInPlane);
  EXPECT_NEAR(k.plungeDeltaMovement.y, local.y - 1.5f, 1e-4);
}

struct FactorCase {
  const char* clip;
  bool valid, tooSoon;
  float speed;
};

TEST_F(DiveChoiceTest, ADiveThatWillNotSavePlaysAtItsOwnPaceAndKeepsLow) {
  const FactorCase cases[] = {
      {"SaveHigh_Far_03", false, false, 0.95f}, {"SaveHigh_Far_03", true, true, 1.0f},
      {"SaveHigh_Far_03", true, false, 1.18f},  {"SaveLow_Near_01", false, false, 1.0f},
      {"SaveLow_Near_01", true, true, 1.07f},   {"SaveLow_Near_01", true, false, 1.36f},
  };
  auto& k = keeper();
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + (c.valid ? " valid" : "") + (c.tooSoon ? " early" : ""));
    k.animations = {Dive(c.clip, 18, true)};
    k.willBlock = false;
    k.wasWalidSwipe = c.valid;
    k.tooSoon = c.tooSoon;
    // The swipe went 0.8 m beside and above the ball: the dive leans toward the ball by at most 0.5 m.
    const Vector3 ballPoint = k.perfectPlungeTarget;
    k.plungeTarget = ballPoint + Vector3{0.8f, 0.3f, 0};
    k.startPlunge(data(), false, false);
    EXPECT_FLOAT_EQ(k.plungeSpeed, c.speed);
    EXPECT_NEAR(k.plungeDeltaMovement.x, -0.5f, 1e-6);
    EXPECT_EQ(k.plungeDeltaMovement.y, 0);
  }
}

TEST_F(DiveChoiceTest, TheHardTutorialPrefersItsHighSaveAndReachesFurther) {
  struct TutorialServices : match_test::KeeperServices {
    bool IsInHardTutorial() override { return true; }
  };
  auto tutorial = std::make_shared<TutorialServices>();
  Rerora::GameplayManager::SetServices(tutorial);
  auto& k = keeper();
  // The tutorial's dive plays faster and scores less.
  k.animations = {Dive("Even", 18, false), Dive("SaveHigh_Near_02", 21, false)};
  k.newAnimations = {Twin("Even", 18, {1.0f, 1.5f, 0}), Twin("SaveHigh_Near_02", 21, {1.0f, 1.5f, 0})};
  k.willBlock = true;
  k.startPlunge(data(), false, false);
  EXPECT_EQ(Played(), "SaveHigh_Near_02");
  const Vector2 plain = k.plungeDeltaMovement;
  k.startPlunge(data(), false, true);
  EXPECT_EQ(Played(), "SaveHigh_Near_02");
  EXPECT_NEAR(k.plungeDeltaMovement.x, plain.x + 0.2f, 1e-5);
  EXPECT_NEAR(k.plungeDeltaMovement.y, plain.y + 0.05f, 1e-5);
  Rerora::GameplayManager::SetServices(services);
}

TEST_F(DiveChoiceTest, PastSixteenCandidatesTheFirstInCatalogueOrderCount) {
  auto& k = keeper();
  k.willBlock = false;
  // The last four, with their main pose at the ball, would score best but are never looked at.
  for (int32_t i = 0; i < 20; ++i) k.animations.push_back(Dive("Dive" + std::to_string(i), 60, i >= 16));
  k.startPlunge(data(), false, false);
  EXPECT_EQ(k.validAnimsCount, GoalkeeperBehaviour::kMaxCandidates);
  EXPECT_LT(k.plungeAnimationId, 16);
}

TEST_F(DiveChoiceTest, NoReachableDiveLeavesTheLastDiveAsItWas) {
  auto& k = keeper();
  k.plungeDeltaMovement = {0.1f, 0.2f};
  k.plungeSpeed = 1.3f;
  k.plungeMirrored = true;
  k.animations = {Dive("Elsewhere", 18, true)};
  k.animations[0].hitboxes[0].cells[0].x = GKCellColumn::_4;
  k.animations[0].hitboxes[0].cells[0].y = GKCellRow::Low;
  k.startPlunge(data(), false, false);
  EXPECT_EQ(k.plungeAnimationId, -1);
  EXPECT_EQ(k.plungeHitboxId, -1);
  EXPECT_FLOAT_EQ(k.plungeSpeed, 1.3f);
  EXPECT_TRUE(k.plungeMirrored);
}

TEST_F(DiveChoiceTest, ADiveWithoutItsFrameModelMovesNothingAndSaysSo) {
  auto& k = keeper();
  k.animations = {Dive("Lonely", 18, true)};
  k.backDisplace = {0.3f, 0, 0};
  EXPECT_TRUE(k.CalculateNewDisplacement(0, 0).ExactlyEquals(Vector2{}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Animation not found! -> Anim name : Lonely"));
  EXPECT_TRUE(k.backDisplace.ExactlyEquals(Vector3{0.3f, 0, 0}));
}

}  // namespace
