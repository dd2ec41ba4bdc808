/*
 * Drives the manager with frames of fixed length, so that each measuring window closes on a known
 * frame and each resolution step can be checked exactly. Start prepares the screen and the clock
 * and returns a manager that has not run yet, and LowWindows then feeds it whole windows of slow
 * frames. The tests cover the cap, the stepwise lowering with its limits, the reset by a good
 * window and the mode without optimization.
 */
#include "presentation/quality/ScreenResolutionManager.h"

#include <gtest/gtest.h>

#include <utility>

#include "core/TimeManager.h"
#include "engine/Screen.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Screen;

// Binary-exact frame times, so the 2-second windows close on known frames:
// 33 frames of 1/16 s (16 fps, low) and 129 frames of 1/64 s (64 fps).
constexpr double kLowFrame = 1.0 / 16.0;
// A window must exceed 2 seconds: 32 frames of 1/16 s make exactly 2.0 and leave it open, so the
// 33rd closes it.
constexpr int32_t kLowWindow = 33;
constexpr double kGoodFrame = 1.0 / 64.0;
constexpr int32_t kGoodWindow = 129;

class ScreenResolutionManagerTest : public EngineFixture {
 protected:
  ScreenResolutionManager* Start(int32_t width, int32_t height, bool setMaximum = true, bool optimize = true) {
    Screen::SetResolution(width, height, false);
    TimeManager::Instance();
    Step(kLowFrame);  // the game clock runs before the manager's first frame
    // The flags are set before the next step, so the manager's own Start reads the values chosen
    // by the test.
    auto* manager = CreateObject("Resolution")->AddComponent<ScreenResolutionManager>();
    manager->SetMaximumOnAndroid = setMaximum;
    manager->OptimizeOnAndroid = optimize;
    return manager;
  }
  static std::pair<int32_t, int32_t> Size() { return {Screen::width(), Screen::height()}; }
  void LowWindows(int32_t n) { StepFrames(n * kLowWindow, kLowFrame); }
};

TEST_F(ScreenResolutionManagerTest, CapsTheHeightKeepingTheAspect) {
  struct Case {
    int32_t width, height;
    bool setMaximum;
    std::pair<int32_t, int32_t> expected;
  };
  const Case cases[] = {
      {1080, 2340, true, {886, 1920}},
      {1440, 3040, true, {909, 1920}},
      {1080, 1920, true, {1080, 1920}},
      {720, 1280, true, {720, 1280}},
      {1080, 2340, false, {1080, 2340}},
  };
  // Sizes at or below 1920 high stay as they are, while 1440 x 3040 becomes 909 wide, from 909.47.
  for (const Case& c : cases) {
    ScreenResolutionManager* manager = Start(c.width, c.height, c.setMaximum);
    Step(kLowFrame);
    EXPECT_EQ(Size(), c.expected) << c.width << "x" << c.height;
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(ScreenResolutionManager::originalWidth, c.expected.first);
    // Removed at once, so the manager of one case does not run during the next.
    engine::Object::DestroyImmediate(manager->gameObject());
  }
  // Called directly with heights that are not positive, which must leave the screen size alone.
  Screen::SetResolution(1080, 2340, true);
  ScreenResolutionManager::SetMaximumResolution(0);
  ScreenResolutionManager::SetMaximumResolution(-5);
  EXPECT_EQ(Size(), std::make_pair(1080, 2340));
}

TEST_F(ScreenResolutionManagerTest, LowersInStepsOverTheFirstMinuteThenStopsForGood) {
  ScreenResolutionManager* manager = Start(1080, 2340);
  LowWindows(5);
  // This is the first frame of the sixth window. Five low windows have closed by now, and the size
  // is still only the capped one.
  Step(kLowFrame);
  ASSERT_EQ(Size(), std::make_pair(886, 1920));
  EXPECT_EQ(manager->fps(), 16);
  // The sixth low window lowers to 75 % of the capped size (664.5 rounds to even).
  StepFrames(kLowWindow - 1, kLowFrame);
  EXPECT_EQ(Size(), std::make_pair(664, 1440));
  EXPECT_FLOAT_EQ(ScreenResolutionManager::optimizationFactor, 0.75f);
  // Each further step needs six new low windows. The sizes come from the capped base: 886 * 0.5625
  // = 498.4 gives 498, and 886 * 0.421875 = 373.8 gives 374.
  LowWindows(6);
  EXPECT_EQ(Size(), std::make_pair(498, 1080));
  LowWindows(6);
  EXPECT_EQ(Size(), std::make_pair(374, 810));
  // A fourth step would go below the minimum factor.
  LowWindows(6);
  EXPECT_EQ(Size(), std::make_pair(374, 810));
  EXPECT_FLOAT_EQ(ScreenResolutionManager::optimizationFactor, 0.421875f);

  // The steps above must fit within the monitoring time, otherwise the unchanged size after the
  // last windows could be due to the time limit and not the minimum factor.
  ASSERT_LT(TimeManager::time(), 60.0f);
  StepSeconds(60.0 - TimeManager::time() + 0.5, kLowFrame);
  EXPECT_FALSE(manager->enabled());
  // Enabling it by hand does not restart the monitoring, since the limit is compared with the game
  // clock and not with time since enabling.
  manager->SetEnabled(true);
  Step(kLowFrame);
  EXPECT_FALSE(manager->enabled());
}

// Five low windows are one short of the six needed. The good window clears them, so five more
// still change nothing, and the next one lowers 1080 x 1920 to 810 x 1440.
TEST_F(ScreenResolutionManagerTest, AGoodWindowRestartsTheLowCount) {
  ScreenResolutionManager* manager = Start(1080, 1920);
  LowWindows(5);
  StepFrames(kGoodWindow, kGoodFrame);
  EXPECT_EQ(manager->fps(), 64);
  EXPECT_EQ(manager->secondsWithLowFps(), 0);
  LowWindows(5);
  EXPECT_EQ(Size(), std::make_pair(1080, 1920));
  LowWindows(1);
  EXPECT_EQ(Size(), std::make_pair(810, 1440));
}

TEST_F(ScreenResolutionManagerTest, WithoutOptimisingItOnlyCaps) {
  ScreenResolutionManager* manager = Start(1080, 2340, true, false);
  Step(kLowFrame);
  EXPECT_FALSE(manager->enabled());
  // Eight low windows would be enough for a step if the manager were still measuring, so the
  // unchanged size shows that it is not.
  LowWindows(8);
  EXPECT_EQ(Size(), std::make_pair(886, 1920));
}

}  // namespace
