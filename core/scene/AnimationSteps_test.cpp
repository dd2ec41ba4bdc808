/*
 * Calls the step hooks directly, in the order a sequence would, and checks the resulting
 * hierarchy, placement and controllers. Returned actions are run by hand where a test needs them.
 * Several tests pass an empty animator reference, which the steps have to accept.
 */
#include "core/scene/AnimationSteps.h"

#include <gtest/gtest.h>

#include "engine/Resources.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "testing/EngineFixture.h"

namespace {

class AnimationStepsTest : public EngineFixture {};

// Any loadable template will do, because the tests look at where the clone is and not at what it
// contains.
std::shared_ptr<engine::Template> AnyTemplate() { return engine::Resources::Load<engine::Template>("ui/UIDynamicPanel"); }

// Covers a whole run with destroyOnEnd and looping set: the child is lent to the clone, comes back
// to its holder and does not regain its old local position.
TEST_F(AnimationStepsTest, ALoopingInstanceGivesItsChildrenBackWhereTheJointLeftThem) {
  engine::GameObject* holder = CreateObject("Holder");
  engine::GameObject* ball = CreateObject("Ball", holder);
  ball->transform()->SetLocalPosition(engine::Vector3(1, 2, 3));
  engine::GameObject* stage = CreateObject("Stage");
  InstancingEvent step(0, AnyTemplate(), stage->transform(), engine::Vector3(0, 5, 0), engine::Quaternion::identity(),
                       engine::Vector3(1, 1, 1), true, true, false, "",
                       {engine::Ref<engine::Transform>(ball->transform())});
  engine::Ref<engine::Animator> animator;
  SynchedAnimationEvent::Actions actions = step.EventTriggered(animator);
  ASSERT_NE(step.GetInstantiatedObject(), nullptr);
  EXPECT_EQ(step.GetInstantiatedObject()->parent(), stage->transform());
  // The ball changes parent only here; EventTriggered has merely queued the move.
  for (auto& action : actions) action();
  EXPECT_EQ(ball->transform()->parent(), step.GetInstantiatedObject());
  EXPECT_EQ(ball->transform()->localPosition(), engine::Vector3(0, 0, 0));

  // Taken before the end, so that the reference can later show the clone is gone.
  engine::Ref<engine::GameObject> spawned(step.GetInstantiatedObject()->gameObject());
  step.AnimationEnd(animator);
  // One frame passes so that the requested destruction has taken effect before the checks.
  Step();
  EXPECT_EQ(ball->transform()->parent(), holder->transform());
  // If Holder and Stage both stand at the origin, the ball ends at (0, 5, 0), the clone's place,
  // instead of (1, 2, 3).
  EXPECT_NE(ball->transform()->localPosition(), engine::Vector3(1, 2, 3)) << "looping keeps the joint's placement";
  EXPECT_EQ(spawned.get(), nullptr) << "the instance goes at the end";
}

// Stage has no children, so the joint search must fail. The step still has to spawn and fall back
// to Stage.
TEST_F(AnimationStepsTest, AMissingJointIsLoggedAndTheInstanceJoinsTheParent) {
  engine::GameObject* stage = CreateObject("Stage");
  InstancingEvent step(0, AnyTemplate(), stage->transform(), engine::Vector3(), engine::Quaternion::identity(),
                       engine::Vector3(1, 1, 1), false, false, false, "hand_R", {});
  engine::Ref<engine::Animator> animator;
  step.EventTriggered(animator);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Joint hand_R not found"));
  EXPECT_EQ(step.GetInstantiatedObject()->parent(), stage->transform());
}

// EventTriggered is not needed here, as this step does its work in the start and end hooks. The
// local position must come back as well, because changing parents with the world placement kept
// may alter it.
TEST_F(AnimationStepsTest, ParentingLastsTheAnimationWhenAskedToRestore) {
  engine::GameObject* home = CreateObject("Home");
  engine::GameObject* hand = CreateObject("Hand");
  engine::GameObject* flag = CreateObject("Flag", home);
  flag->transform()->SetLocalPosition(engine::Vector3(0, 1, 0));
  ParentingEvent step(0, hand->transform(), flag->transform(), true);
  engine::Ref<engine::Animator> animator;
  step.AnimationStart(animator);
  EXPECT_EQ(flag->transform()->parent(), hand->transform());
  step.AnimationEnd(animator);
  EXPECT_EQ(flag->transform()->parent(), home->transform());
  EXPECT_EQ(flag->transform()->localPosition(), engine::Vector3(0, 1, 0));
}

// One clip against two ids gives min(1, 2) = 1 pair: PopupEnter is replaced and PopupExit has no
// override. The mismatch is logged by the constructor, before the step fires.
TEST_F(AnimationStepsTest, UnequalOverrideArraysApplyTheirCommonLengthAndRestore) {
  engine::Animator* animator = CreateObject("Emote")->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->SetController("Popup"));
  const auto original = animator->runtimeAnimatorController();
  engine::AnimationClipPtr clip = engine::AnimationClip::Load("SpriteScroller");
  ASSERT_NE(clip, nullptr);
  CreateAndApplyOverrideControllerEvent step(0, std::vector<engine::AnimationClipPtr>{clip},
                                            std::vector<std::string>{"PopupEnter", "PopupExit"}, true, animator);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "overrideClips length and clipIdToOverrides length must be the same"));
  // An empty reference proves that the step uses the animator given to its constructor.
  engine::Ref<engine::Animator> none;
  step.EventTriggered(none);
  auto overrides =
      std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
  ASSERT_NE(overrides, nullptr);
  EXPECT_EQ(overrides->Get("PopupEnter"), clip);
  EXPECT_EQ(overrides->Get("PopupExit"), nullptr);
  step.AnimationEnd(none);
  // Compares pointers: the very same controller must return, not an equal copy.
  EXPECT_EQ(animator->runtimeAnimatorController(), original);
}

}  // namespace
