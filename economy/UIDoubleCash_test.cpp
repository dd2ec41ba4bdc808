// The "2x GOLD" label's countdown on the device's local clock.

#include "economy/UIDoubleCash.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace double_cash_test {

// The offer reads its time from the clock member, so a test moves time by changing that member and
// then stepping a frame.
class DoubleCashTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* root = CreateObject("DoubleCash");
    label = CreateObject("Label", root)->AddComponent<engine::ui::Text>();
    timer = CreateObject("Timer", root)->AddComponent<engine::ui::Text>();
    offer = root->AddComponent<UIDoubleCash>();
    offer->tfLabel = label;
    offer->tfTimer = timer;
    // Reads clock anew at each call, so later changes to it are seen.
    offer->now = [this] { return clock; };
  }
  platform::DateTime clock{2026, 5, 1, 12, 0, 0, platform::DateTimeKind::Local};
  engine::ui::Text* label = nullptr;
  engine::ui::Text* timer = nullptr;
  UIDoubleCash* offer = nullptr;
};

// The cases pin which units appear: zero minutes stay after an hour, hours have no leading zero,
// and both zero and negative spans turn the text off.
TEST_F(DoubleCashTest, TheTimerShowsOnlyTheUnitsThatAreLeftWithTwoDigitMinutesAndSeconds) {
  struct Case {
    int32_t h, m, s;
    const char* text;  // nullptr: the timer is off
  };
  const Case cases[] = {{1, 0, 5, "1h 00m 05s"}, {1, 0, 0, "1h 00m 00s"}, {0, 3, 7, "03m 07s"},
                        {0, 0, 45, "45s"},       {12, 34, 56, "12h 34m 56s"}, {0, 0, 0, nullptr},
                        {0, 0, -5, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
    offer->FillTimer(platform::TimeSpan(c.h, c.m, c.s));
    EXPECT_EQ(timer->enabled(), c.text != nullptr);
    if (c.text != nullptr) { EXPECT_EQ(timer->text(), c.text); }
  }
}

// Three seconds less two leaves "01s"; two more make it -1, which turns the text off.
TEST_F(DoubleCashTest, TheCountdownFollowsTheLocalClockAndItsTimerGoesOnceTimeIsUp) {
  offer->Setup(platform::TimeSpan(0, 0, 3));
  EXPECT_EQ(label->text(), "2x GOLD");
  EXPECT_EQ(timer->text(), "03s");
  clock = clock + platform::TimeSpan(0, 0, 2);
  Step();
  EXPECT_EQ(timer->text(), "01s");
  clock = clock + platform::TimeSpan(0, 0, 2);
  Step();
  EXPECT_FALSE(timer->enabled());
}

// Without Setup the span and the previous time have their default values, and the first Update
// must still end with the text off.
TEST_F(DoubleCashTest, PlacedWithoutSetupItsTimerIsOffFromTheFirstFrame) {
  Step();
  EXPECT_FALSE(timer->enabled());
}

}  // namespace double_cash_test
