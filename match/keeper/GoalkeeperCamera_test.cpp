/*
 * Checks the keeper camera's placement, view cycling, end move and turning on a camera built by
 * the fixture, then looks at the one the match scene carries. The fixture fixes the shot's start
 * and the view's numbers, so the expected positions can be computed independently in Expected.
 */
#include "match/keeper/GoalkeeperCamera.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/GhostLineRenderer.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::Cameras::GoalkeeperCamera;
using engine::Vector3;

class KeeperCameraTest : public match_test::GameplayTest<match_test::ManualClock> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    LoadMatchScene();
    auto* go = CreateObject("KeeperCam");
    // Added before GoalkeeperCamera, whose Awake looks for a Camera on the same object.
    go->AddComponent<engine::Camera>();
    camera = go->AddComponent<GoalkeeperCamera>();
    GoalkeeperCamera::CamConfig view;
    view.camPosDir = 3;
    view.camPosUp = 2;
    view.camLookDir = 4;
    view.camFovValue = 55;
    view.sidePosDisplace = 1.3f;
    view.centerPosDisplace = 0.85f;
    view.endAnimSpeed = 2;
    view.endAnimDisplace = 1.5f;
    // Two views that differ only in field of view, enough to tell which one is applied.
    camera->camConfigs = {view, view};
    camera->camConfigs[1].camFovValue = 40;
    spot = CreateObject("Spot")->AddComponent<Rerora::Stage::ShootPosition>();
    data().otherPlayerShots->shotStartPosition = spot;
    data().otherPlayerShots->startPosition = Vector3{0, 0, 20};
    keeper = data().goalkeeper->GKCenter();
  }
  // Repeats the placement formula for the fixture's start of (0, 0, 20); a different startPosition
  // would need a change here too.
  Vector3 Expected(float xDisplace, float back, float up) const {
    const Vector3 reference = Vector3{xDisplace, 0, 20};
    const Vector3 dir = (keeper - reference).normalized();
    return reference - dir * back + Vector3{0, up, 0};
  }
  GoalkeeperCamera* camera = nullptr;
  Rerora::Stage::ShootPosition* spot = nullptr;
  Vector3 keeper;
};

TEST_F(KeeperCameraTest, PlacementDependsOnTheShootingSpot) {
  struct Case {
    int32_t index;
    // The central case stands at 3 - 0.55 = 2.45 behind the reference, the side cases at the full
    // 3.
    float displace, back;
  } cases[] = {{0, 0.85f, 3 - 0.55f}, {2, 1.3f, 3}, {1, -1.3f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    spot->index = c.index;
    ASSERT_TRUE(camera->PrepareNewShot(data()));
    EXPECT_EQ(camera->displace, (Vector3{c.displace, 0, 0}));
    const Vector3 at = camera->transform()->position();
    const Vector3 want = Expected(c.displace, c.back, 2);
    EXPECT_NEAR((at - want).magnitude(), 0, 1e-4);
    EXPECT_EQ(camera->startPos, at);
    EXPECT_FLOAT_EQ(camera->cam->fieldOfView(), 55);
  }
}

TEST_F(KeeperCameraTest, ViewsCycleAndNoViewsChangeNothing) {
  // No shot has been prepared, so lastData is null and only the index moves: (0 + 1) % 2 is 1,
  // then (1 + 1) % 2 is 0.
  camera->ChangeCamConfig();
  EXPECT_EQ(camera->camConfigIndex, 1);
  camera->ChangeCamConfig();
  EXPECT_EQ(camera->camConfigIndex, 0) << "past the last view comes the first";
  camera->camConfigs.clear();
  camera->ChangeCamConfig();
  EXPECT_EQ(camera->camConfigIndex, 0);
  EXPECT_FALSE(camera->PrepareNewShot(data()));
}

TEST_F(KeeperCameraTest, TheEndMovePullsBackAndStopsAtOnceOnAKeeperTouch) {
  spot->index = 2;
  ASSERT_TRUE(camera->PrepareNewShot(data()));
  // Set by hand in place of FollowBall, because PrepareNewShot has just cleared it.
  camera->shouldAnimatePos = true;
  data().otherBallPhysics->gkCollided = true;
  camera->StartEndMove(data());
  // The touch is tested before the first step, so the routine ends inside StartEndMove without
  // moving the camera.
  EXPECT_FALSE(camera->running);
  EXPECT_EQ(camera->transform()->position(), camera->startPos);

  data().otherBallPhysics->gkCollided = false;
  // The end move that just finished cleared the flag, so it has to be set again.
  camera->shouldAnimatePos = true;
  camera->StartEndMove(data());
  // At speed 2 roughly 0.2 of the 1.5 units are left after a second, so the move must still be
  // running. endAnimRotSpeed is 0 in this view, so the path stays straight and the final distance
  // equals endAnimDisplace.
  StepSeconds(1);
  EXPECT_TRUE(camera->running);
  StepSeconds(9);  // eases out to within the engine's tolerance
  EXPECT_FALSE(camera->running);
  EXPECT_NEAR((camera->transform()->position() - camera->startPos).magnitude(), 1.5f, 0.01f);

  camera->shouldAnimatePos = false;
  const Vector3 before = camera->transform()->position();
  camera->StartEndMove(data());
  EXPECT_EQ(camera->transform()->position(), before) << "no end move without a followed ball";
}

TEST_F(KeeperCameraTest, ACameraOnTheShootingSpotDoesNotTurn) {
  camera->transform()->SetPosition(Vector3{0, 0, 20});
  const engine::Quaternion before = camera->transform()->rotation();
  // With a zero step the turn would be zero at any distance, so the clock gets a real one.
  services->dt = 0.1f;
  data().otherBallPhysics->gameObject()->SetActive(true);
  camera->FollowBall(data(), true);
  EXPECT_EQ(camera->transform()->rotation(), before);
}

}  // namespace

namespace {

TEST_F(KeeperCameraTest, TheMatchSceneCarriesTheKeeperViewsAndTheGhostLine) {
  auto* scene = engine::Object::FindObjectOfType<GoalkeeperCamera>(true);
  ASSERT_NE(scene, nullptr);
  // The fixture's own camera has the same type, so the search could have returned it instead.
  ASSERT_NE(scene, camera);
  EXPECT_EQ(scene->camConfigs.size(), 3u);
  // PrepareNewShot subtracts dir * back, so a negative camPosDir moves the camera from the
  // reference toward the keeper.
  EXPECT_FLOAT_EQ(scene->camConfigs[0].camPosDir, -19.9f);
  ASSERT_TRUE(data().playerInputs->ghostLine);
  EXPECT_FALSE(data().playerInputs->ghostLine->enabled()) << "hidden and empty from the start";
}

}  // namespace
