// The keeper in a keeper turn of the match scene: where it stands, when the
// ball will reach it, the automatic dive and the no-dive report, the save and
// its one deflection, received dives and the idle it shows.

#include "match/keeper/GoalkeeperBehaviour.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/TrailRenderer.h"
#include "match/keeper/GoalkeeperInputs.h"
#include "match/striker/PlayerInputs.h"
#include "match/control/RefereeGoalkeeperData.h"
#include "match/keeper/LookAtTarget.h"
#include "testing/match/KeeperTurnFixture.h"

namespace keeper_test {

// Counts the keeper's touches of the ball.
class KeeperContacts : public engine::MonoBehaviour {
 public:
  int32_t keeperHits = 0;
  // Hits on other colliders are ignored, so a ball that also touches something else does not
  // disturb the count.
  void OnHit(Rerora::Ball::BallPhysics::Hit* hit) {
    if (hit != nullptr && hit->colliderType == Rerora::Ball::BallPhysics::ColliderType::Goalkeeper) ++keeperHits;
  }
  // Chained to the base class's table, so the messages handled there keep working; the static
  // table is built on the first call.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnHit", &KeeperContacts::OnHit)});
    return table;
  }
};

}  // namespace keeper_test

ENGINE_REGISTER_TYPE(keeper_test::KeeperContacts, engine::Component);

namespace {

using engine::Vector2;
using engine::Vector3;
using Rerora::RefereeGoalkeeperData;
using Rerora::State;

// The time a no-dive report carries in place of a real moment.
constexpr float kLargestFloat = std::numeric_limits<float>::max();

class KeeperTest : public match_test::KeeperTurnTest {
 protected:
  // Until the opponent's shot is over on this device.
  void FlyOut() {
    // The cap of 300 steps ends the loop even if the shot's physics never stops, so a broken
    // flight fails the checks instead of hanging the run.
    for (int32_t i = 0; i < 300 && ball().physicsEnabled; ++i) Step();
  }
  engine::Animator& Animator() { return *keeper().GKGraphics->GetComponent<engine::Animator>(); }
};

TEST_F(KeeperTest, TheKeeperStandsOnTheShotsLineFacingTheStriker) {
  StartKeeperTurn();
  auto& k = keeper();
  const auto& shots = *data().otherPlayerShots;
  const Vector3 p = k.GKPlaneCenter->position();
  // On the aim line from the striker's spot, facing back along it.
  const Vector3 toKeeper = p - shots.startPosition;
  // The cross product of two unit vectors is near zero when they are parallel, whichever way they
  // point. The facing is settled by the dot product on the plane's normal below.
  EXPECT_NEAR(Vector3::Cross(toKeeper.normalized(), shots.direction).magnitude(), 0, 1e-4);
  EXPECT_NEAR(Vector3::Dot(k.GKPlane.normal, -shots.direction), 1, 1e-5);
  EXPECT_NEAR(k.GKPlane.GetDistanceToPoint(p), 0, 1e-4);
  EXPECT_TRUE(k.GKGraphics->transform()->position().ExactlyEquals(p));
  EXPECT_NEAR(Vector3::Dot(k.GKGraphics->transform()->forward(), k.GKPlane.normal), 1, 1e-5);
  EXPECT_TRUE(k.GKGraphics->activeSelf());
}

TEST_F(KeeperTest, AStraightShotArrivesWhereAndWhenItCrossesTheKeeperPlane) {
  StartKeeperTurn();
  // Taken before the message goes in, because the arrival is checked as launch time plus start
  // delay plus flight time to the plane.
  const float launched = engine::Time::time();
  shot = match_test::ShotFromOpponentSpot(data(), {0.2f, 1.0f, 0}, 0.9f, 0.5f);
  gm->OnOpponentShot(match_test::ShotTakenMessage(shot, gm->GetMatchTime(), 0, 1, 0));
  auto& k = keeper();
  ASSERT_TRUE(k.strikerHasShot);
  EXPECT_TRUE(k.willBeGoal);
  const float delay = ball().startShotTime - launched;
  EXPECT_GT(delay, 0);
  // Where the ball is 0.4 m in front of the plane, the ball's own prediction says it is there then.
  EXPECT_NEAR(k.GKPlane.GetDistanceToPoint(k.perfectPlungeTarget), 0.4f, 2e-3);
  // For a shot like this the meeting point needs no shift behind the plane, which is also why
  // extraTime is zero below.
  EXPECT_TRUE(k.perfectPlungeTarget.ExactlyEquals(k.perfectPlungeTargetInPlane));
  EXPECT_GT(k.gkPlaneBallIntersectTime, 0);
  EXPECT_LT(k.gkPlaneBallIntersectTime, shot.flyingTime);
  EXPECT_NEAR(k.ballETA, launched + delay + k.gkPlaneBallIntersectTime, 0.05f);
  EXPECT_EQ(k.extraTime, 0);
  // The negative sign puts the keeper behind the shadow plane, which therefore lies 0.4 m towards
  // the striker, the same distance at which the ball is met.
  EXPECT_NEAR(k.GKPlaneShadow.GetDistanceToPoint(k.GKCenter()), -0.4f, 1e-4);
}

TEST_F(KeeperTest, WithoutASwipeACentralShotIsSavedByTheKeeperItselfAndReported) {
  StartKeeperTurn();
  // Added before the shot, so that it is on the ball for the whole flight.
  auto* contacts = ball().gameObject()->AddComponent<keeper_test::KeeperContacts>();
  Shoot({0.2f, 1.0f, 0});
  FlyOut();
  EXPECT_TRUE(ball().gkCollided);
  EXPECT_FALSE(ball().isGoal);
  EXPECT_EQ(contacts->keeperHits, 1);
  ASSERT_EQ(services->dives.size(), 1u);
  const auto& dive = services->dives[0];
  EXPECT_TRUE(dive.ballSaved);
  EXPECT_GE(dive.animationId, 0);
  EXPECT_FALSE(dive.withSwipe);
  EXPECT_TRUE(dive.target.ExactlyEquals(keeper().perfectPlungeTarget));
  // The automatic dive carries no swipe, and the referee knows it.
  const auto& m = dive.message;
  // A zero start and length are how the message shows that no swipe was made.
  EXPECT_EQ(m.start_pos().x(), 0);
  EXPECT_EQ(m.length(), 0);
  // A judged swipe writes this flag as false, so true here proves that the record came from the
  // automatic dive.
  EXPECT_TRUE(RefereeGoalkeeperData::LastRefereeGKData.autoOrnullPlunge);
  // The flag belongs to the no-dive report, which the next-but-one test sees set; a dive the
  // keeper makes by itself leaves it false.
  EXPECT_FALSE(keeper().hasSendedPlunge);
}

TEST_F(KeeperTest, AnAutomaticDiveOnALongFrameIsTheShotsOnlyReport) {
  StartKeeperTurn();
  Shoot({0.2f, 1.0f, 0});
  auto& k = keeper();
  ASSERT_TRUE(k.strikerHasShot);
  // Short frames until just before the keeper would dive by itself, then one
  // slow frame that also passes the time of the no-dive report.
  while (engine::Time::time() + 2 * kFrame < k.ballETA - 0.23f) Step();
  ASSERT_EQ(gm->GetPlayerState(), State::GoalkeeperPrepare);
  ASSERT_TRUE(services->dives.empty());
  // At most 0.23 s plus two frames remained, so after this step at most 0.08 s plus two frames do.
  // Both the dive and the no-dive report fall due in this one frame.
  Step(0.15);
  // Makes sure the frame really passed the report's time; otherwise a single report would prove
  // nothing.
  ASSERT_GT(ball().shotTime(), k.gkPlaneBallIntersectTime - 0.16f);
  EXPECT_EQ(gm->GetPlayerState(), State::GoalkeeperPlunge);
  FlyOut();
  // Exactly one entry, and it is the save: the dive has to suppress the no-dive report due in the
  // same frame.
  ASSERT_EQ(services->dives.size(), 1u);
  EXPECT_TRUE(services->dives[0].ballSaved);
  EXPECT_GE(services->dives[0].animationId, 0);
}

TEST_F(KeeperTest, ATopCornerShotWithoutASwipeSendsOneNoDiveReport) {
  StartKeeperTurn();
  Shoot({3.3f, 2.2f, 0});
  ASSERT_TRUE(keeper().willBeGoal);
  FlyOut();
  // Runs on after the flight, so that a second report sent late would be counted too.
  StepFrames(30);
  ASSERT_EQ(services->dives.size(), 1u);
  const auto& dive = services->dives[0];
  EXPECT_FALSE(dive.ballSaved);
  EXPECT_EQ(dive.animationId, -1);
  EXPECT_EQ(dive.time, kLargestFloat);
  EXPECT_TRUE(dive.target.ExactlyEquals(Vector3{}));
  // Widening a float to double is exact, so the sentinel can be compared without a tolerance.
  EXPECT_EQ(dive.message.timestamp(), static_cast<double>(kLargestFloat));
  EXPECT_EQ(dive.message.hitbox_id(), 0);
  EXPECT_TRUE(keeper().hasSendedPlunge);
  EXPECT_EQ(keeper().plungeAnimationId, -1);
  EXPECT_FALSE(ball().gkCollided);
}

// The two passes separate the reasons for silence: practice with a connection, then a normal match
// without one. The save itself must still happen in both.
TEST_F(KeeperTest, OfflineOrInPracticeTheKeeperDivesAndSendsNothing) {
  for (const bool practice : {true, false}) {
    SCOPED_TRACE(practice);
    services->connection = practice;
    StartKeeperTurn();
    data().isPractice = practice;
    Shoot({0.2f, 1.0f, 0});
    FlyOut();
    EXPECT_TRUE(ball().gkCollided);
    EXPECT_TRUE(services->dives.empty());
    gm->QuitGame(true);
  }
}

TEST_F(KeeperTest, ASaveDeflectsTheBallOnceAndTheReportCarriesTheSwipe) {
  StartKeeperTurn();
  auto* contacts = ball().gameObject()->AddComponent<keeper_test::KeeperContacts>();
  Shoot({1.2f, 1.0f, 0});
  // Leaves the list empty, so that the first entry below must come from the swipe.
  services->dives.clear();
  // A lead of 0.4 s lies inside the window for a ball beside the keeper, which runs from 0.233 to
  // 0.58 s without gloves or shot bonuses.
  SwipeKeeper({200, 0}, 0.4f);
  ASSERT_EQ(services->dives.size(), 1u);
  const auto& dive = services->dives[0];
  EXPECT_TRUE(dive.ballSaved);
  ASSERT_TRUE(dive.withSwipe);
  // A save is timed on the match clock.
  EXPECT_NEAR(dive.time, gm->GetMatchTime(), 1e-4);
  EXPECT_GE(dive.animationId, 0);
  const auto& m = dive.message;
  const auto& touch = data().goalkeeperInputs->lastTouch;
  EXPECT_EQ(m.player_id(), "keeper");
  // The message must carry the touch as it was made on the screen, not its projection on the
  // keeper plane.
  EXPECT_EQ(m.start_pos().x(), static_cast<double>(touch.startPostion.x));
  EXPECT_EQ(m.end_pos().y(), static_cast<double>(touch.endPosition.y));
  EXPECT_EQ(m.duration(), static_cast<double>(touch.duration));
  EXPECT_EQ(m.length(), static_cast<double>(touch.length));
  EXPECT_EQ(m.animation_id(), keeper().plungeAnimationId);
  EXPECT_EQ(m.hitbox_id(), keeper().plungeHitboxId);
  EXPECT_EQ(m.mirrored(), keeper().plungeMirrored);
  EXPECT_EQ(m.speed(), static_cast<double>(keeper().plungeSpeed));
  EXPECT_EQ(m.delta_movement().x(), static_cast<double>(keeper().plungeDeltaMovement.x));
  EXPECT_EQ(m.ball_eta(), static_cast<double>(keeper().ballETA));
  EXPECT_EQ(m.local_perfect_plunge_target().x(),
            static_cast<double>(RefereeGoalkeeperData::LastRefereeGKData.perfectLocalPlungeTarget.x));
  EXPECT_EQ(m.last_shot_final_target().x(), static_cast<double>(1.2f));
  EXPECT_TRUE(keeper().plungeTarget.ExactlyEquals(keeper().perfectPlungeTarget));

  FlyOut();
  EXPECT_TRUE(ball().gkCollided);
  EXPECT_FALSE(keeper().willBlock);
  EXPECT_EQ(contacts->keeperHits, 1);
  // Put back in front of the keeper, the ball is not deflected a second time.
  ball().gkCollided = false;
  ball().SetPosition(keeper().GKCenter() + keeper().GKPlane.normal * 0.2f + Vector3{0, 1, 0});
  keeper().CheckPlunge(ball());
  EXPECT_EQ(contacts->keeperHits, 1);
}

TEST_F(KeeperTest, ASaveWithNoAnimationSavesOnNeitherDeviceAndDrawsNothing) {
  StartKeeperTurn();
  // With the list empty no dive can be chosen, although the swipe itself would save.
  keeper().animations.clear();
  Shoot({0.2f, 1.0f, 0});
  // The swipe goes away from a ball 0.2 m to the right, which still counts because the ball is in
  // the central box.
  SwipeKeeper({-200, 0}, 0.4f);
  ASSERT_EQ(services->dives.size(), 1u);
  EXPECT_FALSE(services->dives[0].ballSaved);
  EXPECT_EQ(services->dives[0].animationId, -1);
  // Not saved: the time is seconds into the shot, not the match clock.
  EXPECT_NEAR(services->dives[0].time, engine::Time::time() - ball().startShotTime, 1e-4);
  EXPECT_FALSE(keeper().willBlock);
  FlyOut();
  EXPECT_FALSE(ball().gkCollided);
  // The keeper's generator is where it started.
  Rerora::MatchRandom fresh(kSeed);
  // A generator with the same seed gives the same next number only if the keeper has drawn
  // nothing; one draw would shift the sequence.
  EXPECT_EQ(keeper().rng.Next(), fresh.Next());
}

TEST_F(KeeperTest, AReceivedDiveWithoutAnimationPlaysNothingButSetsTheGlide) {
  StartKeeperTurn();
  auto& k = keeper();
  const int32_t before = Animator().GetCurrentAnimatorStateInfo(0).fullPathHash;
  // Set to the opposite of what the call passes, so the change must come from PlungeMP.
  data().ballPhysics->canUseLerp = false;
  k.PlungeMP(data(), -1, 0, {0.3f, 0.1f}, 1.2f, true, true, {1, 1, 0});
  EXPECT_TRUE(data().ballPhysics->canUseLerp);
  EXPECT_FALSE(k.willBlock);
  EXPECT_EQ(Animator().GetCurrentAnimatorStateInfo(0).fullPathHash, before);
  // The first flag picks the mirrored clip and the second sets canUseLerp. Here they differ, so
  // swapping them would fail the checks below.
  k.PlungeMP(data(), 2, 0, {0.3f, 0.1f}, 1.2f, true, false, {1, 1, 0});
  EXPECT_FALSE(data().ballPhysics->canUseLerp);
  EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName(k.animations[2].clipName + "_mirrored"));
}

TEST_F(KeeperTest, ABallThatNeverReachesTheKeeperGetsNoArrival) {
  StartKeeperTurn();
  auto& k = keeper();
  auto& b = ball();
  const Vector3 n = k.GKPlane.normal;
  Rerora::Player::PlayerShots::ShotData s = match_test::ShotFromOpponentSpot(data(), {0, 1, 0}, 0.9f, 0.5f);
  // Away from the keeper, straight or pulled further away.
  for (const Vector3 accel : {Vector3{}, n * 3.0f}) {
    b.SetPosition(s.start);
    // The plane's normal points to the striker, so this velocity carries the ball away from the
    // keeper.
    b.velocity = n * 5.0f;
    b.constAccel = accel;
    // Called directly with a hand-set ball, because the velocity must not come from the shot's own
    // data.
    k.OnShot(data(), s, b, 0.1f);
    EXPECT_FALSE(k.strikerHasShot);
    // With no crossing ahead, a careless solution of the flight could leave infinity or NaN in the
    // fields that later timing reads.
    EXPECT_TRUE(std::isfinite(k.ballETA));
    EXPECT_TRUE(std::isfinite(k.gkPlaneBallIntersectTime));
    EXPECT_TRUE(std::isfinite(k.perfectPlungeTarget.x));
    EXPECT_FALSE(k.CheckAutoPlunge(*gm, data()));
  }
}

TEST_F(KeeperTest, ADippingShotIsMetAtMostAReachBehindWhereItCrossesThePlane) {
  // shot's final x -> reach: the same side as the striker 0.2 m, across the goal more.
  const std::pair<float, float> cases[] = {{-0.3f, 0.2f}, {0.3f, 0.2f + 0.3f / 3.66f * 2.2f}};
  for (auto [x, reach] : cases) {
    SCOPED_TRACE(x);
    StartKeeperTurn();
    shot = match_test::ShotFromOpponentSpot(data(), {x, 2.1f, 0}, 0.9f, 0.5f);
    // Tilts the shot so that it is still above the bar 0.4 m in front of the plane but drops into
    // the goal behind it.
    shot.exitAngle = -30;
    gm->OnOpponentShot(match_test::ShotTakenMessage(shot, gm->GetMatchTime(), 0, 1, 0));
    const auto& k = keeper();
    // Guards the premise: below the bar height of 2.44 m the case would be an ordinary shot and
    // the reach would not be tested.
    ASSERT_GT(k.perfectPlungeTarget.y, 2.44f);
    ASSERT_TRUE(k.willBeGoal);
    // The expected reach is 0.2 m for x = -0.3 and about 0.38 m for x = 0.3, as 0.3 / 3.66 * 2.2
    // adds 0.18.
    EXPECT_NEAR((k.perfectPlungeTargetInPlane - k.perfectPlungeTarget).magnitude(), reach, 1e-4);
    // This is the time that the swipe's judgement takes off the lead.
    EXPECT_GT(k.extraTime, 0);
    // The ball is pulled to the meeting point as the keeper gets there.
    EXPECT_TRUE(ball().lerpToPos);
    EXPECT_EQ(ball().lerpEndTime, k.ballETA);
    EXPECT_LE(ball().lerpToTarget.y, 2.666f);
    EXPECT_NEAR(ball().lerpToTarget.x, k.perfectPlungeTargetInPlane.x, 1e-6);
    gm->QuitGame(true);
  }
}

TEST_F(KeeperTest, EachPreparedShotDrawsItsIdleOnceAndAReplayShowsItAgain) {
  StartKeeperTurn();
  auto& k = keeper();
  // What each drawn idle plays first.
  const char* idles[] = {"Idle_Start", "Idle_Start_02", "Idle_Start_03", "Idle_Start_04", "Idle",
                         "Idle",       "Idle",          "Idle",          "Idle",          "Idle"};
  for (int32_t id = 0; id < 10; ++id) {
    // Set by hand, since a replay shows the stored idle instead of drawing a new one.
    k.randomIdleId = id;
    k.PrepareNewShot(data(), true);
    EXPECT_EQ(k.randomIdleId, id);
    EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName(idles[id])) << id;
  }
  // A copy taken before the call predicts the draw without touching the match's own generator.
  Rerora::MatchRandom expected = data().universalRandom;
  k.PrepareNewShot(data(), false);
  EXPECT_EQ(k.randomIdleId, expected.Next(0, 10));
  // Equal next numbers show that just one draw was made. The call also advances the match's
  // generator, so the replay check below takes a new copy.
  EXPECT_EQ(data().universalRandom.Next(), expected.Next());
  const Rerora::MatchRandom before = data().universalRandom;
  const int32_t shown = k.randomIdleId;
  k.PrepareNewShot(data(), true);
  EXPECT_EQ(k.randomIdleId, shown);
  Rerora::MatchRandom untouched = before;
  EXPECT_EQ(data().universalRandom.Next(), untouched.Next());
}

TEST_F(KeeperTest, AnIdleChangeWaitsItsTimeAndYieldsToADive) {
  StartKeeperTurn();
  auto& k = keeper();
  // True as soon as the cross-fade to Idle begins, since the current state still names the old
  // clip until the fade ends.
  auto fadingToIdle = [this] {
    const auto now = Animator().GetCurrentAnimatorStateInfo(0);
    return now.IsName("Idle") || (Animator().IsInTransition(0) && Animator().GetNextAnimatorStateInfo(0).IsName("Idle"));
  };
  // Idle_Start_02 ends at 1.2 s by itself; the change comes within the first second.
  k.randomIdleId = 1;
  k.PrepareNewShot(data(), true);
  EXPECT_TRUE(Animator().GetCurrentAnimatorStateInfo(0).IsName("Idle_Start_02"));
  StepSeconds(0.3);
  EXPECT_FALSE(fadingToIdle());
  // Now 1.1 s in, still short of the clip's own end at 1.2 s, so a move to Idle can only be the
  // scheduled change.
  StepSeconds(0.8);
  EXPECT_TRUE(fadingToIdle());
  // With a dive under way nothing changes.
  k.PrepareNewShot(data(), true);
  // Marks a dive as under way. The wait is again 1.1 s, long enough for the change to have come in
  // the case above.
  data().plungeEnded = false;
  StepSeconds(1.1);
  EXPECT_FALSE(fadingToIdle());
}

TEST_F(KeeperTest, TheKeepersSwipeLeavesAFadingTrailInTheViewItIsDrawnIn) {
  StartKeeperTurn();
  Shoot({1.2f, 1.0f, 0});
  auto& inputs = *data().goalkeeperInputs;
  ASSERT_TRUE(inputs.touchTrail);
  ASSERT_TRUE(inputs.trailCam);
  engine::Input::InjectTouchBegin(0, {500, 300});
  Step();
  EXPECT_FLOAT_EQ(inputs.touchTrail->time(), Rerora::Goalkeeper::GoalkeeperInputs::kTrailTime);
  // In the camera's local space z is the depth in front of it, so the check holds wherever the
  // camera stands.
  const Vector3 local =
      inputs.trailCam->transform()->InverseTransformPoint(inputs.touchTrail->transform()->position());
  EXPECT_NEAR(local.z, Rerora::Goalkeeper::GoalkeeperInputs::kTrailStartDepth, 1e-3);
  engine::Input::InjectTouchMove(0, {560, 300});
  Step();
  engine::Input::InjectTouchEnd(0, {620, 300});
  // Long enough for the trail to fade after the finger lifts; its time must then be exactly zero,
  // not merely small.
  StepFrames(200);
  EXPECT_EQ(inputs.touchTrail->time(), 0.0f);
  // The striker's swipe has its own trail in a camera's view too.
  const auto& striker = *data().playerInputs;
  ASSERT_TRUE(striker.touchTrail);
  EXPECT_TRUE(striker.trailCam);
  EXPECT_NE(striker.touchTrail.get(), inputs.touchTrail.get());
}

TEST_F(KeeperTest, TheKeepersHeadFollowsTheBallInPlay) {
  StartKeeperTurn();
  auto* look = keeper().GKGraphics->GetComponent<Rerora::Goalkeeper::LookAtTarget>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(look->enabled());
  Shoot({0.2f, 1.0f, 0});
  // The head's target is set during a frame, so a step is needed before the animator shows it.
  Step();
  EXPECT_EQ(Animator().lookAtWeight(), Rerora::Goalkeeper::LookAtTarget::kLookWeight);
  EXPECT_TRUE(Animator().lookAtPosition().ExactlyEquals(data().GetActiveBall()->position()));
  // Switching the component off must also clear the weight and position; otherwise the head would
  // stay turned to the last ball position.
  look->SetEnabled(false);
  Step();
  EXPECT_EQ(Animator().lookAtWeight(), 0);
  EXPECT_TRUE(Animator().lookAtPosition().ExactlyEquals(Vector3{}));
}

}  // namespace
