/*
 * Exercises the dispatchers through what a caller can observe: which callbacks run, in what order
 * and with which arguments, and whether a cached publish list or a subscriber's reverse entry
 * exists. Subscribers are mostly local ints whose address alone matters, as the key. Callbacks
 * write to the locals of their test by reference, so nothing may publish to them after that test
 * ends. The last test covers GenericParameters, a store of named values.
 */
#include "core/EventDispatcher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GenericParameters.h"

namespace {

using Quillon::Core::EventDispatcher;
using Quillon::Core::MultipleParametersEventDispatcher;
using Quillon::Core::ParameterArray;

TEST(EventDispatcherTest, PublishCallsSubscribersInOrderAndReusesItsList) {
  EventDispatcher<int, std::string> dispatcher;
  std::vector<std::string> seen;
  int s1 = 0, s2 = 0;
  // Event 1 has no subscribers yet, so this publish must return without building a list.
  dispatcher.Publish(1, "nobody");
  EXPECT_FALSE(dispatcher.HasCachedPublishList());  // nothing was collected
  dispatcher.AddSubscriber(1, [&](const int& e, const std::string& a) { seen.push_back("s1:" + std::to_string(e) + a); }, &s1);
  dispatcher.AddSubscriber(1, [&](const int& e, const std::string& a) { seen.push_back("s2:" + std::to_string(e) + a); }, &s2);
  // A second subscription of the same subscriber replaces its callback.
  dispatcher.AddSubscriber(1, [&](const int& e, const std::string& a) { seen.push_back("S1:" + std::to_string(e) + a); }, &s1);
  dispatcher.Publish(1, "x");
  // Replacing the callback of s1 keeps its place in the order: the new one still runs before s2,
  // and the old one, which would have added "s1:1x", is gone.
  EXPECT_EQ(seen, (std::vector<std::string>{"S1:1x", "s2:1x"}));
  EXPECT_TRUE(dispatcher.HasCachedPublishList());
}

TEST(EventDispatcherTest, RemovingKeepsOtherEventsAndDropsTheReverseEntryLast) {
  EventDispatcher<int, int> dispatcher;
  int s = 0;
  int calls = 0;
  dispatcher.AddSubscriber(1, [&](const int&, const int&) { ++calls; }, &s);
  dispatcher.AddSubscriber(2, [&](const int&, const int&) { ++calls; }, &s);
  // One subscriber holds events 1 and 2, so its reverse entry has to outlive this removal and go
  // only with the second one.
  dispatcher.RemoveSubscriber(1, &s);
  EXPECT_FALSE(dispatcher.IsSubscribed(1, &s));
  EXPECT_TRUE(dispatcher.IsSubscribed(2, &s));
  EXPECT_TRUE(dispatcher.HasReverseEntry(&s));
  dispatcher.RemoveSubscriber(2, &s);
  EXPECT_FALSE(dispatcher.HasReverseEntry(&s));
  dispatcher.Publish(1, 0);
  dispatcher.Publish(2, 0);
  EXPECT_EQ(calls, 0);
}

TEST(EventDispatcherTest, ANullSubscriberIsKeyedByItsCallback) {
  EventDispatcher<std::string, int> dispatcher;
  int calls = 0;
  // No subscriber is passed, so the returned key is what the test needs to remove this callback
  // again.
  auto key = dispatcher.AddSubscriber("e", [&](const std::string&, const int&) { ++calls; });
  ASSERT_NE(key, nullptr);
  dispatcher.Publish("e", 1);
  dispatcher.RemoveSubscriber("e", key);
  dispatcher.Publish("e", 1);
  EXPECT_EQ(calls, 1);
}

// A key made for a subscription without a subscriber stays its own while in
// use, also after its callback was replaced under that key.
TEST(EventDispatcherTest, ANullSubscribersKeyIsNeverHandedOutAgainWhileInUse) {
  EventDispatcher<int, int> dispatcher;
  std::vector<std::string> seen;
  const auto key = dispatcher.AddSubscriber(1, [&](const int&, const int&) { seen.push_back("first"); });
  // Passing the key as the subscriber replaces the callback "first" instead of adding a second one
  // beside it.
  dispatcher.AddSubscriber(1, [&](const int&, const int&) { seen.push_back("replaced"); }, key);
  std::vector<Quillon::Core::SubscriberKey> others;
  // Several keys are drawn while the first is still subscribed, since a clash might only show on a
  // later one.
  for (int i = 0; i < 4; ++i) {
    others.push_back(dispatcher.AddSubscriber(2, [&](const int&, const int&) { seen.push_back("other"); }));
    EXPECT_NE(others.back(), key);
  }
  // With these gone, publishing event 2 adds no "other" to the list.
  for (const auto other : others) dispatcher.RemoveSubscriber(2, other);
  dispatcher.Publish(1, 0);
  dispatcher.Publish(2, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"replaced"});
  // Once its last subscription goes, the key is free again.
  dispatcher.RemoveSubscriber(1, key);
  EXPECT_FALSE(dispatcher.HasReverseEntry(key));
}

TEST(EventDispatcherTest, NestedPublishGetsItsOwnListAndFailuresReachThePublisher) {
  EventDispatcher<int, int> dispatcher;
  std::vector<int> seen;
  int a = 0, b = 0;
  dispatcher.AddSubscriber(1, [&](const int&, const int& v) {
    seen.push_back(v);
    // Only the value 0 publishes again; without this condition the nested call would recurse
    // without end.
    if (v == 0) dispatcher.Publish(1, 1);
  }, &a);
  dispatcher.AddSubscriber(1, [&](const int&, const int& v) { seen.push_back(10 + v); }, &b);
  dispatcher.Publish(1, 0);
  // The outer call gives 0 to the first callback, which publishes 1 before returning: that inner
  // run adds 1 and 11. Then the outer run goes on to the second callback with its own value and
  // adds 10.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));

  EventDispatcher<int, int> failing;
  int after = 0;
  failing.AddSubscriber(1, [](const int&, const int&) { throw std::runtime_error("x"); }, &a);
  failing.AddSubscriber(1, [&](const int&, const int&) { ++after; }, &b);
  EXPECT_THROW(failing.Publish(1, 0), std::runtime_error);
  // The throwing callback was subscribed first, so the second is never reached, and a publish that
  // ends in an exception leaves no cached list.
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(failing.HasCachedPublishList());
}

TEST(EventDispatcherTest, MultipleParametersPublishWithoutArgumentsSendsOneEmptyValue) {
  MultipleParametersEventDispatcher<int> dispatcher;
  size_t size = 0;
  bool empty = false;
  int s = 0;
  dispatcher.AddSubscriber(3, [&](const int&, const ParameterArray& args) {
    size = args.size();
    // The emptiness check has to come first, because args[0] on an empty list is undefined.
    empty = !args.empty() && !args[0].has_value();
  }, &s);
  dispatcher.Publish(3, nullptr);
  EXPECT_EQ(size, 1u);
  EXPECT_TRUE(empty);

  int global = 0;
  EventDispatcher<>::GlobalInstance().AddSubscriber("ad_shown", [&](const std::string&, const ParameterArray& args) {
    // any_cast throws unless the stored type is exactly int, which std::any(7) provides.
    global = std::any_cast<int>(args.at(0));
  }, &s);
  EventDispatcher<>::GlobalInstance().Publish("ad_shown", ParameterArray{std::any(7)});
  EXPECT_EQ(global, 7);
  // The global dispatcher outlives this test, while the callback refers to a local variable, so
  // the subscription must go before the test returns.
  EventDispatcher<>::GlobalInstance().RemoveAllSubscribers();
}

TEST(GenericParametersTest, LookupsCopiesAndUpdates) {
  Quillon::Core::GenericParameters params;
  params.AddParameter("sku", std::string("coins_1"));
  params.AddParameter("price", 199);
  EXPECT_EQ(params.TryGetParamterValue<int>("price", 0), 199);
  // An empty name, a missing name and a value of another type all yield the caller's fallback. The
  // fallbacks differ (5, 6, 7) so that each result can be told from the stored 199.
  EXPECT_EQ(params.TryGetParamterValue<int>("", 5), 5);
  EXPECT_EQ(params.TryGetParamterValue<int>("missing", 6), 6);
  EXPECT_EQ(params.TryGetParamterValue<int>("sku", 7), 7);  // another type
  EXPECT_FALSE(params.TryGetParamterValue("").has_value());

  Quillon::Core::GenericParameters clone = params.GetParametersClone();
  // The clone has its own entries: setting its price to 99 leaves 199 in the original.
  clone.AddParameter("price", 99);
  EXPECT_EQ(params.TryGetParamterValue<int>("price", 0), 199);

  Quillon::Core::GenericParameters update;
  update.AddParameter("price", 299);
  update.AddParameter("store", std::string("play"));
  // Updating merges: price goes from 199 to 299, store is added, and sku, which the update lacks,
  // stays.
  params.UpdateParameters(update);
  EXPECT_EQ(params.TryGetParamterValue<int>("price", 0), 299);
  EXPECT_EQ(params.TryGetParamterValue<std::string>("store", ""), "play");
  EXPECT_EQ(params.TryGetParamterValue<std::string>("sku", ""), "coins_1");
}

}  // namespace
