/*
 * Runs the selector against a manager that knows an ordinary event and a knockout cup, activating
 * them in turn. The selector takes no input from the test, so its answer changes only through the
 * manager's active event.
 */
#include "events/knockout/KnockoutCupSelector.h"

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "events/SpecialEventsManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace knockout_selector_test {

using Results = KnockoutCupSelector::Results;

class KnockoutSelectorTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    events = CreateWith<SpecialEventsManager>("events");
    // The two descriptions differ only in id and tag, so the tag is what can tell the knockout cup
    // apart.
    for (const auto& [id, tag] : {std::pair{1, "summer_cup"}, std::pair{2, "knockout_cup"}}) {
      auto description = std::make_shared<CustomSpecialEventDescription>();
      description->id = id;
      description->customEventTag = tag;
      description->stages[0] = std::make_shared<SpecialEventStageDescription>();
      configured[id] = description;
    }
    events->Initialize(configured, {});
    selector = CreateWith<KnockoutCupSelector>("selector");
  }
  // Turns the node's generic result back into the enum, so failures compare named outcomes.
  Results Evaluate() { return static_cast<Results>(selector->OnEvaluate({}).value); }

  SpecialEventsManager* events = nullptr;
  SpecialEventsManager::Events configured;
  KnockoutCupSelector* selector = nullptr;
};

TEST_F(KnockoutSelectorTest, BranchesOnWhetherTheRunningEventIsAKnockoutCup) {
  EXPECT_EQ(Evaluate(), Results::False) << "no event";
  events->SetActiveEvent(1, EventProgressData{}, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  EXPECT_EQ(Evaluate(), Results::False);
  // Event 2 replaces event 1 directly, without unsetting it, so the selector must read the current
  // event on each evaluation.
  events->SetActiveEvent(2, EventProgressData{}, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  EXPECT_EQ(Evaluate(), Results::True);
}

}  // namespace knockout_selector_test
