/*
 * Steps the prize wheel at 60 frames a second and checks when it brakes, how far it then travels
 * and where it rests. The fixture builds a ten-sector wheel and keeps the game clock in `now`,
 * which moves on only in Frame(). The spin tests start the wheel, step it until it stops or a
 * frame limit runs out, and then read its state. The forward distance function is tested alone,
 * without a wheel.
 */
#include "rewards/wheel/UISpinAndWinWheel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "rewards/wheel/UIWheelItem.h"
#include "testing/EngineFixture.h"

namespace spin_wheel_test {

constexpr float kFrame = 1.0f / 60.0f;

class UISpinAndWinWheelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Wheel");
    wheel = go->AddComponent<UISpinAndWinWheel>();
    // The test drives the wheel's frames itself.
    wheel->SetEnabled(false);
    wheel->Initialize(10);
  }

  // Advances one frame; returns the forward step taken (the creep may step back).
  float Frame() {
    const float before = wheel->WheelRotation();
    now += kFrame;
    wheel->Advance(kFrame, now);
    float step = wheel->WheelRotation() - before;
    // Passing 360 shows as a large drop: from 355 to 5 the difference is -350, and adding 360
    // gives the true step of 10. At 700 degrees per second a frame covers under 12 degrees, so a
    // smaller drop is a real move backwards.
    if (step < -180.0f) step += 360.0f;
    return step;
  }

  UISpinAndWinWheel* wheel = nullptr;
  float now = 0;
};

TEST_F(UISpinAndWinWheelTest, BuildsTenSectorsAnAngleStepApart) {
  ASSERT_EQ(wheel->GetWheelItems().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    ASSERT_TRUE(wheel->GetWheelItems()[i]);
    EXPECT_EQ(wheel->GetWheelItems()[i]->gameObject()->name(), "item_" + std::to_string(i));
  }
}

TEST_F(UISpinAndWinWheelTest, AStopSetHalfASecondInBrakesAfterFourSecondsOverOneTurnPlusTheDistance) {
  wheel->StartWheel();
  const float start = now;
  bool stopSet = false;
  float braking = -1;
  float distanceAtBrake = 0;
  float travelled = 0;
  // The limit of 20 s of frames makes a wheel that does not stop fail the assertion below instead
  // of looping for ever.
  for (int32_t f = 0; f < 60 * 20 && wheel->IsRotating(); ++f) {
    if (now - start >= 0.5f && !stopSet) {
      wheel->StopOnItemType(3);
      stopSet = true;
    }
    const float angleBefore = wheel->WheelRotation();
    const bool wasBraking = wheel->IsBraking();
    const float step = Frame();
    if (!wasBraking && wheel->IsBraking()) {
      braking = now - start;
      // Measured from the angle before the frame, because the wheel has already moved when
      // IsBraking() first reads true.
      distanceAtBrake = UISpinAndWinWheel::GetTargetDistance(angleBefore, wheel->RotValueStop());
    }
    if (wheel->IsBraking() && step > 0) travelled += step;
  }
  const bool ended = !wheel->IsRotating();
  ASSERT_TRUE(ended);
  ASSERT_GT(braking, 4.0f);
  EXPECT_LT(braking, 4.0f + 1.0f) << "within the turn after 4 s the distance exceeds 200 degrees";
  EXPECT_GT(distanceAtBrake, UISpinAndWinWheel::kBrakeMinDistance);
  // One full turn plus the distance, give or take the half frame measured before the step.
  EXPECT_NEAR(travelled, 360.0f + distanceAtBrake, 14.0f);
  // Sector 3 lies three steps of 36 degrees back from a full turn, at 252 degrees.
  EXPECT_FLOAT_EQ(wheel->WheelRotation(), 360.0f - 3 * 36.0f);
  EXPECT_EQ(wheel->CurrentIdx(), 3);
}

TEST_F(UISpinAndWinWheelTest, StopSectorZeroCreepsBackToExactlyZeroWhereTheSectorReadsAsTotItems) {
  wheel->StartWheel();
  wheel->StopOnItemType(0);
  EXPECT_EQ(wheel->RotValueStop(), 0.0f);
  bool creptBack = false;
  for (int32_t f = 0; f < 60 * 30 && wheel->IsRotating(); ++f) {
    if (Frame() < 0) creptBack = true;
  }
  ASSERT_FALSE(wheel->IsRotating());
  EXPECT_TRUE(creptBack) << "the wheel rests a few degrees past the stop and creeps back";
  EXPECT_EQ(wheel->WheelRotation(), 0.0f);
  // Counting back from 360 in steps of 36, angle 0 gives 360 / 36 = 10.
  EXPECT_EQ(wheel->CurrentIdx(), 10);
}

TEST_F(UISpinAndWinWheelTest, WithoutAStopTheWheelKeepsTurningAtTopSpeedAndAStartContinuesFromWhereItStands) {
  wheel->StartWheel();
  for (int32_t f = 0; f < 60 * 6; ++f) Frame();
  EXPECT_TRUE(wheel->IsRotating());
  EXPECT_FLOAT_EQ(wheel->RotVel(), wheel->RotMaxVel());
  const float at = wheel->WheelRotation();
  wheel->StartWheel();
  EXPECT_EQ(wheel->WheelRotation(), at);
  EXPECT_EQ(wheel->RotVel(), 0.0f);
  wheel->Reset();
  EXPECT_EQ(wheel->WheelRotation(), 0.0f);
  EXPECT_FALSE(wheel->IsRotating());
}

TEST(UISpinAndWinWheelDistance, IsTheForwardDistanceToTheTarget) {
  // A target behind the angle is reached through 360: from 100 to 10 is 10 - 100 + 360 = 270.
  struct Case {
    float angle, target, distance;
  } cases[] = {{0, 0, 0}, {10, 100, 90}, {100, 10, 270}, {350, 0, 10}, {0, 252, 252}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UISpinAndWinWheel::GetTargetDistance(c.angle, c.target), c.distance) << c.angle << "->" << c.target;
}

}  // namespace spin_wheel_test
