/*
 * Checks that RandomWaitSeconds draws a wait within its bounds and then repeats it. The fixture
 * first brings up the preferences and a user, since without user data the draw would not be kept.
 */
#include "events/UIWCBufferRewardPage.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

class WaitingPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Prefs::Initialize();
    ASSERT_TRUE(Pump([] { return Prefs::IsInitialized(); }));
    Prefs::InitializeUser("waiting-player");
    ASSERT_TRUE(Pump([] { return Prefs::IsUserDataInitialized(); }));
  }
  // Drives the preferences until the condition holds, at most 5000 times with 1 ms sleeps, so a
  // load that does not finish fails the assertion instead of hanging.
  static bool Pump(const std::function<bool()>& done) {
    for (int32_t i = 0; i < 5000; ++i) {
      Prefs::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  static SpecialEventDescription Range(int32_t min, int32_t max) {
    SpecialEventDescription d;
    d.waitingResultsMinRandomTime = min;
    d.waitingResultsMaxRandomTime = max;
    return d;
  }
};

TEST_F(WaitingPageTest, TheWaitIsDrawnOnceWithinItsRangeAndKept) {
  const std::string key = UIWCBufferRewardPage::RANDOM_TIMER_PREF_NAME;
  struct Case {
    const char* name;
    int32_t min, max;
    int32_t low, high;  // the draw lies in [low, high]
  };
  // Bounds of 0 and 0 are raised to 30 and 31, which leaves 30 as the one possible draw; 50 and 45
  // skip the draw and give 50.
  const Case cases[] = {
      {"nothing configured", 0, 0, 30, 30},
      {"a configured range", 40, 100, 40, 99},
      {"a range that holds nothing", 50, 45, 50, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SaveInt(key, 0);  // a stored 0 is no wait: a new one is drawn
    const int32_t drawn = UIWCBufferRewardPage::RandomWaitSeconds(Range(c.min, c.max));
    EXPECT_GE(drawn, c.low);
    EXPECT_LE(drawn, c.high);
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(UIWCBufferRewardPage::RandomWaitSeconds(Range(c.min, c.max)), drawn);
    EXPECT_EQ(Prefs::GetInt(key, 0), drawn);
  }
}

}  // namespace
