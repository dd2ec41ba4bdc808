/*
 * Exercises the and, or and sequenced triggers with real delta-time, date and event children. Each
 * test builds a configuration, enables the trigger, then drives it through SetCurrentTimestamp and
 * published events. The fixture's callback collects activation times in activations_, which the
 * tests compare with the expected ones, and some tests also look into triggersStatus for the
 * children's marks and switches.
 */
#include "promotions/engine/TriggerOnNested.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Xml.h"
#include "testing/PromoTestSupport.h"
#include "promotions/engine/PromoXml.h"
#include "promotions/engine/TriggerOnDate.h"
#include "promotions/engine/TriggerOnDeltaTime.h"
#include "promotions/engine/TriggerOnEvent.h"

namespace promo_nested_trigger_test {

using namespace Quillon::PromoSystem;

std::shared_ptr<TriggerConfig> Every(int32_t seconds) {
  auto config = std::make_shared<TriggerOnDeltaTimeConfig>();
  config->DeltaTime = seconds;
  return config;
}

// ActivateOnFirstEvent is set, though with a single name the first event also completes the set.
std::shared_ptr<TriggerConfig> OnEvent(const std::string& name) {
  auto config = std::make_shared<TriggerOnEventConfig>();
  config->activationEventConfig.EventsNames = {name};
  config->activationEventConfig.ActivateOnFirstEvent = true;
  return config;
}

// The callback records the trigger's own last activation time, so the tests check the clock value
// along with the number of activations.
class NestedTriggerTest : public promo_test::PromoEngineFixture {
 protected:
  std::unique_ptr<Trigger> Build(const TriggerOnNestedTriggersConfig& config) {
    auto trigger = config.InstantiateTrigger([this] { activations_.push_back(self_->LastActivationTimestamp()); });
    // The callback reads self_ only when it runs, so it must be set before the first activation.
    // Building a second trigger redirects it: an earlier trigger would then record the newer one's
    // time.
    self_ = trigger.get();
    return trigger;
  }
  std::vector<int64_t> activations_;
  Trigger* self_ = nullptr;
};

TEST_F(NestedTriggerTest, AndWaitsForEveryChildThenStartsThemOver) {
  TriggerOnNestedAndTriggersConfig config;
  config.triggerConfigs = {Every(60), Every(120)};
  auto trigger = Build(config);
  trigger->EnableTrigger();
  auto* nested = static_cast<TriggerOnNestedAndTriggers*>(trigger.get());
  for (int64_t t = 0; t <= 250; ++t) {
    trigger->SetCurrentTimestamp(t);
    // The shorter delay finishes first and must stay off until the longer one is done.
    if (t == 60) {
      EXPECT_TRUE(nested->triggersStatus[0].Activated);
      EXPECT_FALSE(nested->triggersStatus[0].Trigger->Enabled);
    }
  }
  // Both delays restart at 120, so the next round ends at 120 + 120 = 240; the third would end at
  // 360, after the loop.
  EXPECT_EQ(activations_, (std::vector<int64_t>{120, 240}));
}

TEST_F(NestedTriggerTest, OrActivatesOnTheFirstChildWithTheClockOfThatMoment) {
  TriggerOnNestedOrTriggersConfig config;
  auto date = std::make_shared<TriggerOnDateConfig>();
  date->ActivationDates = {500};
  config.triggerConfigs = {OnEvent("BOUGHT"), date};
  auto trigger = Build(config);
  trigger->EnableTrigger();
  trigger->SetCurrentTimestamp(10);
  trigger->SetCurrentTimestamp(50);
  // The event carries no time, so the activation takes the last clock value, 50. The date child at
  // 500 is never due.
  PromoEventDispatcher::PublishPromoEvent("BOUGHT");
  EXPECT_EQ(activations_, (std::vector<int64_t>{50}));
  auto* nested = static_cast<TriggerOnNestedOrTriggers*>(trigger.get());
  // The activation has already begun a new round: marks are cleared and both children listen
  // again, including the one that had fired.
  for (const TriggerActivation& status : nested->triggersStatus) {
    EXPECT_FALSE(status.Activated);
    EXPECT_TRUE(status.Trigger->Enabled);
  }
}

TEST_F(NestedTriggerTest, SequencedCountsOnlyInOrder) {
  TriggerOnNestedSequencedTriggersConfig config;
  config.triggerConfigs = {OnEvent("A"), OnEvent("B")};
  auto trigger = Build(config);
  trigger->EnableTrigger();
  trigger->SetCurrentTimestamp(100);
  // This first B is lost, because its child stays disabled until A has been heard. Only the B
  // after A completes the sequence.
  PromoEventDispatcher::PublishPromoEvent("B");
  PromoEventDispatcher::PublishPromoEvent("A");
  EXPECT_TRUE(activations_.empty());
  PromoEventDispatcher::PublishPromoEvent("B");
  EXPECT_EQ(activations_.size(), 1u);
}

TEST_F(NestedTriggerTest, SequencedReportsTheLastChildsNextTimeOnceItIsNext) {
  TriggerOnNestedSequencedTriggersConfig one;
  one.triggerConfigs = {Every(60)};
  auto single = Build(one);
  single->EnableTrigger();
  single->SetCurrentTimestamp(0);
  // A sole child answers for the whole sequence: 0 + 60.
  EXPECT_EQ(single->TimeOfNextActivation(), 60);

  TriggerOnNestedSequencedTriggersConfig three;
  three.triggerConfigs = {OnEvent("A"), OnEvent("B"), Every(30)};
  auto trigger = Build(three);
  trigger->EnableTrigger();
  trigger->SetCurrentTimestamp(0);
  PromoEventDispatcher::PublishPromoEvent("A");
  // After A the child before the last is still unmarked, so no time can be given.
  EXPECT_EQ(trigger->TimeOfNextActivation(), -1);
  trigger->SetCurrentTimestamp(10);
  PromoEventDispatcher::PublishPromoEvent("B");
  trigger->SetCurrentTimestamp(11);
  // B enables the delay without giving it a clock. Its first value is 11, not 10, so it is due at
  // 11 + 30 = 41.
  EXPECT_EQ(trigger->TimeOfNextActivation(), 41);
}

TEST_F(NestedTriggerTest, DisabledIgnoresClockAndChildrenAndWithoutChildrenNeverActivates) {
  TriggerOnNestedAndTriggersConfig config;
  config.triggerConfigs = {Every(10)};
  auto trigger = Build(config);
  for (int64_t t = 0; t <= 50; t += 10) trigger->SetCurrentTimestamp(t);
  // The trigger was never enabled, so even a direct report with a valid index is dropped. Index 7
  // fails earlier, at the range check.
  static_cast<TriggerOnNestedTriggersBase*>(trigger.get())->ActivatedTrigger(0);
  static_cast<TriggerOnNestedTriggersBase*>(trigger.get())->ActivatedTrigger(7);  // out of range: logged
  EXPECT_TRUE(activations_.empty());

  TriggerOnNestedOrTriggersConfig empty;
  auto none = Build(empty);
  none->EnableTrigger();
  // Enabled but childless, the trigger has nothing that could report to it, however far the clock
  // runs.
  for (int64_t t = 0; t <= 50; t += 10) none->SetCurrentTimestamp(t);
  EXPECT_TRUE(activations_.empty());
}

TEST_F(NestedTriggerTest, StoredChildrenReadBackAndAChangedConfigurationStartsThemAfresh) {
  TriggerOnNestedSequencedTriggersConfig config;
  config.triggerConfigs = {OnEvent("A"), OnEvent("B")};
  auto trigger = Build(config);
  trigger->EnableTrigger();
  PromoEventDispatcher::PublishPromoEvent("A");
  XmlOut out;
  trigger->Write(out, "startTrigger");
  const std::string stored = out.Text();

  auto again = Build(config);
  again->Read(platform::XmlDocument::Parse(stored).DocumentElement());
  again->ResubscribeAfterLoad();
  auto* nested = static_cast<TriggerOnNestedSequencedTriggers*>(again.get());
  EXPECT_TRUE(nested->triggersStatus[0].Activated);
  // The first trigger is also waiting for B and writes to the same activations_. It must be gone
  // before the event, or two activations would be recorded.
  trigger.reset();
  PromoEventDispatcher::PublishPromoEvent("B");
  EXPECT_EQ(activations_.size(), 1u);

  TriggerOnNestedSequencedTriggersConfig changed;
  // Two stored children against one configured child is a mismatch, so the mark stored for A must
  // not land on the new delay.
  changed.triggerConfigs = {Every(5)};
  auto other = Build(changed);
  other->Read(platform::XmlDocument::Parse(stored).DocumentElement());
  other->ResubscribeAfterLoad();
  EXPECT_FALSE(static_cast<TriggerOnNestedTriggersBase*>(other.get())->triggersStatus[0].Activated);
  // Still enabled as stored: its fresh children must count, or it never activates again.
  activations_.clear();
  // The fresh delay takes 100 as its starting point and is due at 100 + 5 = 105.
  for (int64_t t = 100; t <= 105; ++t) other->SetCurrentTimestamp(t);
  EXPECT_EQ(activations_, (std::vector<int64_t>{105}));
}

}  // namespace promo_nested_trigger_test
