/*
 * Checks the syncher through traces and timers. RecordingEvent writes each start, end and trigger
 * into the fixture's trace, and the tests compare that trace, the group timers and the remaining
 * groups after stepping the engine by fixed times. The cases cover event order, early leaving,
 * aborting, the extra update inside Synch, deferred actions, mismatched lists, nested Synch calls
 * and clip length lookup. Most animations have no animator, since events and timing work without
 * one.
 */
#include "ui/widgets/AnimationsSyncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "testing/EngineFixture.h"

namespace {

// Idle is the default state, so finding the animator in Wave shows that the syncher played it.
// Zero exists only as a clip, for the length lookup.
constexpr const char* kController = R"({
  "name": "Emotes",
  "clips": [{"name": "Wave", "length": 1.5, "loop": false}, {"name": "Zero", "length": 0.0, "loop": false}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle"}, {"name": "Wave", "clip": "Wave"}]}]
})";

// Writes what the syncher tells it into a shared trace.
class RecordingEvent : public SynchedAnimationEvent {
 public:
  // The trace is held by reference, so it must outlive the event; the fixture owns it.
  RecordingEvent(std::string name, float delay, std::vector<std::string>& trace)
      : SynchedAnimationEvent(delay), name_(std::move(name)), log_(trace) {}
  Actions AnimationStart(engine::Ref<engine::Animator>& a) override {
    // Logging comes before the base call, so this entry precedes whatever the base sets off.
    log_.push_back(name_ + ":start");
    return SynchedAnimationEvent::AnimationStart(a);
  }
  Actions AnimationEnd(engine::Ref<engine::Animator>& a) override {
    log_.push_back(name_ + ":end");
    return SynchedAnimationEvent::AnimationEnd(a);
  }
  Actions EventTriggered(engine::Ref<engine::Animator>& a) override {
    log_.push_back(name_ + ":trigger");
    return SynchedAnimationEvent::EventTriggered(a);
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

class AnimationsSyncherTest : public EngineFixture {
 protected:
  // The base fixture is set up first, before the syncher instance is fetched.
  void SetUp() override {
    EngineFixture::SetUp();
    syncher = AnimationsSyncher::Instance();
    controller = engine::AnimatorController::Parse(kController, "emotes.json");
  }
  engine::Animator* MakeAnimator(const std::string& name) {
    auto* a = CreateObject(name)->AddComponent<engine::Animator>();
    a->SetRuntimeAnimatorController(controller);
    return a;
  }
  std::shared_ptr<RecordingEvent> Event(std::string name, float delay) {
    return std::make_shared<RecordingEvent>(std::move(name), delay, trace);
  }
  size_t CountOf(const std::string& entry) const { return static_cast<size_t>(std::count(trace.begin(), trace.end(), entry)); }

  AnimationsSyncher* syncher = nullptr;
  std::shared_ptr<engine::AnimatorController> controller;
  std::vector<std::string> trace;
};

// The first animation spans 0 to 0.6 and the second 0.5 to 1.5, so they overlap and the second
// outlives the first. The 0.6 is the length passed in; the controller's 1.5 for Wave plays no part
// in the timing.
TEST_F(AnimationsSyncherTest, EventsFireOnTheGroupClockAndEndsRepeatUntilTheGroupLeaves) {
  engine::Animator* local = MakeAnimator("Local");
  std::vector<AnimationsSyncher::CompositeAnimation> animations;
  // Times are on the group's clock: "late" at 0.3 fires before "b" starts at 0.5.
  animations.emplace_back(local, "Wave", 0.6f, 0.0f,
                          std::vector<AnimationsSyncher::EventPtr>{Event("a0", 0.0f), Event("late", 0.3f)});
  animations.emplace_back(nullptr, "Wave", 1.0f, 0.5f, std::vector<AnimationsSyncher::EventPtr>{Event("b", 0.5f)});
  auto group = syncher->Synch(std::move(animations));

  // The delay-0 animation and its time-0 event ran inside Synch, trigger first.
  EXPECT_EQ(trace, (std::vector<std::string>{"a0:trigger", "a0:start", "late:start"}));
  local->Update(0.0f);
  EXPECT_TRUE(local->GetCurrentAnimatorStateInfo(0).IsName("Wave"));

  StepSeconds(0.35, 0.05);
  EXPECT_EQ(CountOf("late:trigger"), 1u);
  // Only 0.35 seconds have been stepped, short of the 0.5 delay.
  EXPECT_EQ(CountOf("b:start"), 0u);
  StepSeconds(0.2, 0.05);
  // "b" triggered before it started, in the same update.
  EXPECT_EQ(CountOf("b:trigger"), 1u);
  EXPECT_EQ(CountOf("b:start"), 1u);
  EXPECT_EQ(CountOf("a0:end"), 0u);
  StepSeconds(0.2, 0.05);
  // The first animation ended at 0.6 and its ends repeat while "b" plays.
  EXPECT_GE(CountOf("a0:end"), 2u);
  // Both events belong to the first animation, so each AnimationEnd call reaches both and their
  // counts stay equal.
  EXPECT_EQ(CountOf("a0:end"), CountOf("late:end"));
  ASSERT_EQ(syncher->animationsGroups.size(), 1u);

  // This brings the stepped time to 0.35 + 0.2 + 0.2 + 1.0 = 1.75 seconds, past the second
  // animation's end at 1.5.
  StepSeconds(1.0, 0.05);
  EXPECT_TRUE(syncher->animationsGroups.empty());
  const size_t ends = CountOf("b:end");
  // By then nothing else is playing, so the update that ends "b" also removes the group and the
  // end cannot repeat.
  EXPECT_EQ(ends, 1u);
  StepFrames(3);
  EXPECT_EQ(CountOf("b:end"), ends);
}

// At time 0 the 0.2 delay is not reached, so no animation starts and the group leaves in its first
// update. "now" at -1.0 is already due and fires; "later" at 0.1 never gets its turn.
TEST_F(AnimationsSyncherTest, AGroupOfOnlyDelayedAnimationsLeavesAtOnce) {
  std::vector<AnimationsSyncher::CompositeAnimation> animations;
  animations.emplace_back(nullptr, "Wave", 1.0f, 0.2f,
                          std::vector<AnimationsSyncher::EventPtr>{Event("now", -1.0f), Event("later", 0.1f)});
  syncher->Synch(std::move(animations));
  EXPECT_EQ(trace, (std::vector<std::string>{"now:trigger"}));
  EXPECT_TRUE(syncher->animationsGroups.empty());
  // Half a second passes both the 0.1 event and the 0.2 delay, so either would show up in the
  // trace if the group were still walked.
  StepSeconds(0.5);
  EXPECT_EQ(trace.size(), 1u);
}

// "b" has a delay of 1.0 and has not started when the group is aborted, yet it receives its end
// too.
TEST_F(AnimationsSyncherTest, AbortEndsEveryAnimationOnceAndTheGroupLeavesSilently) {
  std::vector<AnimationsSyncher::CompositeAnimation> animations;
  animations.emplace_back(nullptr, "Wave", 2.0f, 0.0f, std::vector<AnimationsSyncher::EventPtr>{Event("a", 0.0f)});
  animations.emplace_back(nullptr, "Wave", 2.0f, 1.0f, std::vector<AnimationsSyncher::EventPtr>{Event("b", 1.0f)});
  auto group = syncher->Synch(std::move(animations));
  Step();
  // Clearing the trace leaves only what Abort itself causes.
  trace.clear();
  group->Abort();
  EXPECT_TRUE(group->IsAborted());
  // The ends run inside Abort, in list order, without waiting for an update.
  EXPECT_EQ(trace, (std::vector<std::string>{"a:end", "b:end"}));
  StepSeconds(2.0);
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_TRUE(syncher->animationsGroups.empty());
}

// No frame passes between the two Synch calls, so the first group's second advance can come only
// from the second call. With a deltaTime of 0.1, the first timer goes from 0.1 to 0.2 while the
// second reads 0.1.
TEST_F(AnimationsSyncherTest, SynchRunsAFullUpdateThatAdvancesEveryGroup) {
  Step(0.1);
  auto first = syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Wave", 5.0f)});
  const float afterOwnSynch = first->internalTimer;
  EXPECT_FLOAT_EQ(afterOwnSynch, engine::Time::deltaTime());
  auto second = syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Wave", 5.0f)});
  EXPECT_FLOAT_EQ(first->internalTimer, afterOwnSynch + engine::Time::deltaTime());
  EXPECT_FLOAT_EQ(second->internalTimer, engine::Time::deltaTime());
}

// The end callback returns an action in the same update that empties the group list. Later updates
// return early on the empty list, so the action waits.
TEST_F(AnimationsSyncherTest, DeferredActionsWaitForAnUpdateThatFindsAGroup) {
  int ran = 0;
  auto event = Event("a", 0.0f);
  event->OnAnimationEnd = [&](engine::Ref<engine::Animator>&) {
    return SynchedAnimationEvent::Actions{[&] { ++ran; }};
  };
  syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Wave", 0.1f, 0.0f, {event})});
  StepSeconds(0.5);
  // The update that removed the group queued the action; no group since.
  EXPECT_TRUE(syncher->animationsGroups.empty());
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(syncher->actionsQueue.empty());
  // The new group is in the list before Step runs, so Step gets past its empty check and runs the
  // waiting action before walking the group.
  syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Wave", 1.0f)});
  EXPECT_EQ(ran, 1);
}

TEST_F(AnimationsSyncherTest, MismatchedListsAreLoggedAndPairedUpToTheShorter) {
  engine::Animator* a = MakeAnimator("A");
  engine::Animator* b = MakeAnimator("B");
  engine::Animator* c = MakeAnimator("C");
  // Three animators against two states give two pairs; the third animator is left out.
  auto group = syncher->Synch({a, b, c}, {"Wave", "Wave"});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "animators array and clipsNames array must have the same size"));
  EXPECT_EQ(group->compositeAnimations.size(), 2u);
  // Length 0: both end at once, and the group is gone after its first update.
  EXPECT_TRUE(group->compositeAnimations[0].hasbeenPlayed);
  // Each animation started inside Synch, which kept the group for one more update. Here the timer
  // has reached 0 + 0, so both end and the group leaves.
  Step();
  EXPECT_TRUE(syncher->animationsGroups.empty());
}

// The outer event fires at 0.2, during a walk, and its callback synchs a second group. The nested
// timer can read 0.05 only after a single step, so the trigger has to fall in the last of the five
// 0.05 steps.
TEST_F(AnimationsSyncherTest, ASynchFromACallbackJoinsTheRunningWalkOnce) {
  AnimationsSyncher::GroupPtr nested;
  auto event = Event("outer", 0.2f);
  event->OnEventTriggered = [&](engine::Ref<engine::Animator>&) {
    // Synch only appends here, because a walk is under way, and returns the group before it has
    // been stepped.
    nested = syncher->Synch({AnimationsSyncher::CompositeAnimation(
        nullptr, "Wave", 1.0f, 0.0f, {Event("inner", 0.0f)})});
    // Not started yet: the running walk takes it in its turn.
    EXPECT_FALSE(nested->compositeAnimations[0].hasbeenPlayed);
    return SynchedAnimationEvent::Actions{};
  };
  auto outer = syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Wave", 1.0f, 0.0f, {event})});
  StepSeconds(0.25, 0.05);
  ASSERT_NE(nested, nullptr);
  EXPECT_TRUE(nested->compositeAnimations[0].hasbeenPlayed);
  EXPECT_EQ(CountOf("inner:trigger"), 1u);
  EXPECT_EQ(CountOf("inner:start"), 1u);
  // Stepped once in the frame it was made, like a group synched outside.
  EXPECT_FLOAT_EQ(nested->internalTimer, 0.05f);
  // Both animations last 1.0 second, so neither group has left yet.
  EXPECT_EQ(syncher->animationsGroups.size(), 2u);
}

TEST_F(AnimationsSyncherTest, ClipLengthsComeFromTheController) {
  AnimationsSyncher::CompositeAnimation withAnimator(MakeAnimator("A"), "Wave");
  EXPECT_FLOAT_EQ(withAnimator.GetClipLength("Wave"), 1.5f);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "clip not found"), 0u);
  EXPECT_FLOAT_EQ(withAnimator.GetClipLength("Zero"), 0.0f);
  EXPECT_FLOAT_EQ(withAnimator.GetClipLength("Missing"), -1.0f);
  AnimationsSyncher::CompositeAnimation bare(nullptr, "Wave");
  EXPECT_FLOAT_EQ(bare.GetClipLength("Wave"), -1.0f);
  // The three errors come from the zero-length clip, the missing clip and the absent animator; the
  // successful Wave lookup logs nothing.
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "clip not found"), 3u);
}

}  // namespace
