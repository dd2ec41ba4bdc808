// The frame model of a dive: its frames, and the body movement that puts the
// best bone hit box on the ball.

#include "match/keeper/KeeperAnim.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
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

}  // namespace
