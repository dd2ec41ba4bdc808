/*
 * Drives the engine's focus, pause and quit notices and checks what ApplicationEvents makes of
 * them. The quit flag and the Quitting event are checked separately, since they arrive by
 * different routes: the flag through a subscription to the application's notice, the event through
 * a component callback.
 */
#include "core/ApplicationEvents.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

using Quillon::Core::ApplicationEvents;

class ApplicationEventsTest : public EngineFixture {};

TEST_F(ApplicationEventsTest, EngineNoticesBecomeEventsInSubscriptionOrder) {
  ApplicationEvents* events = ApplicationEvents::Instance();
  ASSERT_NE(events, nullptr);
  EXPECT_FALSE(ApplicationEvents::IsQuitting());
  std::vector<std::string> seen;
  events->Focused.Subscribe([&](bool f) { seen.push_back(std::string("focus1:") + (f ? "1" : "0")); });
  events->Focused.Subscribe([&](bool f) { seen.push_back(std::string("focus2:") + (f ? "1" : "0")); });
  events->Paused.Subscribe([&](bool p) { seen.push_back(std::string("pause:") + (p ? "1" : "0")); });
  // Records the flag as seen from inside the handler, so the expected "quit(flag up)" proves that
  // it was set before the event was raised.
  events->Quitting.Subscribe([&] { seen.push_back(ApplicationEvents::IsQuitting() ? "quit(flag up)" : "quit"); });
  engine().ApplicationFocus(false);
  engine().ApplicationPause(true);
  engine().ApplicationQuit();
  EXPECT_EQ(seen, (std::vector<std::string>{"focus1:0", "focus2:0", "pause:1", "quit(flag up)"}));
  EXPECT_TRUE(ApplicationEvents::IsQuitting());
}

TEST_F(ApplicationEventsTest, QuitFlagFollowsTheApplicationNoticeOnlyWhileTheComponentLives) {
  // Inactive, it gets no component notices, yet still hears that the app quits.
  ApplicationEvents* events = ApplicationEvents::Instance();
  bool quittingRaised = false;
  events->Quitting.Subscribe([&] { quittingRaised = true; });
  // Separates the two routes: deactivation stops OnApplicationQuit, and with it Quitting, but
  // leaves the subscription made in Awake in place.
  events->gameObject()->SetActive(false);
  engine().ApplicationQuit();
  EXPECT_TRUE(ApplicationEvents::IsQuitting());
  EXPECT_FALSE(quittingRaised);

  // A new component starts the flag afresh; once destroyed it no longer listens.
  Restart();
  ApplicationEvents* fresh = ApplicationEvents::Instance();
  EXPECT_FALSE(ApplicationEvents::IsQuitting());
  // Runs OnDestroy, which unsubscribes; the quit that follows must therefore leave the flag at the
  // false set by the new component's Awake.
  engine::Object::DestroyImmediate(fresh->gameObject());
  engine().ApplicationQuit();
  EXPECT_FALSE(ApplicationEvents::IsQuitting());
}

TEST_F(ApplicationEventsTest, SubscribingFromAnotherThreadIsSafe) {
  ApplicationEvents* events = ApplicationEvents::Instance();
  int count = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) events->Paused.Subscribe([&](bool) { ++count; });
  });
  // Joining first means that all 100 subscriptions are in place before the pause is raised. The
  // handlers then run on this thread, so a plain int is enough for the count.
  worker.join();
  engine().ApplicationPause(false);
  EXPECT_EQ(count, 100);
}

}  // namespace
