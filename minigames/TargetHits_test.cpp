// Hits on targets: the radius bands, the half bullseye's solid side, one
// take per player, the break held for the other ball, and the aim assist.

#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "match/ball/BallPhysics.h"
#include "minigames/AnimatedTargetBase.h"
#include "minigames/Bullseye.h"
#include "minigames/TargetsUtils.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::Targets::Bullseye;
using Rerora::Targets::MovableTargetData;
using Rerora::Targets::PlaceableTargetData;
using Rerora::Targets::TargetBase;
using Rerora::Targets::TargetHit;
using Rerora::Targets::TargetPart;
using Rerora::Targets::TargetType;
using engine::Vector3;

// Places targets one at a time and touches them by calling OnTargetTrigger directly, so the ball's
// position is exact and no flight has to be simulated.
class TargetHitsTest : public targets_test::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    StartRace(3);
    // With the spawning mode left Disabled, a broken target brings no new wave into the test.
    targets->cleanAllTarget();
    StepFrames(2);
  }
  // A still target of `type` at goal position (0, 0.5).
  TargetBase* Place(TargetType type, float speed = 0) {
    MovableTargetData d;
    // Each placement gets a new id, which tells two targets apart even when the pool hands out the
    // same object twice.
    d.id = next++;
    d.targetType = type;
    d.goalStartPosition = engine::Vector2{0, 0.5f};
    d.goalEndPosition = engine::Vector2{1.0f / 7.32f, 0.5f};
    d.speed = speed;
    return targets->showTarget(d);
  }
  static engine::Collider* ColliderOf(TargetBase* t) { return t->gameObject()->GetComponent<engine::Collider>(); }
  // Half the height of the box collider after the target's own scale.
  static float Radius(TargetBase* t) {
    auto* box = t->gameObject()->GetComponent<engine::BoxCollider>();
    return box->size().y * t->transform()->localScale().y * 0.5f;
  }
  // `offset` is the ball's place measured from the target's centre; `hit` is filled only when the
  // touch counts.
  bool Touch(TargetBase* t, Vector3 offset, TargetHit& hit, int32_t player = 0) {
    return targets->OnTargetTrigger(player, ColliderOf(t), t->transform()->position() + offset, Vector3{0, 0, -20}, hit,
                                    typeid(Bullseye));
  }
  int32_t next = 100;
};

TEST_F(TargetHitsTest, TheRadiusBandsDecideInnerOuterOrNoHit) {
  const float r = Radius(Place(TargetType::Bullseye));
  struct Case {
    float d;
    bool hit;
    TargetPart part;
  };
  // The cases sit on both sides of each limit: the inner part ends between 0.038 and 0.039 past
  // half the radius, the target itself between 0.062 and 0.064 past the full radius.
  for (const Case c : {Case{r * 0.5f + 0.038f, true, TargetPart::Inner}, Case{r * 0.5f + 0.039f, true, TargetPart::Outer},
                       Case{r + 0.062f, true, TargetPart::Outer}, Case{r + 0.064f, false, TargetPart::Inner}}) {
    // A new target for each case, since player 0 can take the same one only once.
    TargetBase* t = Place(TargetType::Bullseye);
    TargetHit hit;
    EXPECT_EQ(Touch(t, Vector3{c.d, 0, 0}, hit), c.hit) << c.d;
    if (c.hit) {
      EXPECT_EQ(hit.part, c.part) << c.d;
      EXPECT_EQ(hit.id, t->uniqueId);
    }
  }
}

TEST_F(TargetHitsTest, AHalfBullseyeIsSolidOnOneSideOnly) {
  TargetBase* half = Place(TargetType::HalfBullseyeTop);
  TargetBase* full = Place(TargetType::Bullseye);
  TargetHit hit;
  // The top half bullseye lets a ball 0.05 above its centre pass and takes one 0.05 below it. The
  // full bullseye takes the same high ball, so the refusal comes from the type.
  EXPECT_FALSE(Touch(half, Vector3{0, 0.05f, 0}, hit));
  EXPECT_EQ(hit.id, -1) << "no hit leaves the record unfilled";
  EXPECT_TRUE(Touch(half, Vector3{0, -0.05f, 0}, hit));
  EXPECT_TRUE(Touch(full, Vector3{0, 0.05f, 0}, hit));
}

TEST_F(TargetHitsTest, EachPlayerTakesATargetOnceAndItBreaksOnce) {
  TargetBase* t = Place(TargetType::Bullseye);
  TargetHit hit;
  EXPECT_TRUE(Touch(t, Vector3{}, hit, 0));
  EXPECT_FALSE(Touch(t, Vector3{}, hit, 0)) << "the same ball on a second step";
  // Each player has a bit of their own in tookBy: the second touch finds bit 0 set, this one finds
  // bit 1 clear.
  EXPECT_TRUE(Touch(t, Vector3{}, hit, 1)) << "the other player still takes it";
  StepFrames(30);
  EXPECT_FALSE(t->IsUsed());
  // Only the take that finds tookBy at 0 asks for the break, so two takes count as one destroyed
  // target.
  EXPECT_EQ(targets->destroyedTargetsCount, 1);
}

TEST_F(TargetHitsTest, TheBreakWaitsForTheOtherBallWithinTheWindow) {
  TargetBase* t = Place(TargetType::Bullseye);
  const Vector3 p = t->transform()->position();
  auto& d = data();
  // No frame is stepped in this test, so all the arrival times below are measured from the same
  // moment.
  const float now = TimeManager::time();
  d.otherPlayerShots->lastShot.finalTarget = p + Vector3{0.5f, 0, 0};
  targets->currentTargetWindowTime = 0.3f;
  d.otherBallPhysics->endShotTime = now + 0.05f;
  EXPECT_FLOAT_EQ(targets->BreakDelay(p, true), 0.1f) << "held at least 0.1 s";
  d.otherBallPhysics->endShotTime = now + 0.2f;
  // The wait ends 0.055 s before the ball's arrival at 0.2 s. For the arrival at 0.05 s that would
  // be negative, hence the lower limit of 0.1 s.
  EXPECT_FLOAT_EQ(targets->BreakDelay(p, true), 0.145f);
  d.otherPlayerShots->lastShot.finalTarget = p + Vector3{1.0f, 0, 0};
  // An aim point 0.5 from the target still counts as aimed at it; 1.0 does not, and the wait falls
  // back to the minimum.
  EXPECT_FLOAT_EQ(targets->BreakDelay(p, true), 0.1f) << "aimed elsewhere";

  // The opponent broke it and the local ball arrives just after the window.
  d.playerShots->lastShot.finalTarget = p;
  d.ballPhysics->endShotTime = now + 0.45f;
  // With `false` the local ball is the one waited for, and the 0.1 s minimum does not hold:
  // arriving 0.15 s past the window gives 0.07 s.
  EXPECT_FLOAT_EQ(targets->BreakDelay(p, false), 0.07f);
  d.ballPhysics->endShotTime = now + 0.25f;
  EXPECT_FLOAT_EQ(targets->BreakDelay(p, false), 0.17f);
}

TEST_F(TargetHitsTest, TheOtherBallStillCountsWhileTheBreakIsHeld) {
  TargetBase* t = Place(TargetType::Bullseye);
  auto& d = data();
  targets->currentTargetWindowTime = 0.3f;
  d.otherPlayerShots->lastShot.finalTarget = t->transform()->position();
  // So near an arrival gives the minimum wait of 0.1 s, which the three frames below, 0.05 s, stay
  // inside.
  d.otherBallPhysics->endShotTime = TimeManager::time() + 0.05f;
  TargetHit hit;
  ASSERT_TRUE(Touch(t, Vector3{}, hit, d.playerShots->playerId));
  StepFrames(3);  // 0.05 s later
  EXPECT_TRUE(t->IsUsed());
  // Another player id needs another bit: with ids 0 and 1 this is player 8 and bit 8, while the
  // first touch set bit 0.
  EXPECT_TRUE(Touch(t, Vector3{}, hit, d.otherPlayerShots->playerId + 7));
  StepFrames(40);
  EXPECT_FALSE(t->IsUsed());
}

TEST_F(TargetHitsTest, AWindowOfZeroFreesTheTargetOnceTheBreakIsShown) {
  targets->currentTargetWindowTime = 0;
  TargetBase* t = Place(TargetType::Bullseye);
  TargetHit hit;
  ASSERT_TRUE(Touch(t, Vector3{}, hit));
  int32_t frames = 0;
  // The limit of 60 frames turns a target that is never freed into a failed test instead of an
  // endless loop.
  while (t->IsUsed() && frames < 60) {
    Step();
    ++frames;
  }
  // At 60 frames a second 0.1 s is 6 frames; two more are allowed for the steps at either end.
  EXPECT_LE(frames, 8) << "0.1 s of delay and nothing more";
}

// Targets are pooled: one freed while its break waits may already stand for
// the next target when the wait ends, and that one stays in play.
TEST_F(TargetHitsTest, ABreakLeavesThePooledObjectAloneOnceItStandsForAnotherTarget) {
  struct Case {
    const char* name;
    int32_t framesBeforeFree;
    bool freeAll;
  };
  // Two frames are 0.03 s, inside the 0.1 s before the break shows. Twelve are 0.2 s, after it but
  // before the 0.3 s window has run out.
  for (const Case c : {Case{"freed during the break's delay", 2, true}, Case{"during the rest of the window", 12, false}}) {
    SCOPED_TRACE(c.name);
    // Stops the routines left from the previous case and sets the count of destroyed targets back
    // to 0, so each case counts its own break.
    targets->cleanAllTarget();
    targets->currentTargetWindowTime = 0.3f;
    TargetBase* t = Place(TargetType::Bullseye);
    const int32_t broken = t->uniqueId;
    TargetHit hit;
    ASSERT_TRUE(Touch(t, Vector3{}, hit));
    StepFrames(c.framesBeforeFree);
    if (c.freeAll) {
      targets->freeAllTarget(false);
    } else {
      // Only one target is active, so the random choice can fall on no other.
      targets->freeRandomTarget(false);
    }
    ASSERT_FALSE(t->IsUsed());
    TargetBase* again = Place(TargetType::Bullseye);
    ASSERT_EQ(again, t) << "the pool hands the same object back";
    // The pointer is the same and only the id differs, so a waiting break has to compare ids to
    // notice the change.
    ASSERT_NE(again->uniqueId, broken);
    // 40 frames are 0.67 s, longer than the delay and the window of the old break together.
    StepFrames(40);
    EXPECT_TRUE(again->IsUsed());
    // The break hides the target it breaks; the new one must not be hidden by the old one's
    // routine.
    EXPECT_TRUE(again->renderer && again->renderer->enabled());
    EXPECT_EQ(targets->destroyedTargetsCount, 1);
    // The break is recorded under the id the object had when it was hit, not the one it has now.
    EXPECT_EQ(targets->destroyedTargets[0], broken);
  }
}

TEST_F(TargetHitsTest, AMatchStartTakesItsTargetWindowOrElseTheDefault) {
  struct Case {
    const char* name;
    std::optional<double> seconds;
    float window;
    bool warned;
  };
  // A missing value is normal and takes the default silently; one that is given but unusable takes
  // it with a warning.
  const Case cases[] = {
      {"a quarter second", 0.25, 0.25f, false},
      {"none given", std::nullopt, 0.1f, false},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.1f, true},
      {"negative", -1.0, 0.1f, true},
      {"beyond any float", 1e300, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last match's window is never kept.
    targets->currentTargetWindowTime = 0.7f;
    // Drops the warnings of the case before, which would otherwise be found again.
    log().Clear();
    targets->TakeTargetWindow(c.seconds);
    EXPECT_FLOAT_EQ(targets->currentTargetWindowTime, c.window);
    EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "target window"), c.warned);
  }
}

TEST_F(TargetHitsTest, AnAnimatedTargetCountsEveryHitAndLosesALife) {
  Rerora::Targets::AnimatedTargetData d;
  d.id = 7;
  d.lifes = 3;
  auto* t = dynamic_cast<Rerora::Targets::AnimatedTargetBase*>(targets->showTarget(d));
  ASSERT_NE(t, nullptr);
  // The same player hits three times and each hit counts, unlike a bullseye, which a player can
  // take once.
  for (int32_t i = 0; i < 3; ++i) {
    TargetHit hit;
    EXPECT_TRUE(targets->OnTargetTrigger(0, ColliderOf(t), t->transform()->position(), Vector3{}, hit,
                                         typeid(Rerora::Targets::AnimatedBullseye)));
    EXPECT_TRUE(t->hitPause);
    // Only the hit that takes the last life asks for the next wave.
    EXPECT_EQ(targets->hasToSpawn, i == 2);
    StepSeconds(0.6);
    EXPECT_FALSE(t->hitPause) << "it moves again after 0.55 s";
  }
  // OnPlayerPositionChanged is what clears it, so the wave does not change in front of a striker
  // who has not moved yet.
  EXPECT_TRUE(t->IsUsed()) << "it stays until the striker is placed again";
}

TEST_F(TargetHitsTest, TheAimAssistPullsTowardTheNearestTarget) {
  TargetBase* still = Place(TargetType::Bullseye);
  const Vector3 p = still->transform()->position();
  const float end = Rerora::Targets::TargetsManager::MatchClock() + 0.5f;
  EXPECT_EQ(targets->GetAutoAimOffset(p, 5, end), Vector3{}) << "a shot on the target";
  const Vector3 off = targets->GetAutoAimOffset(p + Vector3{0.3f, 0, 0}, 2, end);
  // At accuracy 2 an aim 0.3 off is moved by 0.805 of that distance, 0.2415, and ends 0.0585 from
  // the centre.
  EXPECT_NEAR(off.x, -0.3f * 0.805f, 1e-5);
  EXPECT_EQ(targets->GetAutoAimOffset(p + Vector3{0.3f, 0, 0}, 1, end), Vector3{}) << "accuracy 1, still target";
  // Between 0.5 and far the shot goes to 0.48 short of the aim point.
  const Vector3 farOff = targets->GetAutoAimOffset(p + Vector3{0.7f, 0, 0}, 3, end);
  EXPECT_NEAR(farOff.x, -(0.7f - 0.48f), 1e-5);
  // Taken away so that the moving target is the only one left to pull the shot.
  still->Free();

  TargetBase* moving = Place(TargetType::Bullseye, 0.5f);
  // `end` is on the match clock and the rail runs on the target clock, which may read differently;
  // what both share is the 0.5 s still to go.
  const Vector3 future = moving->GetFutureWorldPosition(Rerora::Targets::TargetsManager::TargetClock() + 0.5f);
  const Vector3 pulled = targets->GetAutoAimOffset(future + Vector3{0, 0.6f, 0}, 1, end);
  EXPECT_NEAR(pulled.y, -(0.6f - 0.48f), 1e-4) << "a moving target pulls even at accuracy 1";
}

TEST_F(TargetHitsTest, CornersPullWithinTheirRadius) {
  Rerora::Targets::FixedTargetData d;
  d.id = 5;
  d.targetType = TargetType::TopLeftAngle;
  TargetBase* corner = targets->showTarget(d);
  ASSERT_NE(corner, nullptr);
  // A corner pulls toward a point 0.3 in from its own position on both axes, so distances are
  // measured from there.
  const Vector3 aim = corner->transform()->position() + Vector3{-0.3f, -0.3f, 0};
  const float end = Rerora::Targets::TargetsManager::MatchClock();
  const Vector3 off = targets->GetAutoAimOffset(aim + Vector3{0.4f, 0, 0}, 1, end);
  // Corners pull at accuracy 1 although they stand still: 0.4 is cut by 0.352. The pull ends
  // between 0.4 and 0.42.
  EXPECT_NEAR(off.x, -0.4f * 0.88f, 1e-5);
  EXPECT_EQ(targets->GetAutoAimOffset(aim + Vector3{0.42f, 0, 0}, 1, end), Vector3{});
}

// The pieces of a break: the local ball throws them along the shot, the
// opponent's mostly up and out; the list's synthetic hit is the opponent's.
TEST(TargetPiecesTest, TheForceOfAPieceFollowsWhoseBallBrokeIt) {
  using Rerora::Targets::TargetsUtils;
  struct Case {
    Vector3 dir, velocity;
    bool isPlayer;
    Vector3 force;
  } cases[] = {
      {{1, 0, 0}, {0, 0, -10}, false, {50, 0, -17.5f}},
      {{0, 1, 0}, {0, 0, -10}, false, {0, 100, -17.5f}},
      {{0.6f, 0.8f, 0}, {2, 0, -10}, true, {70 + 0.6f * 101.98f, 80 * 1.0198f, -175}},
      {{0.6f, 0.8f, 0}, {2, 0, -10}, false, {7 + 0.3f * 101.98f, 80 * 1.0198f, -17.5f}},
  };
  // In the expected values a piece flies out with ten times the ball's speed: (2, 0, -10) has
  // length 10.198, hence 101.98. The local ball adds 70 and -175 along the shot; the opponent's
  // adds a tenth of that, 7 and -17.5, and halves the sideways part, 0.6 to 0.3.
  for (const Case& c : cases) {
    TargetHit hit;
    hit.velocity = c.velocity;
    const Vector3 f = TargetsUtils::PieceForce(c.dir, hit, c.isPlayer);
    EXPECT_NEAR(f.x, c.force.x, 1e-2);
    EXPECT_NEAR(f.y, c.force.y, 1e-2);
    EXPECT_NEAR(f.z, c.force.z, 1e-2);
  }
  // The fade in: alpha 0 on the first frame, eased out to 0.9 over 0.15 s.
  EXPECT_FLOAT_EQ(TargetsUtils::FadeAlphaAt(0), 0.0f);
  // Halfway through, the ease out has done 1 - 0.5 * 0.5 = 0.75 of the way, and 0.75 * 0.9 =
  // 0.675.
  EXPECT_NEAR(TargetsUtils::FadeAlphaAt(0.075f), 0.675f, 1e-5);
  EXPECT_NEAR(TargetsUtils::FadeAlphaAt(0.15f), 0.9f, 1e-5);
}

}  // namespace
