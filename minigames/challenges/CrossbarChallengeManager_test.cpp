// The crossbar challenge on the match scene's bar: window lengths and speeds
// step by step, the slide's range, hits within the window and its tolerance,
// one point per shot, and the same windows from the same engine seed.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "minigames/challenges/ChallengeHooks.h"
#include "minigames/challenges/CrossbarChallengeManager.h"
#include "testing/minigames/TargetsTestFixture.h"

namespace {

using Rerora::CrossbarChallengeConfig;
using Rerora::CrossbarChallengeManager;
using engine::Vector3;

// Stands in for the match page by binding the score hooks to a local `score`, so points given by
// the manager can be read directly.
class CrossbarTest : public targets_test::TargetsTest {
 protected:
  void SetUp() override {
    TargetsTest::SetUp();
    crossbar = CrossbarChallengeManager::Get();
    ASSERT_NE(crossbar, nullptr);
    Rerora::ChallengeHooks& h = Rerora::ChallengeHooks::hooks();
    h.playerScore = [this] { return score; };
    h.setPlayerScore = [this](int32_t v) { score = v; };
  }

  // The defaults give a speed of 0, so the window stands still unless a test asks for sliding.
  static CrossbarChallengeConfig Config(float portion, float variance, float reduction, float minValue, float speed = 0,
                                        float increment = 0, float maxSpeed = 1, float maxMovement = 0.5f) {
    CrossbarChallengeConfig c;
    c.crossbarActivePortion = portion;
    c.crossbarActivePortionVariance = variance;
    c.crossbarActivePortionReductionStep = reduction;
    c.crossbarActivePortionMinValue = minValue;
    c.activePortionSpeed = speed;
    c.activePortionSpeedIncrementStep = increment;
    c.activePortionMaxSpeed = maxSpeed;
    c.activePortionMaxMovement = maxMovement;
    return c;
  }

  // Configure ends a challenge that is still running, so a test may call this repeatedly.
  void Start(const CrossbarChallengeConfig& c) {
    crossbar->Configure(c);
    crossbar->StartChallenge();
  }

  // The ball at fraction `f` of the bar.
  Vector3 AtBar(float f) const { return crossbar->CrossbarLeft->position() + crossbar->sp * f; }
  engine::Collider* Bar() const { return crossbar->crossbarColliders.front().get(); }

  CrossbarChallengeManager* crossbar = nullptr;
  int32_t score = 0;
};

TEST_F(CrossbarTest, TheBarSetSpansTheGoalAndTheBarColliderCounts) {
  Start(Config(1, 0, 0, 0.05f));
  ASSERT_TRUE(crossbar->CrossbarLeft && crossbar->CrossbarRight && crossbar->LeftDelimiter && crossbar->RightDelimiter);
  // sp runs from the left end to the right, so its x is the bar's full length, here the width of a
  // goal.
  EXPECT_NEAR(crossbar->sp.x, 7.32f, 1e-4f);
  ASSERT_EQ(crossbar->crossbarColliders.size(), 1u);
  // A window as long as the bar needs no delimiters.
  EXPECT_FALSE(crossbar->LeftDelimiter->gameObject()->activeSelf());
}

// The variance is 0 in each case, which leaves the lengths free of chance; the centre is still
// random, so the edges are checked as bounds.
TEST_F(CrossbarTest, WindowsShrinkByStepDownToTheirFloor) {
  struct Case {
    CrossbarChallengeConfig config;
    std::vector<float> lengths;
  };
  // In the first case each step takes off 0.5 * 0.2 = 0.1; step 5 would reach 0 and is held at
  // 0.05. In the second, step 2 would reach 0 and is held at 0.01.
  const std::vector<Case> cases = {
      {Config(0.5f, 0, 0.2f, 0.05f), {0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f, 0.05f}},
      // A floor of 0 still leaves a window of 0.01.
      {Config(0.5f, 0, 0.5f, 0), {0.5f, 0.25f, 0.01f, 0.01f}},
      // Longer than the bar: the whole bar.
      {Config(1.2f, 0, 0, 0.05f), {1, 1}},
  };
  for (const Case& c : cases) {
    Start(c.config);
    for (size_t step = 0; step < c.lengths.size(); ++step) {
      // StartChallenge has already run step 0, so the first pass only checks it.
      if (step > 0) crossbar->OnStep();
      EXPECT_NEAR(crossbar->activeLenth, c.lengths[step], 1e-5f) << "step " << step;
      // The window always lies wholly on the bar.
      EXPECT_GE(crossbar->LeftEdge(), -1e-5f);
      EXPECT_LE(crossbar->RightEdge(), 1 + 1e-5f);
      EXPECT_EQ(crossbar->LeftDelimiter->gameObject()->activeSelf(), crossbar->activeLenth < 1);
    }
    crossbar->EndChallenge();
  }
}

TEST_F(CrossbarTest, SlidingSpeedRisesByStepToItsCapAndStaysInItsRange) {
  Start(Config(0.4f, 0, 0, 0.05f, 0.3f, 0.1f, 0.5f, 0.5f));
  // 0.3 plus 0.1 per step reaches the cap of 0.5 at step 2; step 3 would be 0.6 and stays at 0.5.
  const std::vector<float> speeds = {0.3f, 0.4f, 0.5f, 0.5f};
  for (size_t step = 0; step < speeds.size(); ++step) {
    if (step > 0) crossbar->OnStep();
    // The sign holds the randomly drawn direction, so only the size is compared.
    EXPECT_NEAR(std::fabs(crossbar->currentSpeed), speeds[step], 1e-5f) << "step " << step;
    // 0.25 is half the maximum movement of 0.5, and 0.2 is half the window of 0.4, the closest its
    // centre may come to an end of the bar.
    EXPECT_NEAR(crossbar->leftLimit, std::max(crossbar->activeCenter - 0.25f, 0.2f), 1e-5f);
    EXPECT_NEAR(crossbar->rightLimit, std::min(crossbar->activeCenter + 0.25f, 0.8f), 1e-5f);
  }
  // Kept from the last step: sliding moves the centre but leaves the limits as OnStep set them.
  const float low = crossbar->leftLimit, high = crossbar->rightLimit;
  for (int32_t i = 0; i < 240; ++i) {
    Step(kFrame);
    EXPECT_GE(crossbar->activeCenter, low - 1e-5f);
    EXPECT_LE(crossbar->activeCenter, high + 1e-5f);
  }
}

TEST_F(CrossbarTest, AHitInsideTheWindowScoresOncePerShotAndOtherCollidersNeverCount) {
  Start(Config(0.4f, 0, 0, 0.05f));
  crossbar->OnShotStart();
  const float c = crossbar->activeCenter;
  engine::GameObject* other = CreateObject("Post");
  engine::Collider* post = other->AddComponent<engine::SphereCollider>();
  // The position is the very centre of the window, so only the collider can be the reason for the
  // refusal.
  EXPECT_FALSE(crossbar->EvaluateHit(AtBar(c), AtBar(c), Vector3::up(), Vector3{}, post));
  EXPECT_TRUE(crossbar->EvaluateHit(AtBar(c), AtBar(c), Vector3::up(), Vector3{}, Bar()));
  // 0.1 off the centre is still inside the half width of 0.2, so this second contact counts as a
  // hit without adding to the score.
  EXPECT_TRUE(crossbar->EvaluateHit(AtBar(c + 0.1f), AtBar(c), Vector3::up(), Vector3{}, Bar()));
  EXPECT_EQ(score, 1) << "two contacts in one shot score one point";
  EXPECT_TRUE(crossbar->succesfulShot);
}

TEST_F(CrossbarTest, TheToleranceWidensTheWindowOnBothSides) {
  Start(Config(0.4f, 0, 0, 0.05f));
  struct Case {
    float offset;
    bool counts;
  };
  const float half = crossbar->activeLenth * 0.5f;
  // The default tolerance is 0.001 of the bar: 0.0005 beyond the edge still counts, 0.01 beyond
  // does not.
  for (const Case& k : {Case{half + 0.0005f, true}, Case{-(half + 0.0005f), true}, Case{half + 0.01f, false},
                        Case{-(half + 0.01f), false}}) {
    // Starts a fresh shot, so each offset is judged without a success left over from the one
    // before.
    crossbar->OnShotStart();
    const float f = crossbar->activeCenter + k.offset;
    EXPECT_EQ(crossbar->EvaluateHit(AtBar(f), AtBar(f), Vector3::up(), Vector3{}, Bar()), k.counts) << k.offset;
  }
}

// No contact is reported between the start of the shot and the end of the flight, which is what
// makes it a miss.
TEST_F(CrossbarTest, AMissShowsTheMissNoticeAndScoresNothing) {
  Start(Config(0.4f, 0, 0, 0.05f));
  crossbar->OnShotStart();
  crossbar->OnFlyingTimeEnded();
  crossbar->OnShotEnd();
  EXPECT_EQ(score, 0);
  EXPECT_FALSE(crossbar->isFlying);
  EXPECT_FALSE(crossbar->isShooting);
  // StartChallenge ran step 0 and left the counter at 1; a further step would have made it 2.
  EXPECT_EQ(crossbar->stepCnt, 1) << "a miss leaves the window for the next shot";
}

TEST_F(CrossbarTest, OneEngineSeedGivesTheSameWindowsTwice) {
  auto run = [&] {
    // Seeding comes before Start because the first window is drawn inside StartChallenge.
    engine::Random::InitState(77);
    // A variance above 0 brings in the two extra draws for the length, so each random draw in
    // OnStep is covered.
    Start(Config(0.6f, 0.2f, 0.1f, 0.05f, 0.2f, 0.1f, 0.6f, 0.5f));
    std::vector<float> out;
    for (int32_t i = 0; i < 5; ++i) {
      if (i > 0) crossbar->OnStep();
      out.insert(out.end(), {crossbar->activeLenth, crossbar->activeCenter, crossbar->currentSpeed});
    }
    crossbar->EndChallenge();
    return out;
  };
  // Compared exactly, without a tolerance: the same draws through the same arithmetic must give
  // equal floats.
  EXPECT_EQ(run(), run());
}

TEST_F(CrossbarTest, EndingRemovesTheSetAndSwitchesOffWhatItSwitchedOn) {
  // Switched off before the start, so the challenge has to switch it on and note it for switching
  // off again.
  Bar()->gameObject()->SetActive(false);
  Start(Config(0.4f, 0, 0, 0.05f));
  EXPECT_TRUE(Bar()->gameObject()->activeSelf());
  crossbar->EndChallenge();
  StepFrames(1);
  EXPECT_FALSE(crossbar->CrossbarChallengeSet);
  EXPECT_FALSE(Bar()->gameObject()->activeSelf());
  EXPECT_FALSE(crossbar->ChallengeOngoing());
}

}  // namespace
