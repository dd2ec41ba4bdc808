/*
 * Covers the animation queue together with the small animation helpers beside it: sampling the
 * first frame, asking an animator for its current state, and comparing two sets of animation data.
 * The queue tests use clips of known length and step time past their ends.
 */
#include "ui/widgets/AnimationQueue.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/AnimationExtensions.h"
#include "ui/widgets/AnimatorExtensions.h"
#include "ui/widgets/NewAnimationChecker.h"

namespace {

class AnimationQueueTest : public EngineFixture {
 protected:
  engine::Animation* MakeAnimation(const std::string& name, float length) {
    auto* a = CreateObject(name)->AddComponent<engine::Animation>();
    // Keeps the animation from starting by itself, so that whatever plays was started by the test
    // or the queue.
    a->playAutomatically = false;
    a->SetClip(std::make_shared<engine::AnimationClip>(name, length, false));
    return a;
  }
  AnimationQueue* MakeQueue() { return CreateObject("Prize")->AddComponent<AnimationQueue>(); }
};

TEST_F(AnimationQueueTest, PlaysInOrderAndSignalsTheEndOnce) {
  engine::Animation* open = MakeAnimation("Open", 0.2f);
  engine::Animation* shine = MakeAnimation("Shine", 0.3f);
  AnimationQueue* queue = MakeQueue();
  int over = 0;
  queue->StartQueue({open, shine});
  // Subscribed after StartQueue, which clears the earlier listeners.
  queue->OnQueueOver.Subscribe([&] { ++over; });
  EXPECT_TRUE(open->isPlaying());
  EXPECT_FALSE(shine->isPlaying());
  // Past the 0.2 s of Open, so Shine has its turn; the next 0.5 s outlast its 0.3 s and end the
  // queue.
  StepSeconds(0.3);
  EXPECT_TRUE(shine->isPlaying());
  StepSeconds(0.5);
  EXPECT_EQ(over, 1);
  EXPECT_FALSE(queue->enabled());
  EXPECT_FALSE(queue->HasQueue());
  // More time after the end must not raise the signal again.
  StepSeconds(0.5);
  EXPECT_EQ(over, 1);
}

TEST_F(AnimationQueueTest, AnEmptyStartKeepsTheRunningQueueAndStopRaisesNothing) {
  engine::Animation* open = MakeAnimation("Open", 1.0f);
  AnimationQueue* queue = MakeQueue();
  int over = 0;
  queue->StartQueue({open});
  queue->OnQueueOver.Subscribe([&] { ++over; });
  // An empty list returns before anything is cleared, so both the queued animation and the
  // listener are still counted below.
  queue->StartQueue({});
  EXPECT_EQ(queue->Count(), 1u);
  EXPECT_EQ(queue->OnQueueOver.Count(), 1u);
  queue->StopQueue();
  EXPECT_FALSE(open->isPlaying());
  EXPECT_FALSE(queue->enabled());
  StepSeconds(2.0);
  EXPECT_EQ(over, 0);
}

TEST_F(AnimationQueueTest, AQueueStartedFromTheEndSignalIsForgotten) {
  engine::Animation* first = MakeAnimation("First", 0.1f);
  engine::Animation* again = MakeAnimation("Again", 1.0f);
  AnimationQueue* queue = MakeQueue();
  queue->StartQueue({first});
  // The listener runs while the finished queue is still enabled. The disabling that follows wipes
  // the new queue as well.
  queue->OnQueueOver.Subscribe([&] { queue->StartQueue({again}); });
  StepSeconds(0.3);
  EXPECT_FALSE(queue->enabled());
  EXPECT_FALSE(queue->HasQueue());
  // StartQueue had already played its head, and forgetting the queue does not stop it; it plays on
  // with nobody waiting for its end.
  EXPECT_TRUE(again->isPlaying());
}

TEST_F(AnimationQueueTest, ResetSamplesTheFirstFrameWithoutPlaying) {
  engine::Animation* a = MakeAnimation("Pop", 1.0f);
  a->Play();
  // Moves the clip to 0.4 s first, so that the sample at 0 below can only come from Reset.
  a->Advance(0.4f);
  a->Stop();
  AnimationExtensions::Reset(a);
  ASSERT_EQ(a->lastSample().size(), 1u);
  EXPECT_EQ(a->lastSample()[0].name, "Pop");
  EXPECT_FLOAT_EQ(a->lastSample()[0].time, 0.0f);
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationQueueTest, IsPlayingReadsTheCurrentStateOnly) {
  auto controller = engine::AnimatorController::Parse(R"({"name": "Pop",
    "clips": [{"name": "Pop", "length": 0.2, "loop": false}],
    "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [{"name": "Idle"}, {"name": "Pop", "clip": "Pop"}]}]})",
                                                      "pop.json");
  auto* animator = CreateObject("Badge")->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  animator->Play("Pop", 0, 0.0f);
  // Runs well past the 0.2 s clip, which does not loop. The animator stays in Pop, so IsPlaying
  // tells which state is current and not whether its clip is still moving.
  animator->Update(1.0f);
  EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator, "Pop"));
  // The state is found by its short name and by its path with the layer.
  EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator, "Base Layer.Pop"));
  EXPECT_FALSE(AnimatorExtensions::IsPlaying(animator, "Idle"));
  EXPECT_FALSE(AnimatorExtensions::IsPlaying(nullptr, "Pop"));
}

TEST_F(AnimationQueueTest, TheAnimationCheckerLogsMissingClipsAndFrames) {
  auto* checker = CreateObject("Checker")->AddComponent<NewAnimationChecker>();
  // The older format by its hit-box frames, the newer by its frames.
  checker->oldAnims = {{"Dive_Lost", {}}, {"Dive_L", {12, 20}}};
  checker->newAnims = {{"Dive_L", {12}}};
  // With the flag still off, a frame passes without any check and logs nothing.
  Step();
  EXPECT_EQ(log().ErrorCount(), 0u);
  checker->checkCompatibility = true;
  StepFrames(2);
  // The checker clears its own flag, so one request gives one check even over two frames.
  EXPECT_FALSE(checker->checkCompatibility);
  // One error for Dive_Lost, which the newer list lacks, and one for frame 20 of Dive_L; frame 12
  // is in both lists and passes.
  EXPECT_EQ(log().ErrorCount(), 2u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Dive_Lost"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Dive_L -> frame: 20"));
  // The check adds no frame of its own.
  EXPECT_EQ(checker->newAnims[0].frames.size(), 1u);
}

}  // namespace
