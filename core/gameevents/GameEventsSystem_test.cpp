/*
 * Drives the event bus end to end with one concrete event kind whose overrides, like the delegates
 * of the subscribed items, append a line to one shared trace. Comparing the trace with an expected
 * list checks both what ran and in which order: the kind's trigger, the delegates whose condition
 * passed, then the kind's after step. Setting up a subscription can add a startup line, so tests
 * interested only in dispatch clear the trace just before they trigger. The last test checks the
 * payload text and the builder without touching the bus.
 */
#include "core/gameevents/GameEventsSystem.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace getest {

// A function-local static is built on first use, so event kinds may append to it at any moment. It
// outlives each test, which is why SetUp has to clear it.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class test_score_evt : public RYGameEvents::GameEventFunction {
 public:
  void Startup() override { Trace().push_back("startup"); }
  void Trigger(const RYGameEvents::GameEventTriggerData& d) override { Trace().push_back("trigger " + d.ToString()); }
  void AfterTrigger(const RYGameEvents::GameEventTriggerData&,
                    const std::vector<RYGameEvents::GameEventItem*>* updated) override {
    // A null list and a list with entries are told apart: null prints "after none", two entries
    // print "after 2".
    Trace().push_back("after " + (updated ? std::to_string(updated->size()) : std::string("none")));
  }
};

// The pure virtual method keeps this kind abstract, so no instance of it can exist. It is
// registered all the same, to check that discovery passes over it and that its lookup gives null.
class TestAbstractKind : public RYGameEvents::GameEventFunction {
 public:
  virtual void Kind() = 0;
};

}  // namespace getest

// Registration under the GameEventFunction base is what lets discovery find the kinds.
ENGINE_REGISTER_TYPE(getest::test_score_evt, RYGameEvents::GameEventFunction);
ENGINE_REGISTER_TYPE(getest::TestAbstractKind, RYGameEvents::GameEventFunction);

namespace {

using namespace RYGameEvents;
using getest::Trace;

class GameEventsSystemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Cleared after the base set-up, so lines written during that step are dropped too.
    Trace().clear();
  }

  // An item whose binding to score_evt records its action text.
  std::shared_ptr<GameEventItem> MakeItem(const std::string& condition, const std::string& action) {
    auto item = std::make_shared<GameEventItem>();
    auto binding = GameEventFunctionToDelegateBuilder()
                       .ChooseGameEventFunction<getest::test_score_evt>()
                       .ChooseConditionDescriptor(condition)
                       .AddDelegate([](GameEventItem*, const GameEventTriggerData*,
                                       const std::string& a) { Trace().push_back("delegate " + a); },
                                    action)
                       .Create();
    // The same shared binding is added twice and must count once; otherwise each dispatch would
    // record the delegate line twice.
    item->AddEventFunctionToDelegate(binding);
    item->AddEventFunctionToDelegate(binding);  // once only
    EXPECT_EQ(item->GetEventFunctionsNumber(), 1);
    return item;
  }
};

// The comparison is strict: a score of 3 passes and 2 does not. The kind's own trigger and after
// steps run in both cases, but with 2 no delegate runs and the after step gets a null list.
TEST_F(GameEventsSystemTest, TheBusFiresOnlyWhenTheConditionHolds) {
  GameEventsSystem::Initialize();
  ASSERT_NE(GameEventsSystem::GetGameEventFunction(typeid(getest::test_score_evt)), nullptr);
  EXPECT_EQ(GameEventsSystem::GetGameEventFunction(typeid(getest::TestAbstractKind)), nullptr);
  auto item = MakeItem("CHECK(VAR(score) > 2)", "UPDATE(1)");
  engine::GameObject* owner = CreateObject("Missions");
  GameEventsSystem::AddGameEventItem(item, owner);
  // Drops the startup line, so the expected list holds dispatch steps only.
  Trace().clear();
  GameEventsSystem::TriggerGameEvent<getest::test_score_evt>(GameEventTriggerData("score", int32_t{3}));
  GameEventsSystem::TriggerGameEvent<getest::test_score_evt>(GameEventTriggerData("score", int32_t{2}));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"trigger score:3", "delegate UPDATE(1)", "after 1", "trigger score:2",
                                               "after none"}));
}

// The condition lacks its right operand. The bad item is subscribed first, so seeing "delegate
// good" shows that the dispatch goes on past the failure, and "after 1" counts only the good item.
// The error reaches the log, not the caller.
TEST_F(GameEventsSystemTest, ABadConditionFailsThatSubscriptionOnly) {
  auto bad = MakeItem("CHECK(VAR(score) >)", "bad");
  auto good = MakeItem("", "good");
  GameEventsSystem::AddGameEventItem(bad, nullptr);
  GameEventsSystem::AddGameEventItem(good, nullptr);
  Trace().clear();
  EXPECT_NO_THROW(GameEventsSystem::TriggerGameEvent<getest::test_score_evt>(GameEventTriggerData("score", int32_t{3})));
  EXPECT_EQ(Trace(), (std::vector<std::string>{"trigger score:3", "delegate good", "after 1"}));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "invalid expression"));
}

TEST_F(GameEventsSystemTest, EarlyTriggersAreReplayedAfterTheFirstSubscription) {
  // Nothing has initialised the bus yet, so the trigger is queued and no callback runs.
  GameEventsSystem::TriggerGameEvent<getest::test_score_evt>(GameEventTriggerData("score", int32_t{5}));
  EXPECT_EQ(GameEventsSystem::ProxyCount(), 1u);
  EXPECT_TRUE(Trace().empty());
  GameEventsSystem::AddGameEventItem(MakeItem("", "late"), nullptr);
  // The replay comes after startup and after the new subscription is in place, so the late item
  // still receives the score of 5. The queue is empty afterwards.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"startup", "trigger score:5", "delegate late", "after 1"}));
  EXPECT_EQ(GameEventsSystem::ProxyCount(), 0u);
}

// The list size goes 1 (the repeat is ignored), 3 with b and c, then 1 when the owner's two
// entries go. Adding d makes 2, and the final removal takes both c and d.
TEST_F(GameEventsSystemTest, DuplicatesAndRemovalByRequestor) {
  auto item = MakeItem("", "a");
  engine::GameObject* owner = CreateObject("Owner");
  GameEventsSystem::AddGameEventItem(item, owner);
  GameEventsSystem::AddGameEventItem(item, owner);
  // This pointer is read again after later additions and removals, so the test relies on the list
  // staying at the same address.
  const auto* list = GameEventsSystem::Subscriptions(typeid(getest::test_score_evt));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 1u);
  GameEventsSystem::AddGameEventItem(MakeItem("", "b"), owner);
  GameEventsSystem::AddGameEventItem(MakeItem("", "c"), nullptr);
  EXPECT_EQ(list->size(), 3u);
  GameEventsSystem::RemoveAllGameEventItemsOfRequestor(owner);
  EXPECT_EQ(list->size(), 1u);
  GameEventsSystem::RemoveGameEventItem(item, owner);  // already gone: nothing
  EXPECT_EQ(list->size(), 1u);
  // A destroyed requestor compares equal to none.
  engine::GameObject* gone = CreateObject("Gone");
  GameEventsSystem::AddGameEventItem(MakeItem("", "d"), gone);
  // Once the object is destroyed its Requestor yields null instead of the old address, so it
  // matches the nullptr requestor used in the next call.
  engine::Object::DestroyImmediate(gone);
  GameEventsSystem::RemoveAllGameEventItemsOfRequestor(nullptr);
  EXPECT_EQ(list->size(), 0u);
}

TEST_F(GameEventsSystemTest, ItemsSubscribedDuringADispatchAreReachedInIt) {
  // Captured by value in the delegate below, which keeps the item alive until it is subscribed.
  auto late = MakeItem("", "late");
  auto item = std::make_shared<GameEventItem>();
  item->AddEventFunctionToDelegate(GameEventFunctionToDelegateBuilder::CreateWithSingleDelegate(
      typeid(getest::test_score_evt),
      [late](GameEventItem*, const GameEventTriggerData*, const std::string&) {
        Trace().push_back("first");
        GameEventsSystem::AddGameEventItem(late, nullptr);
      },
      "x"));
  GameEventsSystem::AddGameEventItem(item, nullptr);
  Trace().clear();
  // The list grows while it is being walked, and the new entry is still reached in the same pass,
  // hence "after 2". A dispatch that held iterators or a fixed count would break this.
  GameEventsSystem::TriggerGameEvent<getest::test_score_evt>(GameEventTriggerData());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"trigger Empty GameEventTriggerData", "first", "delegate late",
                                               "after 2"}));
}

TEST(GameEventTriggerDataTest, TextAndLookups) {
  GameEventTriggerData data("a", int32_t{1}, "b", std::string("x"));
  // Adding a present key replaces its value, even with another type, and keeps its position: a
  // goes from 1 to 2.5 and stays first.
  data.AddData("a", 2.5);
  // A key with an empty value still counts as present, unlike the unknown key z.
  data.AddData("c", GameEventValue{});
  data.AddData("d", true);
  EXPECT_EQ(data.ToString(), "a:2.5; b:x; c:null; d:True");
  EXPECT_TRUE(data.HasData("c"));
  EXPECT_FALSE(data.GetData("z").has_value());
  EXPECT_EQ(GameEventTriggerData().ToString(), "Empty GameEventTriggerData");

  GameEventFunctionToDelegateBuilder builder;
  // The first Create hands over the binding even though nothing was chosen; the builder is then
  // spent and gives null.
  EXPECT_NE(builder.Create(), nullptr);
  EXPECT_EQ(builder.Create(), nullptr);
}

}  // namespace
