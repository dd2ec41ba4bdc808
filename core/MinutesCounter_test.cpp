/*
 * Drives the counter by stepping the engine's clock and checks the label, the number of rings and
 * the effect of Stop. The fixture wires a label and a ring count to one counter. A last test
 * checks that the stopwatch yields no measurements.
 */
#include "core/MinutesCounter.h"

#include <gtest/gtest.h>

#include "core/SharedStopwatch.h"
#include "core/TimeManager.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace {

class MinutesCounterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TimeManager>("TimeManager");
    Step(0.1);
    counter = CreateWith<MinutesCounter>("Counter");
    text = CreateWith<engine::ui::Text>("Label");
    counter->TextField = text;
    counter->Driiin.Subscribe([this](MinutesCounter*) { ++rings; });
  }
  MinutesCounter* counter = nullptr;
  engine::ui::Text* text = nullptr;
  int rings = 0;
};

// Without a localization manager the words show as their keys.
TEST_F(MinutesCounterTest, CountsWholeMinutesDownAndRingsOnce) {
  counter->SetTime(125.0f);
  // 125 / 60 is a little over 2 and rounds up to 3.
  EXPECT_EQ(text->text(), "3 minutes_word");
  // Leaves about 119.5 s, just under two minutes, so the label drops to 2.
  StepSeconds(5.5, 0.25);
  EXPECT_EQ(text->text(), "2 minutes_word");
  StepSeconds(60.0, 0.25);
  EXPECT_EQ(text->text(), "1 minute_word");
  // Passes the deadline by about 1.5 s, which brings the count to 0 and rings.
  StepSeconds(61.0, 0.25);
  EXPECT_EQ(text->text(), "0 minutes_word");
  EXPECT_EQ(rings, 1);
  StepSeconds(5.0, 0.25);
  EXPECT_EQ(rings, 1);
}

TEST_F(MinutesCounterTest, NonPositiveTimeShowsZeroAndNeverRings) {
  counter->SetTime(0.0f);
  EXPECT_EQ(text->text(), "");  // 0 was already the count
  counter->SetTime(90.0f);
  // Zeroes the count, so Update returns early even after the 90 s have passed.
  counter->Stop();
  StepSeconds(100.0, 0.25);
  EXPECT_EQ(rings, 0);
  EXPECT_EQ(counter->GetCurrentMinutes(), 0);
}

TEST(SharedStopwatchTest, MeasurementsAreSwitchedOff) {
  SharedStopwatch::Start("load");
  EXPECT_EQ(SharedStopwatch::Measure("load"), -1);
  EXPECT_EQ(SharedStopwatch::MeasureAndStop("load"), -1);
  EXPECT_EQ(SharedStopwatch::GetSavedMeasure("load"), -1);
}

}  // namespace
