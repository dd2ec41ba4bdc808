/*
 * Drives the head look through the animator's own update, which runs the inverse-kinematics pass,
 * and reads the position and weight the animator ends up with. The clock and the player level come
 * from a fake service, so each wait can be checked to the exact value.
 */
#include "match/striker/LookAtShotPos.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::Player::LookAtShotPos;
using engine::Vector3;

// The clock stands still unless a test moves it, so frames can be stepped without reaching
// lookAtTime.
struct ClockServices : Rerora::MatchServices {
  float now = 10;
  int32_t level = 1;
  float GameClockTime() override { return now; }
  int32_t PlayerLevel() override { return level; }
};

class LookAtShotPosTest : public match_test::MatchServicesTest<ClockServices> {
 protected:
  void SetUp() override {
    MatchServicesTest::SetUp();
    auto* model = CreateObject("Striker");
    animator = model->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController("Striker"));
    look = model->AddComponent<LookAtShotPos>();
    look->animator = animator;
  }

  engine::Animator* animator = nullptr;
  LookAtShotPos* look = nullptr;
};

TEST_F(LookAtShotPosTest, TargetStaysInsideTheGoalBox) {
  const struct {
    Vector3 in, out;
  } cases[] = {
      {{5, 3, -30}, {2.8548f, 1.708f, -21}},
      {{-5, -1, -10}, {-2.8548f, 0, -19}},
      {{1, 1, -20}, {1, 1, -20}},
  };
  for (const auto& c : cases) {
    // Both modes go through the same clamp but store into different fields, so each case is run
    // twice.
    look->SetShotPos(c.in, true);
    EXPECT_TRUE(look->shotPos.ExactlyEquals(c.out)) << c.in.x;
    look->SetShotPos(c.in, false);
    EXPECT_TRUE(look->finalShotPos.ExactlyEquals(c.out)) << c.in.x;
  }
}

TEST_F(LookAtShotPosTest, LooksAtTheFeintThenAtTheRealTarget) {
  services->level = 11;
  look->SetShotPos({-0.8f, 1, -20}, true);
  look->reversed = true;
  look->SetShotPos({2, 0.5f, -20}, false);
  // Level 11 is the lowest that waits: 10 + 0.25 = 10.25.
  EXPECT_FLOAT_EQ(look->lookAtTime, 10.25f) << "experienced players see the feint a moment";

  animator->Update(0.01f);
  // The clock still reads 10, before 10.25, so the first target is used with its x of -0.8
  // mirrored.
  EXPECT_TRUE(animator->lookAtPosition().ExactlyEquals(Vector3{0.8f, 1, -20})) << "mirrored first target";
  EXPECT_FLOAT_EQ(animator->lookAtWeight(), LookAtShotPos::kLookWeight);

  // The time is exactly lookAtTime, which already counts as reached. The final target is not
  // mirrored, though reversed is still set.
  services->now = 10.25f;
  animator->Update(0.01f);
  EXPECT_TRUE(animator->lookAtPosition().ExactlyEquals(Vector3{2, 0.5f, -20}));

  services->level = 10;
  look->SetShotPos({1, 1, -20}, false);
  // At level 10 there is no wait, so the result is the present clock value itself, 10.25.
  EXPECT_FLOAT_EQ(look->lookAtTime, 10.25f);
}

TEST_F(LookAtShotPosTest, ResetOrDisablingClearsTheLook) {
  look->SetShotPos({1, 1, -20}, true);
  animator->Update(0.01f);
  ASSERT_GT(animator->lookAtWeight(), 0);

  look->RequestReset();
  // RequestReset only leaves a mark; the weight drops during the next animator pass.
  animator->Update(0.01f);
  EXPECT_EQ(animator->lookAtWeight(), 0);
  EXPECT_FALSE(look->resetRequested);
  EXPECT_EQ(look->lookAtTime, -1);

  look->SetShotPos({1, 1, -20}, true);
  animator->Update(0.01f);
  // Nothing is requested here: the pass itself notices that the component is off while a target
  // remains.
  look->SetEnabled(false);
  animator->Update(0.01f);
  EXPECT_EQ(animator->lookAtWeight(), 0);
  EXPECT_TRUE(look->shotPos.ExactlyEquals(Vector3::zero()));
}

}  // namespace
