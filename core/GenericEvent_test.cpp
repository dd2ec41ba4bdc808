/*
 * Covers an event's callbacks from both sides. The first test lets a real syncher drive the event
 * through stepped time and records the order of calls; the second calls the event's methods
 * directly, with no callbacks set and a default-made animator reference.
 */
#include "core/GenericEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/EngineFixture.h"
#include "ui/widgets/AnimationsSyncher.h"

namespace {

class GenericEventTest : public EngineFixture {};

TEST_F(GenericEventTest, ActionsRunInsideTheSynchersCallbacksAndHandBackNothing) {
  std::vector<std::string> calls;
  auto event = std::make_shared<GenericEvent>(
      0.1f, [&] { calls.push_back("trigger"); }, [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); });
  // The base's listeners still hear, but what they return is dropped.
  event->OnEventTriggered = [&](engine::Ref<engine::Animator>&) {
    // Recorded after "trigger" below, which pins the order: the event's own callback first, then
    // the base's listener.
    calls.push_back("base trigger");
    return SynchedAnimationEvent::Actions{[&] { calls.push_back("deferred"); }};
  };
  AnimationsSyncher* syncher = AnimationsSyncher::Instance();
  syncher->Synch({AnimationsSyncher::CompositeAnimation(nullptr, "Cheer", 0.2f, 0.0f, {event})});
  EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
  // Past the event's 0.1 s delay, but the end callback has not run yet.
  StepSeconds(0.15, 0.05);
  EXPECT_TRUE(event->Triggered());
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "trigger", "base trigger"}));
  StepSeconds(0.2, 0.05);
  EXPECT_EQ(calls.back(), "end");
  EXPECT_TRUE(syncher->actionsQueue.empty());
  // The returned action must not run later either, so the whole record is searched.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "deferred"), 0);
}

TEST_F(GenericEventTest, MissingActionsAreSkipped) {
  GenericEvent event(0.0f, nullptr);
  engine::Ref<engine::Animator> none;
  EXPECT_TRUE(event.AnimationStart(none).empty());
  EXPECT_TRUE(event.EventTriggered(none).empty());
  EXPECT_TRUE(event.Triggered());
  EXPECT_TRUE(event.AnimationEnd(none).empty());
}

}  // namespace
