/*
 * Tests the camera manager in two settings. Alone on a bare camera object, it is checked for its
 * choice of field of view set, the states it refuses before Init, and its cut scenes. In the
 * loaded match scene, it is checked for the striker's and the keeper's views, the turn after the
 * ball, and shakes. The match tests write the shot's position and direction into the shared match
 * data first and call SetState afterwards, because the views are worked out from that data.
 * Expected poses are mostly recomputed from geometry in the test.
 */
#include "presentation/CameraManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "match/control/Rerora.h"
#include "match/control/GameplayManager.h"
#include "match/ball/BallPhysics.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerShots.h"
#include "match/striker/ShootPosition.h"
#include "match/striker/ShotsUtils.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/CameraUtils.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using engine::Vector3;
using Rerora::Cameras::CameraManager;
using Rerora::Cameras::CamFovByAspectRatio;
using Rerora::Cameras::CamStates;
using R = Rerora::Rerora;

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

CamFovByAspectRatio Entry(float key, float near) {
  CamFovByAspectRatio e;
  e.startFromAspectRatio = key;
  e.shootingRaceFovSet = {key * 100, key * 100};
  e.freeKicksFovSet = {key * 90, key * 90};
  e.perfectTouchLengths = {near, near + 0.1f, near + 0.2f};
  return e;
}

// A camera with its manager alone, entries given before it wakes.
class CameraManagerTest : public EngineFixture {
 protected:
  // The camera, shake and animation components are added before the manager, and the object is
  // activated last, so the manager wakes with all of them and its entries in place.
  CameraManager* Make(std::vector<CamFovByAspectRatio> entries) {
    TimeManager::Instance();
    engine::GameObject* go = CreateObject("Camera");
    go->SetActive(false);
    go->AddComponent<engine::Camera>();
    go->AddComponent<CameraShake>();
    auto* anim = go->AddComponent<engine::Animation>();
    // Load returns a clip that can't be changed, while AddClip takes one that can, hence the cast.
    anim->AddClip(std::const_pointer_cast<engine::AnimationClip>(engine::AnimationClip::Load(CameraManager::kBagClip)));
    auto* m = go->AddComponent<CameraManager>();
    m->camFovByAspectRatios = std::move(entries);
    go->SetActive(true);
    return m;
  }
};

TEST_F(CameraManagerTest, TheFieldOfViewSetIsTheFirstWhoseKeyReachesTheAspectRatio) {
  // Given out of order on purpose, so that the sorting is tested too.
  CameraManager* m = Make({Entry(0.75f, 1.4f), Entry(0.5f, 1.2f), Entry(0.6f, 1.3f)});
  // Sorted when created.
  EXPECT_FLOAT_EQ(m->camFovByAspectRatios.front().startFromAspectRatio, 0.5f);
  // Pairs of aspect ratio and expected key. 0.55 lies between 0.5 and 0.6 and takes 0.6; 0.6
  // matches its own key; 0.9 is above all the keys and falls back to the largest, 0.75; 0.3 is
  // below them all and takes the smallest, 0.5.
  const std::pair<float, float> cases[] = {{0.55f, 0.6f}, {0.6f, 0.6f}, {0.9f, 0.75f}, {0.3f, 0.5f}};
  for (const auto& [ratio, key] : cases) {
    SCOPED_TRACE(ratio);
    ASSERT_TRUE(m->ChooseCamFovSet(ratio).has_value());
    EXPECT_FLOAT_EQ(m->ChooseCamFovSet(ratio)->startFromAspectRatio, key);
  }
  // Its own screen: a portrait phone of 9 by 16.
  engine::Screen::SetResolution(1080, 1920, true);
  // 1080 / 1920 is 0.5625, and the first key to reach it is 0.6. That entry was built with a first
  // touch length of 1.3, which gives the 1.3, 1.4 and 1.5 expected below.
  m->SelectCamFovSet();
  EXPECT_FLOAT_EQ(m->GetCurrentCamFovData().startFromAspectRatio, 0.6f);
  // The kick physics calibrates its swipes with that set.
  EXPECT_EQ(Rerora::Player::ShotsUtils::PerfectTouchLengths(), (std::array<float, 3>{1.3f, 1.4f, 1.5f}));
}

TEST_F(CameraManagerTest, WithoutEntriesTheBuiltInSetServes) {
  CameraManager* m = Make({});
  EXPECT_FALSE(m->ChooseCamFovSet(0.6f).has_value());
  // Although the choice finds nothing, there is still a current set, so callers needn't handle a
  // missing one.
  const CamFovByAspectRatio& set = m->GetCurrentCamFovData();
  EXPECT_FLOAT_EQ(set.shootingRaceFovSet.logicalFov, 52);
  EXPECT_FLOAT_EQ(set.shootingRaceFovSet.graphicalFov, 52);
  EXPECT_FLOAT_EQ(set.freeKicksFovSet.logicalFov, 51);
  EXPECT_FLOAT_EQ(set.freeKicksFovSet.graphicalFov, 51);
  EXPECT_EQ(Rerora::Player::ShotsUtils::PerfectTouchLengths(), (std::array<float, 3>{1.47f, 1.535f, 1.633f}));
  // The keeper view's values are fixed.
  EXPECT_FLOAT_EQ(m->gkCamConfig.camPosDir, -19.9f);
  EXPECT_FLOAT_EQ(m->gkCamConfig.camFovValue, 55);
  EXPECT_FLOAT_EQ(m->gkCamConfig.netAlpha, 0.25f);
}

TEST_F(CameraManagerTest, TurnStatesBeforeInitAreLoggedAndIgnored) {
  CameraManager* m = Make({});
  for (CamStates s : {CamStates::PrepareStriker, CamStates::StrikerBallFollow, CamStates::StrikerBallLuckyShotFollow,
                      CamStates::PrepareStrikerReplay, CamStates::StrikerBallReplayFollow,
                      CamStates::PrepareGoalkeeper, CamStates::GoalkeeperBallFollow}) {
    m->SetState(s);
    // The refused state isn't kept, so the next one in the list also starts from None.
    EXPECT_EQ(m->state(), CamStates::None);
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "before Init"), 7u);
  // The count must stay at seven, one for each refused state: a frame that still tried to run such
  // a state would log more.
  StepFrames(3);
  EXPECT_EQ(log().ErrorCount(), 7u);
}

TEST_F(CameraManagerTest, CutScenesPoseTheCameraAndTheEndOfMatchFallsBackToNone) {
  CameraManager* m = Make({});
  m->SetState(CamStates::FinishGameCutscene);
  // The state is already None when SetState returns, but the field of view of 40 set on the way
  // remains.
  EXPECT_EQ(m->state(), CamStates::None);
  EXPECT_FLOAT_EQ(m->cam->fieldOfView(), 40);

  m->SetState(CamStates::SpecialEventReward);
  EXPECT_EQ(m->cam->clearFlags(), engine::CameraClearFlags::Nothing);
  ExpectNear(m->transform()->position(), Vector3{0, 0.52f, -0.83f});
  // Angles are reported from 0 to 360, so 346 stands for -14 degrees.
  EXPECT_NEAR(m->transform()->eulerAngles().x, 346, 1e-3);
  m->SetState(CamStates::None);
  // Leaving the cut scene must bring the solid colour back, or the camera would go on drawing
  // without clearing the picture.
  EXPECT_EQ(m->cam->clearFlags(), engine::CameraClearFlags::SolidColor);
}

TEST_F(CameraManagerTest, TheBagCutSceneRunsItsClipAndResumesWhereItWasPaused) {
  CameraManager* m = Make({});
  m->SetState(CamStates::BagCutsceneZoomIn);
  engine::AnimationState* clip = m->GetAnim()->GetState(CameraManager::kBagClip);
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->enabled);
  EXPECT_FLOAT_EQ(clip->speed, 1);
  StepSeconds(0.5);
  m->PauseBagAnimation();
  const float at = m->animationPauseTime;
  // Half a second has been played; 0.4 leaves room for frame steps.
  EXPECT_GT(at, 0.4f);
  EXPECT_FALSE(m->GetAnim()->isPlaying());
  // This half second passes while paused and must not count, so the clip resumes at `at` and not
  // 0.5 s later.
  StepSeconds(0.5);
  m->ResumeBagAnimation();
  EXPECT_FLOAT_EQ(clip->time, at);
  EXPECT_TRUE(m->GetAnim()->isPlaying());
  // Zero again after resuming, so an old pause position isn't left behind.
  EXPECT_EQ(m->animationPauseTime, 0);
}

// ---------------------------------------------------------------- in the match scene

class CameraInMatchTest : public match_test::GameplayTest<Rerora::MatchServices> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Set before the scene loads, so the camera manager finds the 9 by 16 screen from the start.
    engine::Screen::SetResolution(1080, 1920, true);
    LoadMatchScene();
    cameras = data().cameraManager.get();
    ASSERT_NE(cameras, nullptr);
    cameras->SetEnabled(true);
  }
  engine::Camera& Cam() { return *cameras->cam; }
  // Null when no spot has this index; callers check for that before using it.
  Rerora::Stage::ShootPosition* Spot(int32_t index) {
    for (auto* spot : engine::FindObjectsOfType<Rerora::Stage::ShootPosition>(true))
      if (spot->index == index) return spot;
    return nullptr;
  }
  CameraManager* cameras = nullptr;
};

// The striker's view: c + q·offset, looking at c + q·target, c the ball's
// centre and q the shot's direction.
TEST_F(CameraInMatchTest, TheStrikerSetUpStandsBehindTheBallAlongTheShot) {
  struct Case {
    const char* name;
    Rerora::GameType type;
    bool striker, wind;
    float distance;
  };
  const Case cases[] = {
      {"duel", Rerora::GameType::PenaltyKicks, true, false, R::PK_cameraDistance},
      {"race with striker", Rerora::GameType::Targets, true, false, R::cameraDistanceWithStriker},
      {"race without striker", Rerora::GameType::Targets, false, false, R::cameraDistance},
      {"targets mini-game with wind", Rerora::GameType::MiniGame, true, true, R::cameraDistanceWithStriker},
  };
  auto& shots = *data().playerShots;
  // Off centre and aimed at a slant, so a camera placed along the world's axes instead of the
  // shot's direction would fail.
  shots.startPosition = Vector3{2, 0, 18};
  shots.direction = Vector3{-0.2f, 0, -1}.normalized();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data().gameType = c.type;
    data().miniGameType = Rerora::MiniGameType::TargetShoting;
    data().useStriker = c.striker;
    data().miniGameData.useWind = c.wind;
    cameras->SetState(CamStates::PrepareStriker);

    const auto& sets = cameras->GetCurrentCamFovData();
    // The duel takes the free kick set; races and the mini-game take the shooting race set.
    const auto& set = c.type == Rerora::GameType::PenaltyKicks ? sets.freeKicksFovSet : sets.shootingRaceFovSet;
    Vector3 offset, target;
    // Placement is worked out with the logical field of view, while the camera itself is given the
    // graphical one, checked further down. Offset and target are in the shot's own frame, where z
    // points along the shot.
    Rerora::Cameras::CameraUtils::GetBallOffsetAndTarget(c.distance, 0.6f, 8, set.logicalFov, offset, target);
    // Wind puts the camera 0.3 further back along the shot.
    if (c.wind) offset.z -= 0.3f;
    const engine::Quaternion q = engine::Quaternion::LookRotation(shots.direction);
    // The start position is on the ground, so the ball's centre is one radius above it.
    const Vector3 ball = shots.startPosition + Vector3{0, R::kBallRadius, 0};
    const Vector3 eye = ball + q * offset;
    ExpectNear(Cam().transform()->position(), eye);
    ExpectNear(cameras->prevPos, eye);
    ExpectNear(Cam().transform()->forward(), (ball + q * target - eye).normalized());
    EXPECT_FLOAT_EQ(Cam().fieldOfView(), set.graphicalFov);
    // The expected area is measured through the camera after it has been posed, since the
    // projection depends on that pose.
    EXPECT_NEAR(cameras->strikerCamConfig.ballScreenArea,
                Rerora::Cameras::CameraUtils::ProjectSphere(ball, R::kBallRadius, Cam()), 1e-2);
  }
}

TEST_F(CameraInMatchTest, FromTheCentreSpotTheKeeperViewStandsFurtherBackAndLooksCloserToTheKeeper) {
  struct View {
    float back, look;
  };
  // Puts the opponent's shot on the given spot, asks for the keeper's view and measures it: `back`
  // is the distance behind the displaced spot, `look` the distance from the keeper to the point
  // looked at.
  auto viewFrom = [&](int32_t index) {
    Rerora::Stage::ShootPosition* spot = Spot(index);
    EXPECT_NE(spot, nullptr);
    auto& shots = *data().otherPlayerShots;
    shots.shotStartPosition = spot;
    shots.startPosition = spot->transform()->position();
    cameras->SetState(CamStates::PrepareGoalkeeper);
    const Vector3 k = data().goalkeeper->GKCenter();
    // Read after SetState, because that is what chooses the displacement for the spot.
    const Vector3 from = shots.startPosition + cameras->gkCamConfig.displace;
    const Vector3 eye = Cam().transform()->position();
    View v;
    // 2 m up from a point on the line from the spot to the keeper...
    v.back = Vector3::Distance(eye - Vector3{0, 2, 0}, from);
    // ...looking at a point of that line: how far it is from the keeper.
    const Vector3 f = Cam().transform()->forward();
    const Vector3 g = (from - k).normalized();
    const Vector3 w = eye - k;
    const float b = Vector3::Dot(f, g), d = Vector3::Dot(f, w), e = Vector3::Dot(g, w);
    // Closest approach of two lines: the camera's ray along f and the line from the keeper along
    // g, both of unit length. The result is the distance along g. It needs lines that aren't
    // parallel, or 1 - b * b would be 0; the camera's 2 m of height over the line sees to that.
    v.look = (e - b * d) / (1 - b * b);
    const Vector3 onView = eye + f * Vector3::Dot(k + g * v.look - eye, f);
    // Two lines that miss each other also have a closest point, so this makes sure that the ray
    // really passes through it.
    EXPECT_LT(Vector3::Distance(onView, k + g * v.look), 1e-3f);
    EXPECT_FLOAT_EQ(Cam().fieldOfView(), 55);
    ExpectNear(cameras->startPos, eye);
    return v;
  };
  const View side = viewFrom(2);
  EXPECT_FLOAT_EQ(cameras->gkCamConfig.displace.x, 1.3f);
  const View centre = viewFrom(0);
  EXPECT_FLOAT_EQ(cameras->gkCamConfig.displace.x, 0.85f);
  // The side view uses the configured distance as it is, 19.9. The centre spot adds 0.55 to it,
  // which makes 20.45, and moves the point looked at 1.4 closer to the keeper.
  EXPECT_NEAR(side.back, 19.9f, 1e-3);
  EXPECT_NEAR(centre.back - side.back, 0.55f, 1e-3);
  EXPECT_NEAR(side.look - centre.look, 1.4f, 1e-2);
  // The net's back fades for the keeper's view.
  EXPECT_FLOAT_EQ(data().goalNet->GetComponent<engine::Renderer>()->sharedMaterial()->GetFloat("_AlphaBack"), 0.25f);
  // The other side mirrors the displacement, -1.3 for 1.3, and keeps the same distance.
  const View other = viewFrom(1);
  EXPECT_FLOAT_EQ(cameras->gkCamConfig.displace.x, -1.3f);
  EXPECT_NEAR(other.back, 19.9f, 1e-3);
}

// The keeper's camera, by the goal facing the striker, turns after the opponent's ball, unscaled,
// while it sees the ball on its way to the goal; once the ball has crossed the goal line or left
// the view, it stops turning until the next shot's view.
TEST_F(CameraInMatchTest, TheKeepersCameraTurnsAfterTheBallOnlyWhileItSeesItOnItsWayToTheGoal) {
  Rerora::Stage::ShootPosition* spot = Spot(2);
  ASSERT_NE(spot, nullptr);
  auto& shots = *data().otherPlayerShots;
  shots.shotStartPosition = spot;
  shots.startPosition = spot->transform()->position();
  Rerora::Ball::BallPhysics* ball = data().otherBallPhysics.get();
  ASSERT_NE(ball, nullptr);
  const Vector3 k = data().goalkeeper->GKCenter();
  const Vector3 start = shots.startPosition;
  Vector3 toGoal = k - start;
  // Flattened before it is normalized, so the offsets made from it run level and `side` is at
  // right angles to it along the ground.
  toGoal.y = 0;
  toGoal = toGoal.normalized();
  const Vector3 side = Vector3::Cross(Vector3::up(), toGoal).normalized();
  // A frame with the ball at `at`, in flight as far as the camera can tell.
  const auto frame = [&](Vector3 at) {
    ball->physicsEnabled = true;
    // Stamped anew in each frame, so the shot is always 0.1 s old with 9.9 s to go. Time can't end
    // the tracking, which leaves the ball's position as the only reason for it to stop.
    ball->startShotTime = Rerora::GameplayManager::Services().GameClockTime() - 0.1f;
    ball->endShotTime = ball->startShotTime + 10.0f;
    ball->transform()->SetPosition(at);
    Step();
    return Cam().transform()->forward();
  };
  struct Case {
    const char* name;
    Vector3 stop;  // where the ball stands once the camera must hold still
    bool faced;    // the camera has turned to face it, as tracking a ball close by would
  };
  // The first two stops end the tracking by position: 1 beyond the keeper towards the goal, and 14
  // to the side at half way. The third lies in the view the camera has turned to, but outside the
  // one it had before the shot.
  const Case cases[] = {
      {"past the goal line, in the side netting", k + toGoal * 1.0f + side * 3.0f + Vector3{0, 1, 0}, false},
      {"out of the view at the side", start + (k - start) * 0.5f + side * 14.0f, false},
      {"tracked out of the view it had before the shot", start + (k - start) * 0.85f + side * 6.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Preparing the view again also restarts the tracking that the case before brought to a stop.
    cameras->SetState(CamStates::PrepareGoalkeeper);
    cameras->SetState(CamStates::GoalkeeperBallFollow);
    const Vector3 rest = Cam().transform()->forward();
    // On its way, wide of the keeper: the camera turns after it.
    const Vector3 turned = frame(start + (k - start) * 0.6f + side * 0.8f);
    // At 60% of the way and 0.8 to the side, the ball is far enough off the line for a turn
    // clearly above half a degree.
    EXPECT_GT(Vector3::Angle(rest, turned), 0.5f) << "no turn while the ball flies in view";
    // The turn is about the world's up axis: the horizon stays level.
    EXPECT_NEAR(Cam().transform()->right().y, 0.0f, 1e-4f) << "the horizon rolls";
    if (c.faced) {
      engine::Transform* eye = Cam().transform();
      // Done by hand, so the ball is in the middle of the present view. The camera must hold still
      // all the same, which shows that the view from before the shot decides.
      eye->SetRotation(engine::Quaternion::LookRotation(c.stop - eye->position()));
    }
    const Vector3 held = frame(c.stop);
    // The ball slides up to 1.9 sideways over 20 frames; a camera that still followed it would
    // turn far more than the thousandth of a degree allowed.
    for (int i = 0; i < 20; ++i) frame(c.stop + side * (0.1f * static_cast<float>(i)));
    EXPECT_LT(Vector3::Angle(held, Cam().transform()->forward()), 1e-3f) << "still turning";
  }
  ball->physicsEnabled = false;
}

TEST_F(CameraInMatchTest, AShakeMovesTheCameraAroundItsRestAndLeavesItThere) {
  data().playerShots->startPosition = Vector3{0, 0, 18};
  cameras->SetState(CamStates::PrepareStriker);
  const Vector3 rest = Cam().transform()->position();
  cameras->shake->RandomShake(0.165f, 4, 0.35f);
  float furthest = 0;
  for (int32_t i = 0; i < 30; ++i) {
    Step();
    furthest = std::max(furthest, Vector3::Distance(Cam().transform()->position(), rest));
    // prevPos must stay at the rest position during the shake. If it took in the shaken position,
    // the offsets would add up and the camera would drift.
    ExpectNear(cameras->prevPos, rest, 1e-5f);
  }
  // Shows that the shake did move the camera; without it the checks of the rest position would
  // also pass with no shake at all.
  EXPECT_GT(furthest, 0.01f);
  StepSeconds(2);
  ExpectNear(Cam().transform()->position(), rest, 1e-4f);
  // Someone moving the camera outside None is put back at the rest position.
  Cam().transform()->SetPosition(rest + Vector3{0, 5, 0});
  Step();
  ExpectNear(Cam().transform()->position(), rest, 1e-4f);
}

}  // namespace
