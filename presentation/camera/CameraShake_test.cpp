#include "presentation/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "presentation/camera/CameraUtils.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

class CameraShakeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    shake = CreateWith<CameraShake>("Camera");
    shake->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    Step();
  }
  // One frame, the shake advanced by the game clock's step as the camera manager does.
  void Frame() {
    Step();
    shake->UpdateShake(TimeManager::deltaTime());
  }
  CameraShake* shake = nullptr;
};

// Which of two shakes wins: the second replaces the first only when at least
// as strong as the first's current (fading) target.
TEST_F(CameraShakeTest, AWeakerShakeDoesNotReplaceAStrongerRunningOne) {
  struct Case {
    const char* name;
    float first, second;
    int32_t framesBetween;
    bool replaced;
  };
  const Case cases[] = {
      {"weaker, just after", 0.165f, 0.14f, 1, false},
      {"equal, just after", 0.165f, 0.165f, 1, true},
      {"weaker, once the first has faded below it", 0.165f, 0.14f, 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shake->ResetShake();
    shake->noiseTarget = Vector3{};
    shake->RandomShake(c.first, 4, 0.35f);
    for (int32_t i = 0; i < c.framesBetween; ++i) Frame();
    const float before = TimeManager::time();
    shake->RandomShake(c.second, 4, 0.35f);
    EXPECT_EQ(shake->noiseStartTime == before, c.replaced);
    if (c.replaced) {
      EXPECT_NEAR(shake->noiseTarget.magnitude(), c.second, 1e-5);
    }
  }
}

TEST_F(CameraShakeTest, AResetStopsTheCameraButItsTargetStillCountsAgainstTheNextShake) {
  shake->RandomShake(0.165f, 4, 0.35f);
  Frame();
  Frame();
  EXPECT_GT(shake->GetNoiseOffset().magnitude(), 0);
  shake->ResetShake();
  EXPECT_EQ(shake->GetNoiseOffset().magnitude(), 0);
  // With no spring left the offset stays at rest.
  Frame();
  EXPECT_EQ(shake->GetNoiseOffset().magnitude(), 0);
  const float kept = shake->noiseTarget.magnitude();
  ASSERT_GT(kept, 0.05f);
  shake->RandomShake(kept * 0.5f, 4, 0.35f);
  EXPECT_EQ(shake->noiseOmega, 0);
}

TEST_F(CameraShakeTest, AShakeAlongTheViewAxisPullsAlongItForOneStepOnly) {
  // The camera looks along world +x.
  shake->Shake(Vector3{1, 0, 0}, 0.2f, 4, 0.35f);
  EXPECT_NEAR(shake->noiseTarget.z, 0.2f, 1e-5);
  EXPECT_NEAR(shake->noiseTarget.x, 0, 1e-5);
  Frame();
  EXPECT_GT(shake->noiseOffset.z, 0);
  EXPECT_EQ(shake->noiseTarget.z, 0);
  // Back towards the centre from then on.
  const float peak = shake->noiseOffset.z;
  for (int32_t i = 0; i < 30; ++i) Frame();
  EXPECT_LT(std::fabs(shake->noiseOffset.z), peak);
}

TEST_F(CameraShakeTest, ARandomShakeTurnsItsDirectionEveryFourHundredthsOfASecond) {
  shake->RandomShake(0.004f, 5, 0.4f);
  EXPECT_FLOAT_EQ(shake->noiseDirTimer, 0.04f);
  // Stays in the picture plane at the start.
  EXPECT_EQ(shake->noiseTarget.z, 0);
  const Vector3 start = shake->noiseTarget.normalized();
  shake->UpdateShake(0.03f);
  EXPECT_GT(Vector3::Dot(shake->noiseTarget.normalized(), start), 0.9999f);
  shake->UpdateShake(0.011f);
  EXPECT_NEAR(shake->noiseAccumulator, 0.001f, 1e-5);
}

TEST_F(CameraShakeTest, RandomShakeIsStifferAtHigherFrameRatesAndUsesANominalStepWhilePaused) {
  float zeta = 0, omega = 0;
  Rerora::Cameras::CameraUtils::NoiseSpringParams(0.99f, 0.35f, 4 / 0.35f, zeta, omega);
  // At 60 frames a second both are multiplied by 1.5.
  shake->RandomShake(0.165f, 4, 0.35f);
  EXPECT_NEAR(shake->noiseOmega, omega * 1.5f, omega * 1e-4f);
  EXPECT_NEAR(shake->noiseZeta, zeta * 1.5f, zeta * 1e-4f);

  // Paused: no step to divide by; the nominal frame stands in and nothing is NaN.
  shake->ResetShake();
  shake->noiseTarget = Vector3{};
  TimeManager::Instance()->MasterSource()->Pause();
  Step();
  ASSERT_EQ(TimeManager::deltaTime(), 0);
  shake->RandomShake(0.165f, 4, 0.35f);
  EXPECT_TRUE(std::isfinite(shake->noiseOmega));
  EXPECT_NEAR(shake->noiseOmega, omega * 1.5f, omega * 1e-4f);
  shake->UpdateShake(0);
  EXPECT_TRUE(std::isfinite(shake->noiseOffset.x) && std::isfinite(shake->noiseOffset.y));
}

TEST_F(CameraShakeTest, AShakeOfNoDurationStartsNothing) {
  for (float duration : {0.0f, -1.0f}) {
    shake->RandomShake(0.165f, 4, duration);
    shake->Shake(Vector3{0, 1, 0}, 0.165f, 4, duration);
    EXPECT_EQ(shake->noiseOmega, 0);
    EXPECT_EQ(shake->noiseTarget.magnitude(), 0);
  }
}

// The spring loses 99 % of a released amplitude within the decay time.
TEST_F(CameraShakeTest, TheSpringLosesTheAskedFractionWithinTheDecayTime) {
  float zeta = 0, omega = 0;
  Rerora::Cameras::CameraUtils::NoiseSpringParams(0.99f, 0.5f, 3, zeta, omega);
  EXPECT_FLOAT_EQ(omega, 2 * engine::Mathf::PI * 3);
  // The amplitude (offset and velocity together) of a released spring.
  float x = 1, v = 0;
  auto amplitude = [&] { return std::sqrt(x * x + (v / omega) * (v / omega)); };
  const float h = 1.0f / 600;
  for (int32_t i = 0; i < 150; ++i) Rerora::Cameras::CameraUtils::NoiseSpring(x, v, 0, zeta, omega, h);
  EXPECT_GT(amplitude(), 0.05f);
  for (int32_t i = 0; i < 150; ++i) Rerora::Cameras::CameraUtils::NoiseSpring(x, v, 0, zeta, omega, h);
  EXPECT_NEAR(amplitude(), 0.01f, 0.002f);
}

}  // namespace
