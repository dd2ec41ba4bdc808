/*
 * Checks the stopwatch on its three clocks without waiting for real time. The fixture replaces the
 * device and local clocks with fields it can move, and binds the server clock to a player record
 * synced against the device clock. Advance moves the lot together, so one test body can run for
 * each type.
 */
#include "core/SStopwatch.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/TimeManager.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

using SType = SStopwatch::SType;

class SStopwatchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    device = platform::DateTime(2026, 5, 1, 9, 0, 0, platform::DateTimeKind::Utc);
    local = platform::DateTime(2026, 5, 1, 11, 0, 0, platform::DateTimeKind::Local);
    // These functions capture the fixture, so TearDown clears them before the fixture goes away.
    PlayerData::utcNow = [this] { return device; };
    SStopwatch::localNow = [this] { return local; };
    CreateWith<TimeManager>("TimeManager");
    player = CreateWith<PlayerData>("Player");
    player->SyncClientAndServerTime(1800000000000ull);
    // The server clock is the profile's, as the root binds it.
    SStopwatch::hooks().serverNow = [this] { return player->currentServerUnixTimestamp(); };
    Step(0.1);
  }
  void TearDown() override {
    PlayerData::utcNow = nullptr;
    SStopwatch::localNow = nullptr;
    EngineFixture::TearDown();
  }
  // Moves every time base on by the same amount.
  void Advance(double seconds) {
    // The game clock moves by engine steps, while the two dates are simply shifted.
    StepSeconds(seconds, 0.1);
    device = device.AddMilliseconds(seconds * 1000.0);
    local = local.AddMilliseconds(seconds * 1000.0);
  }

  platform::DateTime device;
  platform::DateTime local;
  PlayerData* player = nullptr;
};

TEST_F(SStopwatchTest, StopsAreLeftOutInEveryBase) {
  for (SType type : {SType::EngineTime, SType::SystemTime, SType::ServerTime}) {
    SStopwatch watch(type);
    watch.Start();
    Advance(10);
    watch.Stop();
    Advance(5);
    watch.Start();
    Advance(5);
    watch.Stop();
    Advance(5);
    // Two runs of 10 s and 5 s are behind it, so this reads about 15000 and must not grow during
    // the next stop.
    const double whileStopped = watch.ElapsedMilliseconds();
    Advance(5);
    EXPECT_NEAR(watch.ElapsedMilliseconds(), whileStopped, 5.0);
    watch.Start();
    Advance(10);
    EXPECT_NEAR(watch.ElapsedMilliseconds(), 25000.0, 5.0) << static_cast<int>(type);
    // Three stops of 5 s each make 15000, beside 10 + 5 + 10 s of running.
    EXPECT_NEAR(watch.TotalStoppedAmount(), 15000.0, 5.0);
  }
}

TEST_F(SStopwatchTest, StartAheadReadsNegativeUntilThatMoment) {
  SStopwatch watch(SType::ServerTime);
  watch.Start(uint64_t{3000});
  EXPECT_NEAR(watch.ElapsedMilliseconds(), -3000.0, 1.0);
  // Moving the device clock alone carries the server estimate forward by the same 3000.
  device = device.AddMilliseconds(3000);
  EXPECT_NEAR(watch.ElapsedMilliseconds(), 0.0, 1.0);

  SStopwatch fromServer(SType::ServerTime);
  fromServer.Start(player->currentServerUnixTimestamp() + 2000.0);
  EXPECT_NEAR(fromServer.ElapsedMilliseconds(), -2000.0, 1.0);
}

TEST_F(SStopwatchTest, RestartAndReset) {
  SStopwatch watch(SType::SystemTime);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0.0);  // never started
  watch.Start();
  Advance(4);
  watch.Stop();
  Advance(1);
  watch.Start();
  Advance(2);
  watch.Start();  // running: the start moves to now, the stops stay
  Advance(3);
  // The restart leaves 3 s elapsed, less the 1 s pause from before it: 2000.
  EXPECT_NEAR(watch.ElapsedMilliseconds(), 3000.0 - 1000.0, 1.0);
  watch.Reset();
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0.0);
  Advance(1);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0.0);
  watch.Start();
  Advance(1);
  // Reset dropped the earlier 1 s pause; had it stayed, this would read 0.
  EXPECT_NEAR(watch.ElapsedMilliseconds(), 1000.0, 1.0);
}

}  // namespace
