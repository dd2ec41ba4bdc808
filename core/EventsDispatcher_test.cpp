/*
 * Checks the hub's two kinds of record: live ones that hold listeners, and remembered ones that
 * replay an unheard event to later subscribers. The owners are local ints, used only for their
 * addresses, which together with the method name identify a listener.
 */
#include "core/EventsDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <vector>

#include "testing/EngineFixture.h"

namespace {

using EventsDispatcherNamespace::EventsDispatcher;
template <class... Args>
using Listener = EventsDispatcher::Listener<Args...>;

class EventsDispatcherTest : public EngineFixture {};

TEST_F(EventsDispatcherTest, AnEventNobodyHeardReachesLaterSubscribersOfItsTypesWithItsFirstValues) {
  EventsDispatcher& hub = EventsDispatcher::Get();
  hub.Invoke<int32_t>("goal", 3);
  hub.Invoke<int32_t>("goal", 5);  // the first values stay
  std::vector<int32_t> f, g;
  std::vector<std::string> text;
  int f_owner = 0, g_owner = 0, text_owner = 0;
  hub.Subscribe<int32_t>("goal", {&f_owner, "f", [&](int32_t v) { f.push_back(v); }});
  hub.Subscribe<int32_t>("goal", {&g_owner, "g", [&](int32_t v) { g.push_back(v); }});
  // The name matches but the value type does not, so the remembered int is not replayed. This
  // listener gets a second record under the same name, hidden behind the int32_t one.
  hub.Subscribe<std::string>("goal", {&text_owner, "t", [&](std::string v) { text.push_back(v); }});
  EXPECT_EQ(f, std::vector<int32_t>{3});
  EXPECT_EQ(g, std::vector<int32_t>{3});
  EXPECT_TRUE(text.empty()) << "other parameter types";

  hub.Invoke<int32_t>("goal", 7);
  EXPECT_EQ(f, (std::vector<int32_t>{3, 7}));
  EXPECT_EQ(g, (std::vector<int32_t>{3, 7}));
}

TEST_F(EventsDispatcherTest, AnObjectsMethodIsStoredOnceAndTheLastLeaverDropsTheRecord) {
  EventsDispatcher& hub = EventsDispatcher::Get();
  int owner = 0;
  int32_t calls = 0;
  hub.Subscribe<>("kickoff", {&owner, "OnKickoff", [&] { ++calls; }});
  // Same owner and same method name, so this listener is discarded and the next Invoke counts 1,
  // not 2.
  hub.Subscribe<>("kickoff", {&owner, "OnKickoff", [&] { ++calls; }});
  hub.Invoke<>("kickoff");
  EXPECT_EQ(calls, 1);
  hub.Unsubscribe<>("kickoff", &owner, "OnKickoff");
  EXPECT_EQ(hub.StandardEventCount(), 0u);

  // With nobody left the event is remembered for the next subscriber.
  hub.Invoke<>("kickoff");
  hub.Subscribe<>("kickoff", {&owner, "OnKickoff", [&] { ++calls; }});
  // One call came from the first Invoke and one from the replay made inside Subscribe.
  EXPECT_EQ(calls, 2);
}

// The immediate call of a remembered event may change the subscriptions; the
// listener being added must still land in the live record.
TEST_F(EventsDispatcherTest, AListenerWhosePendingCallEmptiesTheRecordIsStillSubscribed) {
  EventsDispatcher& hub = EventsDispatcher::Get();
  std::vector<std::string> calls;
  int first = 0, second = 0;
  hub.Invoke<int32_t>("goal", 3);
  hub.Subscribe<int32_t>("goal", {&first, "First", [&](int32_t v) { calls.push_back("first " + std::to_string(v)); }});
  hub.Subscribe<int32_t>("goal", {&second, "Second", [&](int32_t v) {
                                    calls.push_back("second " + std::to_string(v));
                                    // Runs inside Subscribe, before Second is stored. First is the
                                    // only listener then, so the record is erased and Subscribe
                                    // has to create a new one. At the later Invoke this call finds
                                    // nothing to remove.
                                    hub.Unsubscribe<int32_t>("goal", &first, "First");
                                  }});
  EXPECT_EQ(hub.StandardEventCount(), 1u);
  hub.Invoke<int32_t>("goal", 9);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "second 3", "second 9"}));
}

TEST_F(EventsDispatcherTest, AThrowingListenerStopsTheRestAndReachesTheRaiser) {
  EventsDispatcher& hub = EventsDispatcher::Get();
  int a = 0, b = 0;
  bool secondCalled = false;
  hub.Subscribe<int32_t, float>("shot", {&a, "A", [](int32_t, float) { throw std::runtime_error("bad"); }});
  hub.Subscribe<int32_t, float>("shot", {&b, "B", [&](int32_t, float) { secondCalled = true; }});
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((hub.Invoke<int32_t, float>("shot", 1, 2.0f)), std::runtime_error);
  EXPECT_FALSE(secondCalled);
}

}  // namespace
