// The frame model of a dive: its frames, and the body movement that puts the
// best bone hit box on the ball.

#include "match/keeper/KeeperAnim.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/keeper/KeeperAnimCreator.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::Goalkeeper::Frame;
using Rerora::Goalkeeper::HitBox;
using Rerora::Goalkeeper::KeeperAnim;
using engine::Vector2;
using engine::Vector3;

HitBox Box(Vector3 offset, int32_t hash = 1, float scale = 0.1f, Vector2 bone = {}) {
  HitBox h;
  h.offset = offset;
  h.boneOffset = bone;
  h.scale = scale;
  h.colliderHash = hash;
  return h;
}

Frame FrameOf(int32_t index, std::vector<HitBox> boxes) {
  Frame f;
  f.index = index;
  for (const HitBox& b : boxes) f.AddHitBox(b);
  return f;
}

KeeperAnim Anim() {
  KeeperAnim k;
  k.clipName = "SaveLow_Near_01";
  k.canBeMirrored = true;
  k.maxPositiveMovement = {0.6f, 0.3f};
  k.minNegativeMovment = {-0.5f, -0.2f};
  k.minSpeed = 0.8f;
  k.maxSpeed = 1.5f;
  return k;
}

class KeeperAnimTest : public EngineFixture {};

TEST_F(KeeperAnimTest, FramesWithoutHitBoxesAreSweptAwayOnLookup) {
  KeeperAnim k = Anim();
  k.frames.push_back(FrameOf(5, {Box({0.5f, 0.5f, 0})}));
  Frame empty;
  empty.index = 7;
  empty.hitBoxes.emplace();
  k.frames.push_back(empty);
  Frame absent;
  absent.index = 9;
  k.frames.push_back(absent);

  EXPECT_EQ(k.GetFrame(7, false), nullptr);
  ASSERT_EQ(k.frames.size(), 1u);
  Frame* created = k.GetFrame(8, true);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->index, 8);
  EXPECT_FALSE(created->isMain);
  EXPECT_FALSE(created->hitBoxes.has_value());
  EXPECT_EQ(k.frames.size(), 2u);
  // Left without hit boxes, it is gone at the next lookup.
  EXPECT_NE(k.GetFrame(5, false), nullptr);
  EXPECT_EQ(k.frames.size(), 1u);
}

TEST_F(KeeperAnimTest, HitBoxesOfAFrameByCollider) {
  Frame f;
  EXPECT_FALSE(f.HasHitBox(3));
  f.AddHitBox(Box({1, 0, 0}, 3));
  f.AddHitBox(Box({2, 0, 0}, 4));
  f.AddHitBox(Box({3, 0, 0}, 3));
  ASSERT_TRUE(f.HasHitBox(3));
  EXPECT_FLOAT_EQ(f.GetHitBox(3)->offset.x, 1);
  f.DeleteHitBox(3);
  EXPECT_FALSE(f.HasHitBox(3));
  EXPECT_EQ(f.hitBoxes->size(), 1u);
}

TEST_F(KeeperAnimTest, NeededMovementPutsTheHitBoxOnThePoint) {
  KeeperAnim k = Anim();
  const HitBox near = Box({0.5f, 0.8f, 0.1f}, 1, 0.1f, {0.1f, 0});
  // pos, isReverse, mirrorable -> movement
  struct Case {
    bool isReverse, mirrorable;
    Vector3 expected;
  };
  const Case cases[] = {
      {true, true, {0.4f, 0.2f, 0.2f}},
      {false, true, {1.6f, 0.2f, 0.2f}},
      {true, false, {1.6f, 0.2f, 0.2f}},
  };
  for (const Case& c : cases) {
    k.canBeMirrored = c.mirrorable;
    const Vector3 m = k.ComputeNeededDisplace({1.0f, 1.0f, 0.3f}, near, c.isReverse);
    EXPECT_NEAR(m.x, c.expected.x, 1e-5);
    EXPECT_NEAR(m.y, c.expected.y, 1e-5);
    EXPECT_NEAR(m.z, c.expected.z, 1e-5);
  }
  // A box far out to the side stops up to one reach short, by a random share.
  k.canBeMirrored = true;
  const HitBox far = Box({2.0f, 0.3f, 0}, 1, 0.1f);
  const float reach = 0.126f + 0.8f * 0.1f;
  const float share = (2.0f - 1.464f) / 2.196f;
  for (int32_t i = 0; i < 20; ++i) {
    const float x = k.ComputeNeededDisplace({2.5f, 0.3f, 0}, far, true).x;
    EXPECT_LE(x, 0.5f - reach * share * 0.7f + 1e-5f);
    EXPECT_GE(x, 0.5f - reach * share * 1.3f - 1e-5f);
  }
}

TEST_F(KeeperAnimTest, BestHitBoxAvoidsTheGroundLowAndReachesHigherForJumps) {
  KeeperAnim k = Anim();
  auto* animator = CreateObject("Keeper")->AddComponent<engine::Animator>();
  // Low ball: the nearest box would push the keeper into the ground; a box
  // about as far out that lifts him wins.
  const Frame low = FrameOf(10, {Box({0.5f, 0.35f, 0}, 1), Box({0.6f, 0.0f, 0}, 2)});
  const Vector3 m = k.GetBestHitBoxDisplace(low, *animator, {0.5f, 0.3f, 0});
  EXPECT_NEAR(m.x, -0.1f, 1e-5);
  EXPECT_NEAR(m.y, 0.3f, 1e-5);
  // High ball: a jump prefers the higher box in about the same place.
  const Frame high = FrameOf(10, {Box({0.5f, 1.0f, 0}, 1), Box({0.74f, 1.02f, 0}, 2)});
  const Vector3 j = k.GetBestHitBoxDisplace(high, *animator, {0.5f, 1.8f, 0});
  EXPECT_NEAR(j.x, -0.24f, 1e-5);
  EXPECT_NEAR(j.y, 0.78f, 1e-5);
  // Otherwise the least movement.
  const Frame plain = FrameOf(10, {Box({0.2f, 0.9f, 0}, 1), Box({0.45f, 0.9f, 0}, 2)});
  EXPECT_NEAR(k.GetBestHitBoxDisplace(plain, *animator, {0.5f, 1.0f, 0}).x, 0.05f, 1e-5);
}

TEST_F(KeeperAnimTest, BoundsNeedMovementOnBothAxes) {
  const KeeperAnim k = Anim();
  EXPECT_TRUE(k.IsInBounds({0.5f, 0.3f, 0}, 0.1f));
  EXPECT_TRUE(k.IsInBounds({-0.4f, -0.1f, 0}, 0.05f));
  EXPECT_FALSE(k.IsInBounds({0.8f, 0.3f, 0}, 0.1f));
  EXPECT_FALSE(k.IsInBounds({0, 0.1f, 0}, 0.1f));
  EXPECT_FALSE(k.IsInBounds({0.1f, 0, 0}, 0.1f));
}

// The best bone hit box over all frames: each term of the score is cut to a
// whole number on its own; a main pose's bonus can beat a smaller movement; a
// frame that needs a speed at the edge of the range scores nothing for speed.
TEST_F(KeeperAnimTest, TheBestColliderScoresSpeedAndMovementPerTermAndPrefersMainPoses) {
  KeeperAnim k = Anim();
  k.maxPositiveMovement = {0.7f, 0.4f};
  k.minNegativeMovment = {-0.6f, -0.35f};
  k.minSpeed = 0.7f;
  k.maxSpeed = 1.5f;
  // Turned round and moved: the ball 0.5 m to its side, 0.9 m up, a ball's radius in front.
  engine::GameObject* keeper = CreateObject("Keeper");
  keeper->transform()->SetPosition({2, 0, 5});
  keeper->transform()->SetEulerAngles({0, 180, 0});
  auto* animator = keeper->AddComponent<engine::Animator>();
  const engine::Quaternion turn = keeper->transform()->rotation();
  const Vector3 ball = Vector3{2, 0, 5} + turn * Vector3{0.5f, 0.9f, 0.05f + 0.126f};

  // Frame 24 at 0.4 s needs speed 0.8: 25 x 0.667 -> 16; movement (0.1, 0.1): 30 x 0.857 -> 25, 30 x 0.75 -> 22.
  Frame slow = FrameOf(24, {Box({0.4f, 0.8f, 0.05f})});
  // Frame 30, main, at speed 1: 15 + 25; movement (0.3, 0.3): 17 and 7.
  Frame main = FrameOf(30, {Box({0.2f, 0.6f, 0.05f})});
  main.isMain = true;
  // Frame 45 needs speed 1.5, the top of the range: no speed score; movement (0.05, 0.05): 27 and 26.
  Frame fast = FrameOf(45, {Box({0.45f, 0.85f, 0.05f})});
  // The same score as `slow`, its box a little further back.
  const Frame deeper = FrameOf(24, {Box({0.4f, 0.8f, 0})});
  // Frame 24 again, movement (-0.15, -0.1): 30 x 0.75 -> 22, 30 x 0.714 -> 21.
  Frame under = FrameOf(24, {Box({0.65f, 1.0f, 0.05f})});
  struct Case {
    const char* name;
    std::vector<Frame> frames;
    int32_t score, frame;
    Vector3 movement;  // in the keeper's frame
  };
  const Case cases[] = {
      {"alone", {slow}, 16 + 25 + 22, 24, {0.1f, 0.1f, 0}},
      {"a main pose beats a smaller movement", {slow, main, fast}, 15 + 25 + 17 + 7, 30, {0.3f, 0.3f, 0}},
      {"a speed at the range's edge scores none for it", {fast}, 27 + 26, 45, {0.05f, 0.05f, 0}},
      {"so a slower frame needing more movement beats it", {fast, under}, 59, 24, {-0.15f, -0.1f, 0}},
      {"movement down scores against the downward limits", {under}, 16 + 22 + 21, 24, {-0.15f, -0.1f, 0}},
      {"the first of equal scores stays", {slow, deeper}, 63, 24, {0.1f, 0.1f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    k.frames = c.frames;
    const KeeperAnim::BestCollider best = k.ComputeBestCollider(ball, 0.5f, *animator);
    EXPECT_EQ(best.score, c.score);
    EXPECT_EQ(best.bestFrame, c.frame);
    EXPECT_EQ(best.bestHit, nullptr);
    EXPECT_FALSE(best.isReverse);
    EXPECT_NEAR(best.localPos.x, 0.5f, 1e-5);
    EXPECT_NEAR(best.localPos.y, 0.9f, 1e-5);
    EXPECT_NEAR(best.localPos.z, 0.05f, 1e-5);
    const Vector3 world = turn * c.movement;
    EXPECT_NEAR(best.bestDisplace.x, world.x, 1e-5);
    EXPECT_NEAR(best.bestDisplace.y, world.y, 1e-5);
    EXPECT_NEAR(best.bestDisplace.z, world.z, 1e-5);
  }
  // Nothing to choose from.
  k.frames.clear();
  const KeeperAnim::BestCollider none = k.ComputeBestCollider(ball, 0.5f, *animator);
  EXPECT_EQ(none.score, 0);
  EXPECT_EQ(none.bestFrame, 0);
  EXPECT_TRUE(none.bestDisplace.ExactlyEquals(Vector3::zero()));
  // A ball on the keeper's other side is a reversed dive.
  k.frames = {slow};
  EXPECT_TRUE(k.ComputeBestCollider(Vector3{2, 0, 5} + turn * Vector3{-0.5f, 0.9f, 0.2f}, 0.5f, *animator).isReverse);
}

TEST_F(KeeperAnimTest, TheAuthoringToolTurnsItselfBackByItsOwnRotationAtCreation) {
  engine::GameObject* tool = CreateObject("KeeperAnimCreator");
  tool->SetActive(false);
  tool->transform()->SetEulerAngles({10, 30, 0});
  const engine::Quaternion before = tool->transform()->rotation();
  tool->AddComponent<Rerora::Goalkeeper::KeeperAnimCreator>();
  tool->SetActive(true);
  EXPECT_GT(std::fabs(engine::Quaternion::Dot(tool->transform()->rotation(), engine::Quaternion::Inverse(before))),
            1 - 1e-6f);
  // Once only: enabling it again leaves it as it is.
  const engine::Quaternion turned = tool->transform()->rotation();
  tool->SetActive(false);
  tool->SetActive(true);
  EXPECT_TRUE(tool->transform()->rotation() == turned);
}

// The frame model's dive on a keeper with a real animator.
class KeeperAnimPlayTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* keeperObject = CreateObject("Keeper");
    keeper = keeperObject->AddComponent<Rerora::Goalkeeper::GoalkeeperBehaviour>();
    keeper->catalogue.clear();
    model = CreateObject("Model", keeperObject);
    animator = model->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator->SetController("Goalkeeper"));
    anim = Anim();
    anim.clipName = "SaveHigh_Near_02";
    anim.Initialize(*animator);
  }
  Vector3 Position() const { return model->transform()->position(); }

  Rerora::Goalkeeper::GoalkeeperBehaviour* keeper = nullptr;
  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
  KeeperAnim anim;
};

engine::Routine CountFrames(int32_t* frames) {
  for (;;) {
    co_await engine::NextFrame{};
    ++*frames;
  }
}

TEST_F(KeeperAnimPlayTest, TheDiveReachesItsFrameWithTheWholeMovementHoldsAndTakesBackItsHeight) {
  int32_t others = 0;
  keeper->StartRoutine(CountFrames(&others));
  // Frame 18 (0.3 s) in 0.21 s: played at 0.3 / 0.21, mirrored, moving 0.4 across and 0.2 up.
  anim.Play(*keeper, *animator, {0.4f, 0.2f, 0}, 18, 0.21f, true, true);
  const float v = 0.3f / 0.21f;
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02_mirrored")) << "after a timed wait";
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02_mirrored"));
  EXPECT_FLOAT_EQ(animator->speed(), v);
  EXPECT_TRUE(animator->applyRootMotion);
  StepFrames(12);  // 0.2 s of the approach
  EXPECT_LT(Position().x, 0.4f);
  EXPECT_NEAR(Position().x, 0.4f, 0.4f / 12 + 1e-4);
  Step();
  // At the impact: the whole movement, frozen on the touching pose.
  EXPECT_NEAR(Position().x, 0.4f, 1e-5);
  EXPECT_NEAR(Position().y, 0.2f, 1e-5);
  EXPECT_FLOAT_EQ(animator->speed(), 0.0f);
  const engine::AnimatorStateInfo touching = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_GE(touching.length * touching.normalizedTime, 0.3f - 1.0f / 60) << "on its touching frame";
  StepFrames(2);
  EXPECT_FLOAT_EQ(animator->speed(), v);
  // The recovery takes the height back over 0.3 s and eases the speed to 1.
  StepFrames(10);
  EXPECT_GT(Position().y, 0.0f);
  EXPECT_LT(Position().y, 0.2f);
  EXPECT_LT(animator->speed(), v);
  EXPECT_GT(animator->speed(), 1.0f);
  StepFrames(10);
  EXPECT_NEAR(Position().x, 0.4f, 1e-5) << "the sideways part stays";
  EXPECT_NEAR(Position().y, 0.0f, 1e-5);
  EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
  EXPECT_GE(others, 34) << "the keeper's other routines ran on";
}

TEST_F(KeeperAnimPlayTest, WithoutASaveItRecoversAtOnceAndNoTimeLeftMovesAllAtOnce) {
  anim.canBeMirrored = false;
  anim.Play(*keeper, *animator, {0.3f, 0.1f, 0}, 12, 0.1f, true, false);
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("SaveHigh_Near_02")) << "not mirrorable";
  StepFrames(7);
  EXPECT_NEAR(Position().x, 0.3f, 1e-5);
  EXPECT_GT(animator->speed(), 0.0f) << "no hold without a save";
  StepFrames(20);
  EXPECT_NEAR(Position().y, 0.0f, 1e-5);

  model->transform()->SetPosition({});
  anim.Play(*keeper, *animator, {0.3f, 0.1f, 0}, 12, 0, false, false);
  Step();
  EXPECT_NEAR(Position().x, 0.3f, 1e-5);
  EXPECT_NEAR(Position().y, 0.1f, 1e-5);
  EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
  StepFrames(20);
  EXPECT_NEAR(Position().y, 0.0f, 1e-5);
}

}  // namespace
