/*
 * Checks that a bar of four step pairs lights the steps below the value and shows the off objects
 * for the rest.
 */
#include "ui/widgets/UIStepBar.h"

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

class UIStepBarTest : public EngineFixture {};

TEST_F(UIStepBarTest, ShowsOnStepsBelowTheValueAndOffStepsFromIt) {
  auto* bar = CreateObject("Steps")->AddComponent<UIStepBar>();
  for (int i = 0; i < 4; ++i) {
    bar->stepOn.emplace_back(CreateObject("On" + std::to_string(i)));
    bar->stepOff.emplace_back(CreateObject("Off" + std::to_string(i)));
  }
  struct Case {
    int32_t value;
    int32_t onCount;
  };
  // The last two cases lie outside the row: 9 lights all four steps and -1 lights none, with no
  // clamping asked of the caller.
  for (Case c : {Case{0, 0}, Case{2, 2}, Case{4, 4}, Case{9, 4}, Case{-1, 0}}) {
    bar->SetValue(c.value);
    for (int32_t i = 0; i < 4; ++i) {
      const bool on = i < c.onCount;
      EXPECT_EQ(bar->stepOn[i]->activeSelf(), on) << "value " << c.value << " step " << i;
      EXPECT_EQ(bar->stepOff[i]->activeSelf(), !on) << "value " << c.value << " step " << i;
    }
  }
}

}  // namespace
