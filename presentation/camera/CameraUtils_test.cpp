/*
 * Checks the camera geometry against a real camera object, mostly by going there and back: an area
 * is projected and turned into a field of view again, and the rig is applied and the ball's screen
 * position read off. The replay test instead draws many times and watches the stored index.
 */
#include "presentation/camera/CameraUtils.h"

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;
using Rerora::Cameras::CameraUtils;

class CameraUtilsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Focal length and area depend on the pixel height, so the tests fix it; the 1920 in the focal
    // length check is this height.
    engine::Screen::SetResolution(1080, 1920, true);
    cam = CreateWith<engine::Camera>("Camera");
    cam->SetFieldOfView(52);
  }
  engine::Camera* cam = nullptr;
};

TEST_F(CameraUtilsTest, TheFieldOfViewForAnAreaUndoesTheProjectedArea) {
  const Vector3 ball{0.3f, 0.2f, 6};
  const float area = CameraUtils::ProjectSphere(ball, 0.126f, *cam);
  EXPECT_GT(area, 0);
  // GetFov does not read the camera's own field of view, so getting 52 back shows that the two
  // formulas agree.
  EXPECT_NEAR(CameraUtils::GetFov(ball, 0.126f, *cam, area), 52, 1e-3);
  // Twice as far, a quarter of the area (about: the sphere is small).
  const float far = CameraUtils::ProjectSphere(Vector3{0.3f, 0.2f, 12}, 0.126f, *cam);
  // Halving the tangent of 26 degrees makes up for the doubled distance, which gives a view of
  // about 27.4 degrees, hence the bound of 30 below.
  EXPECT_NEAR(area / far, 4, 0.05);
  // Keeping the far ball at the near ball's size takes a narrower view.
  EXPECT_LT(CameraUtils::GetFov(Vector3{0.3f, 0.2f, 12}, 0.126f, *cam, area), 30);
  EXPECT_NEAR(CameraUtils::GetFocalLength(*cam), 1920 / (2 * std::tan(26 * engine::Mathf::Deg2Rad)), 1e-2);
}

// The rig puts the ball s half-heights below the picture's centre at the
// logical field of view, whatever the tilt.
TEST_F(CameraUtilsTest, TheStrikerRigPutsTheBallAtItsScreenHeight) {
  for (float angle : {0.0f, 8.0f}) {
    SCOPED_TRACE(angle);
    Vector3 offset, target;
    CameraUtils::GetBallOffsetAndTarget(3.7f, 0.6f, angle, 52, offset, target);
    // Without a tilt the rotation changes nothing, so the raw components can be compared; h is
    // about 1.08 here.
    if (angle == 0) {
      const float h = std::tan(26 * engine::Mathf::Deg2Rad) * 3.7f * 0.6f;
      EXPECT_NEAR(offset.y, h, 1e-5);
      EXPECT_NEAR(offset.z, -3.7f, 1e-5);
      EXPECT_NEAR(target.z, 3.7f, 1e-5);
    }
    cam->transform()->SetPosition(offset);
    cam->transform()->LookAt(target);
    // The rig's offset is relative to the ball, so with the camera placed at it the ball is the
    // world origin.
    const Vector3 v = cam->WorldToViewportPoint(Vector3{});
    EXPECT_NEAR(v.x, 0.5f, 1e-4);
    // Viewport height runs from 0 to 1 with the centre at 0.5, so 0.6 half-heights below it is
    // 0.2.
    EXPECT_NEAR(v.y, 0.5f - 0.5f * 0.6f, 1e-3);
  }
}

TEST_F(CameraUtilsTest, ReplaysNeverRepeatTheirViewAndTheFirstIsNeverTheFirstOffset) {
  Vector3 source, target;
  CameraUtils::GetRandomReplayConfig(source, target);
  // Needs the stored index to be 0 when the test begins; the first step of 1 to 4 then cannot give
  // 0.
  EXPECT_NE(CameraUtils::lastReplayCameraConfig(), 0);
  EXPECT_EQ(target, (Vector3{0, 0.4f, 0.4f}));
  std::set<int32_t> seen;
  int32_t last = CameraUtils::lastReplayCameraConfig();
  for (int32_t i = 0; i < 200; ++i) {
    CameraUtils::GetRandomReplayConfig(source, target);
    const int32_t now = CameraUtils::lastReplayCameraConfig();
    ASSERT_NE(now, last);
    EXPECT_EQ(source, CameraUtils::replayTargetOffsets[static_cast<size_t>(now)]);
    seen.insert(now);
    last = now;
  }
  // With 200 draws, missing one of the five views by chance is very unlikely.
  EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
