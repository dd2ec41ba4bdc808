#include "presentation/camera/TransformShaker.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/math/Random.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

class TransformShakerTest : public EngineFixture {
 protected:
  TransformShaker* Make(float interval) {
    engine::GameObject* go = CreateObject("Group");
    go->SetActive(false);
    go->transform()->SetPosition(Vector3{2, 4, -14});
    auto* s = go->AddComponent<TransformShaker>();
    s->xMagnitude = 0.2f;
    s->yMagnitude = 0.1f;
    s->zMagnitude = 0;
    s->averageShakeInterval = interval;
    go->SetActive(true);
    return s;
  }
};

// Steps come every 0.05 s; with movements of 0.1 s an axis starts a movement
// in one step (and stays put there) and moves in the next.
TEST_F(TransformShakerTest, AnAxisStaysPutInTheStepThatStartsAMovementAndMovesInTheNext) {
  TransformShaker* s = Make(0.1f);
  std::vector<float> xs;
  for (int32_t step = 0; step < 8; ++step) {
    s->Step();
    xs.push_back(s->transform()->position().x);
    StepSeconds(0.05);
  }
  EXPECT_FLOAT_EQ(xs[0], 2);  // the first movement starts from where the object is
  for (size_t i = 1; i < xs.size(); ++i) {
    const bool starts = i % 2 == 0;
    SCOPED_TRACE(i);
    if (starts) {
      EXPECT_FLOAT_EQ(xs[i], xs[i - 1]);
    }
    // Within half the range of the rest position, z untouched.
    EXPECT_LE(std::fabs(xs[i] - 2), 0.1f + 1e-5f);
  }
  EXPECT_FLOAT_EQ(s->transform()->position().z, -14);
}

// The stadium shakes from whenever it came up: the match's draws from the
// engine's generator must not depend on it.
TEST_F(TransformShakerTest, ShakingLeavesTheEnginesGeneratorAlone) {
  TransformShaker* s = Make(0.05f);
  const engine::Random::State drawn = engine::Random::state();
  StepSeconds(0.5);
  EXPECT_NE(s->transform()->position().x, 2.0f);
  EXPECT_EQ(engine::Random::state(), drawn);
}

TEST_F(TransformShakerTest, OtherMotionIsKeptAndSwitchingOffLeavesTheObjectWhereItIs) {
  TransformShaker* s = Make(0.05f);
  StepSeconds(0.3);
  const Vector3 shaken = s->transform()->position() - Vector3{2, 4, -14};
  // Someone else lifts the object: the shake only adds its own change.
  s->transform()->SetPosition(s->transform()->position() + Vector3{0, 1, 0});
  const Vector3 displaced = s->lastFrameShake;
  EXPECT_NEAR(shaken.x, displaced.x, 1e-5);
  s->shakeEnabled = false;
  const Vector3 before = s->transform()->position();
  StepSeconds(0.3);
  EXPECT_EQ(s->transform()->position(), before);
  // Too short an interval is raised to one step.
  EXPECT_FLOAT_EQ(s->averageShakeInterval, TransformShaker::kStep);
}

// Stands set up alike and woken together each take their own course: a crowd
// of them must not jiggle as one block.
TEST_F(TransformShakerTest, ShakersSetUpAlikeTakeTheirOwnCourses) {
  TransformShaker* a = Make(0.1f);
  TransformShaker* b = Make(0.1f);
  int32_t apart = 0;
  for (int32_t step = 0; step < 20; ++step) {
    StepSeconds(0.05);
    const Vector3 da = a->transform()->position() - Vector3{2, 4, -14};
    const Vector3 db = b->transform()->position() - Vector3{2, 4, -14};
    if (da.x != db.x || da.y != db.y) ++apart;
  }
  EXPECT_GT(apart, 10);
}

TEST_F(TransformShakerTest, ItRunsOnlyWhileEnabled) {
  TransformShaker* s = Make(0.05f);
  s->SetEnabled(false);
  const Vector3 before = s->transform()->position();
  StepSeconds(0.5);
  EXPECT_EQ(s->transform()->position(), before);
  s->SetEnabled(true);
  StepSeconds(0.5);
  EXPECT_NE(s->transform()->position(), before);
}

}  // namespace
