/*
 * Pins down how Event behaves when handlers are removed, throw, or change the list in the middle
 * of a raise. The handlers append strings to a vector that is then compared whole, so wrong order,
 * missing calls and extra calls all show.
 */
#include "engine/Event.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

TEST(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeByToken) {
  engine::Event<int32_t> onScore;
  std::vector<std::string> calls;
  auto a = onScore.Subscribe([&](int32_t v) { calls.push_back("a" + std::to_string(v)); });
  onScore.Subscribe([&](int32_t v) { calls.push_back("b" + std::to_string(v)); });
  onScore(1);
  EXPECT_TRUE(onScore.Unsubscribe(a));
  // A token works once, and 0 matches no entry because tokens start at 1.
  EXPECT_FALSE(onScore.Unsubscribe(a));
  EXPECT_FALSE(onScore.Unsubscribe(0));
  onScore(2);
  EXPECT_THAT(calls, ElementsAre("a1", "b1", "b2"));
  EXPECT_EQ(onScore.Count(), 1u);
}

TEST(EventTest, ThrowingHandlerStopsTheRestAndReachesTheRaiser) {
  engine::Event<> onDone;
  std::vector<std::string> calls;
  onDone.Subscribe([&] { calls.push_back("first"); });
  onDone.Subscribe([&] { throw std::runtime_error("bad handler"); });
  onDone.Subscribe([&] { calls.push_back("third"); });
  EXPECT_THROW(onDone(), std::runtime_error);
  EXPECT_THAT(calls, ElementsAre("first"));
}

TEST(EventTest, ChangesDuringRaiseApplyToTheNextRaise) {
  engine::Event<> onTick;
  std::vector<std::string> calls;
  engine::EventToken second = 0;
  onTick.Subscribe([&] {
    calls.push_back("first");
    // Captured by reference, so it holds the token assigned below by the time the raise runs.
    onTick.Unsubscribe(second);
    onTick.Subscribe([&] { calls.push_back("added"); });
  });
  second = onTick.Subscribe([&] { calls.push_back("second"); });
  onTick();
  EXPECT_THAT(calls, ElementsAre("first", "second"));
  calls.clear();
  onTick();
  EXPECT_THAT(calls, ElementsAre("first", "added"));
}

// The raise holds what it started with: a handler that removes itself, and
// everything else, keeps its captures until it returns.
TEST(EventTest, AHandlerThatLeavesDuringItsCallKeepsItsCaptures) {
  engine::Event<int32_t> onValue;
  std::vector<std::string> calls;
  engine::EventToken self = 0;
  const std::string name = "self";
  // name is captured by copy, so it lives inside the handler and would go with it if the raise did
  // not hold the entry.
  self = onValue.Subscribe([&calls, &onValue, &self, name](int32_t v) {
    onValue.Clear();
    calls.push_back(name + std::to_string(v));
    onValue.Unsubscribe(self);
  });
  onValue.Subscribe([&calls](int32_t v) { calls.push_back("other" + std::to_string(v)); });
  onValue(1);
  // Clear emptied the list during the first raise, so this one adds nothing.
  onValue(2);
  EXPECT_THAT(calls, ElementsAre("self1", "other1"));
  EXPECT_EQ(onValue.Count(), 0u);
  EXPECT_FALSE(onValue.Unsubscribe(self));
}

}  // namespace
