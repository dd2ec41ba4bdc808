/*
 * Drives a stopwatch with a clock variable advanced by hand in 100 ns ticks, then checks the real
 * clocks only for never going backwards, as their values cannot be predicted.
 */
#include "platform/Stopwatch.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(StopwatchTest, CountsOnlyWhileRunningInWholeMilliseconds)
{
    int64_t now = 0;
    Stopwatch watch([&] { return now; });
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);

    watch.Start();
    now += 15'999; // 1.5999 ms
    EXPECT_TRUE(watch.IsRunning());
    // 15'999 / 10'000 is cut to 1, not rounded to 2.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1);
    watch.Stop();
    now += 1'000'000; // stopped: not counted
    EXPECT_EQ(watch.ElapsedTicks(), 15'999);

    watch.Start();
    watch.Start(); // a second Start changes nothing
    now += 10'001;
    // Both intervals count: 15'999 + 10'001 = 26'000 ticks, which is 2 whole milliseconds.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2);
    EXPECT_EQ(watch.Elapsed(), TimeSpan(26'000));

    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    now += 30'000;
    // Reset drops the 30'000 ticks of the open interval as well as stopping.
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
}

TEST(StopwatchTest, RealClockNeverGoesBackwards)
{
    Stopwatch watch = Stopwatch::StartNew();
    const int64_t first = watch.ElapsedTicks();
    EXPECT_GE(watch.ElapsedTicks(), first);
    const int64_t a = TickCount64();
    EXPECT_GE(TickCount64(), a);
    EXPECT_EQ(TickCount(), static_cast<int32_t>(static_cast<uint32_t>(TickCount())));
}

} // namespace
} // namespace platform
