// The animated target's path line and where it will be: both read the
// packaged clips' position curves through the match scene's targets.

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/LineRenderer.h"
#include "minigames/AnimatedTargetBase.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::Targets::AnimatedTargetBase;
using Rerora::Targets::AnimatedTargetData;
using Rerora::Targets::TargetsManager;
using engine::Vector3;

class AnimatedTargetPathTest : public targets_test::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    StartRace(3);
    // Targets the race has already put up are cleared, and two frames pass before a test shows its
    // own.
    targets->cleanAllTarget();
    StepFrames(2);
  }
  AnimatedTargetBase* Show(const std::string& animName, float startOffset = 0) {
    AnimatedTargetData d;
    // A fresh id per call, so targets shown one after another in a test are not taken for the same
    // one.
    d.id = next++;
    d.lifes = 3;
    d.animName = animName;
    d.startOffset = startOffset;
    // Null if the manager shows nothing or a target of another kind, so callers assert on it
    // first.
    return dynamic_cast<AnimatedTargetBase*>(targets->showTarget(d));
  }
  // A clip point in the world, as the target's parent places it.
  static Vector3 World(AnimatedTargetBase* t, Vector3 local) {
    engine::Transform* parent = t->transform()->parent();
    return parent != nullptr ? parent->TransformPoint(local) : local;
  }
  static void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    // The length of the difference covers all three axes with one tolerance.
    EXPECT_NEAR((a - b).magnitude(), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                                  << b.x << ", " << b.y << ", " << b.z << ")";
  }
  int32_t next = 300;
};

TEST_F(AnimatedTargetPathTest, ThePathLineSamplesTheClipAndClosesWhenItLoops) {
  // SetupRail moves the line by this much from the path, so the expected points are moved too.
  const Vector3 back{0, 0, AnimatedTargetBase::kRailDepth};
  struct Case {
    const char* animName;
    const char* plays;
    size_t points;
    Vector3 first, quarter;  // clip points at normalised time 0 and 0.25
  };
  // The circle loops, so its 20 samples gain a closing point; the sweep does not loop and keeps
  // 20. The unknown name falls back to the target's first clip, the circle, and expects the same
  // numbers.
  const Case cases[] = {
      {"AnimatedTarget_Circle", "AnimatedTarget_Circle", 21, {-2.0f, 1.2f, 0}, {0, 1.9f, 0}},
      {"AnimatedTarget_Sweep", "AnimatedTarget_Sweep", 20, {-2.6f, 0.6f, 0}, {-1.3f, 1.2f, 0}},
      {"NoSuchPath", "AnimatedTarget_Circle", 21, {-2.0f, 1.2f, 0}, {0, 1.9f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animName);
    AnimatedTargetBase* t = Show(c.animName);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->animatedTargetData.animName, c.plays);
    ASSERT_TRUE(t->rail) << "the path line comes from its template";
    EXPECT_TRUE(t->rail->gameObject()->activeInHierarchy());
    const auto& points = t->rail->GetPositions();
    ASSERT_EQ(points.size(), c.points);
    ExpectNear(points[0], World(t, c.first) - back, "first point");
    // Point 5 of 20 steps is sampled at 5 / 20 = 0.25.
    ExpectNear(points[5], World(t, c.quarter) - back, "a quarter along");
    if (c.points == 21) ExpectNear(points[20], points[0], "the loop closes");
    // Drawing the line left the transform at the last sample; Play has to bring it back to the
    // start.
    ExpectNear(t->transform()->position(), World(t, c.first), "the target stands at its start");
    EXPECT_TRUE(t->anim->IsPlaying(c.plays)) << "drawing the path leaves the clip playing";
    // Fetched before Free, so the line can still be checked afterwards.
    engine::GameObject* line = t->rail->gameObject();
    t->Free();
    EXPECT_FALSE(line->activeSelf()) << "the path line goes with the target";
  }
}

TEST_F(AnimatedTargetPathTest, TheFuturePositionIsWhereTheClipTakesTheTargetAndLeavesItInPlace) {
  // Half a second into the four-second loop; two seconds later it is halfway
  // from (2, 1.2) to (0, 0.5).
  AnimatedTargetBase* t = Show("AnimatedTarget_Circle", 0.5f / 4.0f);
  ASSERT_NE(t, nullptr);
  const Vector3 now = t->transform()->position();
  // 0.125 is halfway between the clip points at 0 and 0.25, (-2, 1.2) and (0, 1.9), which gives
  // (-1, 1.55).
  ExpectNear(now, World(t, {-1.0f, 1.55f, 0}), "the start offset places it at once");
  const Vector3 later = t->GetFutureWorldPosition(TargetsManager::TargetClock() + 2.0f);
  ExpectNear(later, World(t, {1.0f, 0.85f, 0}), "two seconds on");
  ExpectNear(t->transform()->position(), now, "asking does not move it");
  // Four seconds add exactly 1 to the normalised time, and 1.125 on a looping clip is the same
  // place as 0.125.
  ExpectNear(t->GetFutureWorldPosition(TargetsManager::TargetClock() + 4.0f), now, "one loop on");

  // It gets there.
  StepSeconds(2.0);
  // The prediction is checked against the clip really played for that time, not just against
  // computed numbers.
  ExpectNear(t->CurrentWorldPosition(), later, "after two seconds");

  // At half speed the same wait covers half the way: from 0.5 s to 1.5 s.
  t->animatedTargetData.speed = 0.5f;
  // Play copies the new speed into the clip's state and returns it to the start offset. Two
  // seconds then lead to 0.125 + 2 / 4 * 0.5 = 0.375, halfway between (0, 1.9) and (2, 1.2).
  t->Play();
  ExpectNear(t->GetFutureWorldPosition(TargetsManager::TargetClock() + 2.0f), World(t, {1.0f, 1.55f, 0}), "half speed");
}

}  // namespace
