/*
 * Checks the delta-time, date, recurring-date and event triggers, along with what they share:
 * activation limits, resets, published activation events, equality and configuration checks. Most
 * tests create a trigger from a configuration, enable it, and feed it clock values or events.
 * Record's callback notes the trigger's last activation time in activations_, so a test can tell a
 * scheduled time from the time of the update that delivered it.
 */
#include "promotions/engine/Trigger.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UnixTimeHelper.h"
#include "platform/DateTime.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/TriggerOnDate.h"
#include "promotions/engine/TriggerOnDeltaTime.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace {

using namespace promo_test;

class TriggerTest : public PromoEngineFixture {
 protected:
  // The clock value of each activation, in order.
  std::vector<int64_t> activations_;
  // Takes the address of the caller's pointer because the callback is needed before the trigger
  // exists. The caller has to fill that pointer before the first activation and keep it alive as
  // long as the trigger can call back.
  TriggerCallback Record(Trigger** self) {
    return [this, self] { activations_.push_back((*self)->LastActivationTimestamp()); };
  }
};

TEST_F(TriggerTest, DeltaTimeActivatesOnScheduledTimesOncePerUpdateOrAsOftenAsAllowed) {
  struct Case {
    bool moreThanOnce;
    std::vector<int64_t> afterTwoHundred;
    int64_t nextAfterTwoHundred;
  };
  // Both cases jump from 60 to 200, passing 120 and 180. With one activation per update only 120
  // is delivered and 180 stays pending; with more allowed both are delivered and 240 is next.
  for (const Case& c : {Case{false, {60, 120}, -1}, Case{true, {60, 120, 180}, 240}}) {
    activations_.clear();
    TriggerOnDeltaTimeConfig config;
    config.DeltaTime = 60;
    config.allowTriggerMoreThanOnceOnUpdate = c.moreThanOnce;
    Trigger* self = nullptr;
    auto trigger = config.InstantiateTrigger(Record(&self));
    self = trigger.get();
    trigger->EnableTrigger();
    trigger->SetCurrentTimestamp(0);
    trigger->SetCurrentTimestamp(59);
    EXPECT_TRUE(activations_.empty());
    trigger->SetCurrentTimestamp(60);
    EXPECT_EQ(activations_, std::vector<int64_t>{60});
    trigger->SetCurrentTimestamp(200);
    EXPECT_EQ(activations_, c.afterTwoHundred) << "more than once: " << c.moreThanOnce;
    EXPECT_EQ(trigger->TimeOfNextActivation(), c.nextAfterTwoHundred);
    if (!c.moreThanOnce) {
      // The pending activation comes with the next update and carries its scheduled time, 180, not
      // the update's 201.
      trigger->SetCurrentTimestamp(201);
      EXPECT_EQ(activations_.back(), 180);
    }
  }
}

TEST_F(TriggerTest, DeltaTimeOfZeroNeverActivatesAndTheClockNeverGoesBack) {
  // DeltaTime is left at its default, which must mean no activation at all rather than one on each
  // update.
  TriggerOnDeltaTimeConfig config;
  Trigger* self = nullptr;
  auto trigger = config.InstantiateTrigger(Record(&self));
  self = trigger.get();
  trigger->EnableTrigger();
  for (int64_t t : {0, 100, 1000}) trigger->SetCurrentTimestamp(t);
  EXPECT_TRUE(activations_.empty());
  // An earlier time is ignored, and the clock stays at 1000.
  trigger->SetCurrentTimestamp(10);
  EXPECT_EQ(trigger->CurrentTimestamp(), 1000);
}

TEST_F(TriggerTest, DatesActivateOnEachDateThenOnEveryUpdateWithNoTime) {
  TriggerOnDateConfig config;
  // The dates are given out of order on purpose: 100 must still come before 300.
  config.ActivationDates = {300, 100};
  Trigger* self = nullptr;
  auto trigger = config.InstantiateTrigger(Record(&self));
  self = trigger.get();
  trigger->EnableTrigger();
  trigger->SetCurrentTimestamp(50);
  EXPECT_EQ(trigger->TimeOfNextActivation(), 100);
  trigger->SetCurrentTimestamp(100);
  EXPECT_EQ(activations_, std::vector<int64_t>{100});
  EXPECT_EQ(trigger->TimeOfNextActivation(), 300);
  // An update between two dates activates nothing.
  trigger->SetCurrentTimestamp(150);
  trigger->SetCurrentTimestamp(300);
  EXPECT_EQ(activations_, (std::vector<int64_t>{100, 300}));
  // Once the dates are used up, each further update activates with -1 as its time. This test pins
  // that behaviour, so a change to it will show here.
  trigger->SetCurrentTimestamp(301);
  trigger->SetCurrentTimestamp(302);
  EXPECT_EQ(activations_, (std::vector<int64_t>{100, 300, -1, -1}));
}

// Builds the expected values from calendar fields in UTC with zero seconds, so the results do not
// depend on the machine's time zone.
int64_t Utc(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi) {
  return static_cast<int64_t>(
      Quillon::Core::UnixTimeHelper::ToUnixTimestamp(platform::DateTime(y, mo, d, h, mi, 0, platform::DateTimeKind::Utc)));
}

TEST_F(TriggerTest, RecurringRulesFindTheNextMatchingMinute) {
  // 2024-01-01 was a Monday.
  struct Case {
    DateComponents rule;
    int64_t at;
    int64_t next;
  };
  // On Monday at 10:00 the 9:00 slot has passed, so the rule moves on a week to 8 January; at 8:00
  // it is still ahead on the same day. With no weekday and a minute of -1, the clock's own minute
  // is kept: 7:15 leads to 9:15.
  const std::vector<Case> cases{
      {{WeekDay::Monday, 9, 0}, Utc(2024, 1, 1, 10, 0), Utc(2024, 1, 8, 9, 0)},
      {{WeekDay::Monday, 9, 0}, Utc(2024, 1, 1, 8, 0), Utc(2024, 1, 1, 9, 0)},
      {{WeekDay::None, 9, -1}, Utc(2024, 1, 1, 7, 15), Utc(2024, 1, 1, 9, 15)},
  };
  for (const Case& c : cases) EXPECT_EQ(TriggerOnRecurringDate::CalculateNextTimestamp(c.rule, c.at), c.next) << c.at;
  // The current minute itself is not later than the clock: the next occurrence is taken.
  TriggerOnRecurringDateConfig config;
  config.ActivationDates = {{WeekDay::Monday, 9, 0}};
  Trigger* self = nullptr;
  auto trigger = config.InstantiateTrigger(Record(&self));
  self = trigger.get();
  // Asks at exactly 9:00 on Monday, through a trigger instance instead of the static function, and
  // expects the Monday after.
  EXPECT_EQ(static_cast<TriggerOnDateBase*>(trigger.get())->GetClosestActivationTimestamp(Utc(2024, 1, 1, 9, 0)),
            Utc(2024, 1, 8, 9, 0));
}

// A daily popup at 18:00 that the player closes a few seconds later is armed again
// inside the same minute: it waits for the next day instead of showing at once.
TEST_F(TriggerTest, ARecurringRuleArmedInsideItsOwnMinuteWaitsForItsNextOccurrence) {
  TriggerOnRecurringDateConfig config;
  config.ActivationDates = {{WeekDay::None, 18, 0}};
  Trigger* self = nullptr;
  auto trigger = config.InstantiateTrigger(Record(&self));
  self = trigger.get();
  trigger->EnableTrigger();
  // Starts one minute early so that 18:00 is reached by a moving clock and counts as an
  // occurrence.
  trigger->SetCurrentTimestamp(Utc(2024, 1, 1, 17, 59));
  trigger->SetCurrentTimestamp(Utc(2024, 1, 1, 18, 0));
  ASSERT_EQ(activations_, std::vector<int64_t>{Utc(2024, 1, 1, 18, 0)});
  // The soft reset followed by switching off and on arms the trigger again while 18:00 is still
  // the current minute.
  trigger->SoftResetTrigger();
  trigger->DisableTrigger();
  trigger->EnableTrigger();
  // Runs second by second from 18:00:20 to 18:01:04, covering the rest of the minute and the step
  // out of it. The count has to stay at one throughout.
  for (int64_t t = Utc(2024, 1, 1, 18, 0) + 20; t < Utc(2024, 1, 1, 18, 1) + 5; ++t) trigger->SetCurrentTimestamp(t);
  EXPECT_EQ(activations_.size(), 1u);
  EXPECT_EQ(trigger->TimeOfNextActivation(), Utc(2024, 1, 2, 18, 0));
  trigger->SetCurrentTimestamp(Utc(2024, 1, 2, 18, 0));
  EXPECT_EQ(activations_.back(), Utc(2024, 1, 2, 18, 0));
}

TEST_F(TriggerTest, EventSetsCompleteByCountAndMarksClearAfterEachCompletion) {
  struct Case {
    bool firstEvent;
    std::vector<std::string> published;
    int activations;
    int32_t count;
  };
  // Two completions are needed to activate. Without firstEvent, both A and B must be heard for one
  // completion: A, A, B gives one, since the repeated A adds nothing, and A, B, B also gives one,
  // since the marks clear and the second B is half a set. With firstEvent, each event is a
  // completion, so A, B is enough. The count returns to 0 after an activation.
  const std::vector<Case> cases{
      {false, {"A", "A", "B"}, 0, 1},
      {false, {"A", "A", "B", "A", "B"}, 1, 0},
      {false, {"A", "B", "B"}, 0, 1},
      {true, {"A"}, 0, 1},
      {true, {"A", "B"}, 1, 0},
  };
  for (const Case& c : cases) {
    activations_.clear();
    TriggerOnEventConfig config;
    config.maxCount = 2;
    config.activationEventConfig.EventsNames = {"A", "B"};
    config.activationEventConfig.ActivateOnFirstEvent = c.firstEvent;
    Trigger* self = nullptr;
    auto trigger = config.InstantiateTrigger(Record(&self));
    self = trigger.get();
    trigger->EnableTrigger();
    trigger->SetCurrentTimestamp(500);
    for (const std::string& name : c.published) PromoEventDispatcher::PublishPromoEvent(name);
    EXPECT_EQ(static_cast<int>(activations_.size()), c.activations) << c.published.size() << " first " << c.firstEvent;
    EXPECT_EQ(static_cast<TriggerOnEvent*>(trigger.get())->Count, c.count);
    if (c.activations > 0) { EXPECT_EQ(activations_.front(), 500) << "the trigger's own clock, not the event's"; }
  }
}

TEST_F(TriggerTest, MaxActivationsZeroIsUnlimitedAndUncountedOneStopsAfterTheFirst) {
  // Three events under a limit of 0 give three activations and leave NumActivations at 0; under a
  // limit of 1 they give one activation and a count of 1.
  for (int32_t max : {0, 1}) {
    activations_.clear();
    TriggerOnEventConfig config;
    config.MaxActivations = max;
    config.activationEventConfig.EventsNames = {"Go"};
    Trigger* self = nullptr;
    auto trigger = config.InstantiateTrigger(Record(&self));
    self = trigger.get();
    trigger->EnableTrigger();
    for (int i = 0; i < 3; ++i) PromoEventDispatcher::PublishPromoEvent("Go");
    EXPECT_EQ(activations_.size(), max == 0 ? 3u : 1u);
    EXPECT_EQ(trigger->NumActivations, max == 0 ? 0 : 1);
    // After the full reset one more event must get through in both cases, making 3 + 1 = 4 and 1 +
    // 1 = 2.
    trigger->ResetTrigger();
    PromoEventDispatcher::PublishPromoEvent("Go");
    EXPECT_EQ(activations_.size(), max == 0 ? 4u : 2u) << "a full reset lifts the limit";
  }
}

TEST_F(TriggerTest, ActivationEventsReachOtherTriggersInOrderAfterTheOwnCallback) {
  std::vector<std::string> heard;
  TriggerOnEventConfig first;
  first.activationEventConfig.EventsNames = {"Go"};
  first.OnActivateEvents = {"One", "Two"};
  auto a = first.InstantiateTrigger([&] { heard.push_back("own"); });
  TriggerOnEventConfig second;
  second.activationEventConfig.EventsNames = {"One", "Two"};
  // Lets One and Two each activate the second trigger. Without it the pair would form a single set
  // and "other" would be heard once.
  second.activationEventConfig.ActivateOnFirstEvent = true;
  auto b = second.InstantiateTrigger([&] { heard.push_back("other"); });
  a->EnableTrigger();
  b->EnableTrigger();
  PromoEventDispatcher::PublishPromoEvent("Go");
  // The order shows that the first trigger's callback runs before its activation events are
  // published.
  EXPECT_EQ(heard, (std::vector<std::string>{"own", "other", "other"}));
}

TEST_F(TriggerTest, TriggersAreEqualInTheSameStateOverTheSameConfiguration) {
  TriggerOnDeltaTimeConfig config;
  config.DeltaTime = 60;
  // Equality goes by which configuration object a trigger uses, so this copy, with identical
  // values, must make a difference.
  TriggerOnDeltaTimeConfig copy = config;
  auto Make = [](const TriggerConfig& c) { return c.InstantiateTrigger(nullptr); };
  auto one = Make(config);
  auto two = Make(config);
  EXPECT_TRUE(one->Equals(two.get()));
  EXPECT_FALSE(one->Equals(nullptr));
  EXPECT_FALSE(one->Equals(Make(copy).get())) << "another configuration, even with the same values";
  // From here the two triggers are moved apart and together one property at a time, so a failing
  // line points to the property that Equals handles differently.
  one->EnableTrigger();
  EXPECT_FALSE(one->Equals(two.get())) << "the switch";
  two->EnableTrigger();
  one->SetCurrentTimestamp(0);
  EXPECT_FALSE(one->Equals(two.get())) << "the clock";
  two->SetCurrentTimestamp(0);
  EXPECT_TRUE(one->Equals(two.get()));
  one->SetCurrentTimestamp(60);
  two->SetCurrentTimestamp(60);
  EXPECT_TRUE(one->Equals(two.get()));
  // A direct Activate changes the last activation without going through the clock.
  two->Activate(90);
  EXPECT_FALSE(one->Equals(two.get())) << "the last activation";
}

TEST_F(TriggerTest, AuthoringChecksReportWhatIsMissing) {
  TriggerOnEventConfig events;
  events.TriggerName = "Ev";
  // The check does two things with this value: it reports failure and also raises the count to 1.
  events.maxCount = 0;
  events.activationEventConfig.EventsNames = {"x", ""};
  EXPECT_FALSE(events.OnValidate());
  EXPECT_EQ(events.maxCount, 1);
  // The boolean does not say which check failed, so the logged text is compared too. Elements are
  // counted from zero, so element 1 is the second name.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Ev - element 1 in activation events is empty."));
  TriggerOnDeltaTimeConfig delta;
  delta.TriggerName = "Dt";
  EXPECT_FALSE(delta.OnValidate());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Dt must define a deltaTime."));
  TriggerOnDateConfig dates;
  dates.TriggerName = "Da";
  EXPECT_FALSE(dates.OnValidate());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Da must define activation dates."));
}

}  // namespace
