/*
 * Drives the stopwatch with a hand-moved clock, so each expected reading is exact. One case covers
 * pausing, resuming and resetting, the other a start that lies in the future.
 */
#include "match/control/ServerTimeStopwatch.h"

#include <gtest/gtest.h>

namespace {

class ServerTimeStopwatchTest : public ::testing::Test {
 protected:
  // The watch's clock lambda reads this field on each call, so adding to it moves time.
  double now = 1'700'000'000'000.0;
  Rerora::ServerTimeStopwatch watch{[this] { return now; }};
};

TEST_F(ServerTimeStopwatchTest, StoppedSpansDoNotCount) {
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  watch.Start();
  now += 500;
  watch.Stop();
  now += 1000;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 500);
  EXPECT_FALSE(watch.IsRunning());
  watch.Start();
  now += 250;
  // 1750 ms have passed since the start, less the 1000 stopped.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 750);
  watch.Start();  // already running: no restart
  EXPECT_EQ(watch.ElapsedMilliseconds(), 750);
  watch.Reset();
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  EXPECT_FALSE(watch.IsRunning());
}

TEST_F(ServerTimeStopwatchTest, StartFromAServerTimeReadsNegativeUntilThen) {
  watch.Start(now + 300.9);  // the displacement is taken in whole milliseconds
  EXPECT_EQ(watch.ElapsedMilliseconds(), -300);
  now += 300;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  watch.Stop();
  watch.Stop();  // nothing when not running
  now += 10;
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
}

}  // namespace
