/*
 * Tests a ball's flight in two fixtures driven by a hand-set clock, so game time moves only when a
 * test moves it. BallPhysicsTest flies a ball without match data and checks launch, fixed steps,
 * history and closing. BallContactTest adds a goal, ground, an opponent's ball and services that
 * record what a flight reports; its tests either launch a whole flight or call a single contact
 * method directly. Results are read from the ball's public fields, the recorded requests and the
 * fired events. Two flights are also compared bit for bit with a rerun of this binary in a child
 * process.
 */
#include "match/ball/BallPhysics.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "testing/ChildProcess.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

using Rerora::Ball::BallPhysics;
using ShotData = Rerora::Player::PlayerShots::ShotData;
using engine::Vector3;
using R = Rerora::Rerora;

using match_test::ManualClock;

// Slot 63, the last of the ring. It is where a step back from slot 0 would land if it simply
// wrapped round, which the previous-position query must not do.
constexpr size_t kLast = BallPhysics::kStatesCount - 1;

// A shot that climbs from 0.126 m to 1.8 m, so the lofted launch has a height change to work with.
// Tests that need a launch to fail spoil one field of it at a time.
ShotData LoftedShot() {
  ShotData shot;
  shot.distance = Rerora::Player::PlayerShots::Distance::Mid;
  shot.start = {1.0f, 0.126f, 20.0f};
  shot.target = {-2.0f, 1.8f, 0.0f};
  shot.finalTarget = {-1.2f, 1.8f, 0.0f};
  shot.lateralForce = {-3.0f, 0.0f, 0.0f};
  shot.flyingTime = 0.9f;
  shot.exitAngle = 2.0f;
  shot.strength = 0.5f;
  shot.lateralSign = shot.verticalSign = 1;
  return shot;
}

// The ball here gets no OnStartGame call, so its flights run without match data; tests of reports
// and scores belong in the contact fixture further down.
class BallPhysicsTest : public match_test::MatchServicesTest<ManualClock> {
 protected:
  // The base set-up has to run first, because the clock is taken from its services right after it.
  void SetUp() override {
    MatchServicesTest::SetUp();
    // Borrowed from the fixture's services, which keep ownership.
    clock = services.get();
    auto* go = CreateObject("PlayerBall");
    go->SetTag("Ball");
    ball = go->AddComponent<BallPhysics>();
    go->transform()->SetPosition({1.0f, 0.126f, 20.0f});
  }
  // One frame of the game clock.
  void Frame(float dt) {
    // The clock moves before the ball is driven: Drive takes the time at the end of the frame
    // together with the frame's length, and both must describe the same frame.
    clock->now += dt;
    clock->dt = dt;
    ball->Drive(clock->now, dt);
  }

  ManualClock* clock = nullptr;
  BallPhysics* ball = nullptr;
};

// Checks the two conditions that fix the launch: the height reached at T and the vertical speed on
// arrival. At angle 0 the arrival speed is 0, so climbing 1.874 m in 1.1 s needs a launch speed of
// 2 · 1.874 / 1.1 = 3.41 m/s and a gravity of -3.41 / 1.1 = -3.10. The three angles cover falling,
// level and rising arrivals.
TEST_F(BallPhysicsTest, BestThrowSpeedPassesTheTargetAtTheFlightTime) {
  const Vector3 origin{0, 0.126f, 18}, target{1.5f, 2.0f, 0};
  for (float angle : {-8.0f, 0.0f, 4.0f}) {
    Vector3 v, g;
    ASSERT_TRUE(BallPhysics::CalculateBestThrowSpeed(origin, target, 1.1f, angle, v, g));
    // Worked in double so that the check adds no float rounding of its own to the tolerance.
    const double T = 1.1;
    const double y = origin.y + v.y * T + 0.5 * g.y * T * T;
    EXPECT_NEAR(y, target.y, 1e-4) << angle;
    EXPECT_NEAR(origin.x + v.x * T, target.x, 1e-4);
    EXPECT_NEAR(origin.z + v.z * T, target.z, 1e-4);
    // Arrives with vertical speed sin(angle)·|horizontal speed|.
    const double arrive = v.y + g.y * T;
    const double horizontal = std::hypot(v.x, v.z);
    EXPECT_NEAR(arrive, std::sin(angle * 0.017453292) * horizontal, 1e-3) << angle;
  }
}

// Each case would make the launch divide by zero or run time backwards. A refused shot must leave
// no trace: physics stays off and the shot is not counted, so a caller can go on with the ball as
// it was.
TEST_F(BallPhysicsTest, UnsettledDivisionsMeanNoLaunch) {
  struct Case {
    const char* name;
    float flyingTime;
    float timeMult;
    float targetY;
  };
  const Case cases[] = {
      {"zero flying time", 0.0f, 1.0f, 1.8f},
      {"negative flying time", -0.5f, 1.0f, 1.8f},
      {"zero time multiplier", 0.9f, 0.0f, 1.8f},
      {"aim at start height", 0.9f, 1.0f, 0.126f},
  };
  for (const Case& c : cases) {
    ShotData shot = LoftedShot();
    // One field is spoiled per case on a fresh copy of the shot. The last case sets the target to
    // 0.126 m, exactly the start height, which leaves the lofted formula no height change.
    shot.flyingTime = c.flyingTime;
    shot.target.y = c.targetY;
    // Cleared for each case; otherwise an error logged by an earlier case would satisfy the check
    // for this one.
    log().Clear();
    EXPECT_FALSE(ball->Shot(shot, c.timeMult, 0, true, false, false)) << c.name;
    EXPECT_FALSE(ball->physicsEnabled) << c.name;
    EXPECT_EQ(ball->playerStats.shootCount, 0) << c.name;
    EXPECT_GT(log().ErrorCount(), 0u) << c.name;
  }
  Vector3 v, g;
  // The static helper is also called alone with equal heights of 1 m, since callers can use it
  // without going through Shot.
  EXPECT_FALSE(BallPhysics::CalculateBestThrowSpeed({0, 1, 0}, {0, 1, -5}, 1, 0, v, g));
  // A flat shot at its own height still flies: it needs no height change.
  ShotData direct = LoftedShot();
  direct.directShot = true;
  direct.target.y = direct.start.y;
  EXPECT_TRUE(ball->Shot(direct, true, false));
}

// Compares the stepped flight with a closed form of the same integration, not with the ideal
// parabola. A change of integrator, such as updating the velocity before the position, would shift
// every position after the launch and fail here.
TEST_F(BallPhysicsTest, FlightMatchesTheFormulasStepByStep) {
  ShotData shot = LoftedShot();
  ASSERT_TRUE(ball->Shot(shot, true, false));
  Vector3 v0, g;
  ASSERT_TRUE(BallPhysics::CalculateBestThrowSpeed(shot.start, shot.target, shot.flyingTime, shot.exitAngle, v0, g));
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::Fake);
  EXPECT_EQ(ball->stateIndex, 0);
  EXPECT_FLOAT_EQ(ball->endShotTime, shot.flyingTime);

  // Step by hand: 1 simulation step per call.
  const double step = R::kTimestep;
  // The curve's lateral force acts as a constant acceleration on top of the shot's own gravity, so
  // the two are summed per axis.
  const double a[3] = {g.x + shot.lateralForce.x, g.y + shot.lateralForce.y, g.z + shot.lateralForce.z};
  for (int n = 1; n <= 40; ++n) {
    // Move runs while the accumulator is positive and a free step takes a whole timestep from it.
    // A tiny positive value therefore gives exactly one step: 0.000001 becomes about -0.0167 and
    // the loop ends.
    float acc = 1e-6f;
    ball->Move(acc);
    const Vector3 p = ball->GetPosition();
    // Explicit Euler: p_n = p0 + n·h·v0 + h²·a·n(n-1)/2.
    const double k = n * (n - 1) / 2.0;
    const double ex = shot.start.x + n * step * v0.x + step * step * a[0] * k;
    const double ey = shot.start.y + n * step * v0.y + step * step * a[1] * k;
    const double ez = shot.start.z + n * step * v0.z + step * step * a[2] * k;
    if (n == 1 || n == 10 || n == 25 || n == 40) {
      EXPECT_NEAR(p.x, ex, 2e-4) << n;
      EXPECT_NEAR(p.y, ey, 2e-4) << n;
      EXPECT_NEAR(p.z, ez, 2e-4) << n;
      EXPECT_NEAR(ball->NewestState().time, n * step, 1e-5) << n;
    }
  }
  // No wrap and no skipped slot: entry 0 is the launch state, so the index equals the number of
  // steps taken while the flight is shorter than the ring.
  EXPECT_EQ(ball->stateIndex, 40);
  // The plan ends at 0.9 s: 54 steps; the shot's own gravity holds until then.
  for (int n = 41; n <= 54; ++n) {
    float acc = 1e-6f;
    ball->Move(acc);
  }
  // 54 steps of 0.0166666 s come to 0.8999964 s, just short of 0.9, so the shot's own gravity
  // still holds here. The next step is the first one past the plan.
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::Fake);
  EXPECT_NEAR(ball->GetPosition().z, shot.target.z, 0.01f);
  // Looser than the check on z because explicit Euler lags behind the parabola by a·h·T/2. With
  // this shot's gravity of about -2.39 the ball ends some 0.018 m high, while nothing accelerates
  // it along z.
  EXPECT_NEAR(ball->GetPosition().y, shot.target.y, 0.05f);
  float acc = 1e-6f;
  ball->Move(acc);
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::LerpToNormal);
  // The loop has an upper bound so that a blend which never finishes fails the check below instead
  // of hanging the test.
  for (int i = 0; i < 20 && ball->gravityState != BallPhysics::GravityState::Normal; ++i) {
    acc = 1e-6f;
    ball->Move(acc);
  }
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::Normal);
  // Exact equality on purpose: the end of the blend has to assign the engine's gravity itself,
  // since a value that only comes close would leave a small difference for the rest of the flight.
  EXPECT_TRUE(ball->gravity.ExactlyEquals(engine::Physics::gravity()));
}

// Steps run while the accumulator is above zero, so a frame may overshoot and leave a debt. 0.02 s
// gives two steps and leaves -0.0133; the next 0.01 s only lowers the debt to -0.0033; another
// 0.01 s brings it to +0.0067 and the third step runs.
TEST_F(BallPhysicsTest, AccumulatorRunsWholeStepsAndCarriesTheRemainder) {
  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  Frame(0.02f);
  EXPECT_EQ(ball->stateIndex, 2);
  EXPECT_NEAR(ball->accumulator, 0.02f - 2 * R::kTimestep, 1e-6);
  // The deficit is made up before the next step.
  Frame(0.01f);
  EXPECT_EQ(ball->stateIndex, 2);
  Frame(0.01f);
  EXPECT_EQ(ball->stateIndex, 3);
  // Drawn between the two newest entries.
  const auto& a = ball->states[2];
  const auto& b = ball->states[3];
  // The clock stands at 0.04 s, between entry 2 at 0.0333 s and entry 3 at 0.05 s, so alpha is
  // 0.4. Because steps run ahead of the clock, the drawn position is interpolated between two
  // known entries and not extrapolated.
  const float alpha = (clock->now - a.time) / (b.time - a.time);
  const Vector3 expected = Vector3::Lerp(a.position, b.position, alpha);
  EXPECT_NEAR(ball->transform()->position().x, expected.x, 1e-5);
  EXPECT_NEAR(ball->transform()->position().y, expected.y, 1e-5);
}

// Both balls are launched with isPlayer set, so that argument cannot tell the sides apart; the
// count has to follow from the ball itself. Only the fixture's ball carries the "Ball" tag.
TEST_F(BallPhysicsTest, EachShotCountsOnTheSideOfTheBallThatFliesIt) {
  auto* hub = CreateWith<ReroraAnalyticsEvents>("Hub");
  auto* other = CreateObject("OpponentBall")->AddComponent<BallPhysics>();
  // The turn machines launch both balls as the shooter's own shot.
  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  ASSERT_TRUE(other->Shot(LoftedShot(), true, false));
  ASSERT_TRUE(other->Shot(LoftedShot(), true, false));
  EXPECT_EQ(hub->matchData.totalShots, 1);
  EXPECT_EQ(hub->matchData.totalReceivedShots, 2);
}

// The multiplier converts game time to simulation time: 0.02 s at double speed is 0.04 simulation
// seconds, which takes three steps and leaves -0.01. The recorded times stay in game time, hence a
// spacing of half a step.
TEST_F(BallPhysicsTest, TimeMultiplierAndOffsets) {
  // Twice as fast: half the game time, entries half a step apart.
  ASSERT_TRUE(ball->Shot(LoftedShot(), 2.0f, 0, true, false, false));
  EXPECT_FLOAT_EQ(ball->endShotTime, 0.45f);
  Frame(0.02f);
  EXPECT_EQ(ball->stateIndex, 3);
  EXPECT_NEAR(ball->states[1].time - ball->states[0].time, R::kTimestep / 2, 1e-6);

  // Began 0.5 s ago: stepped at once and the times lie in the past.
  clock->now = 10;
  ASSERT_TRUE(ball->Shot(LoftedShot(), 1.0f, 0.5f, true, false, false));
  EXPECT_FLOAT_EQ(ball->startShotTime, 9.5f);
  // 0.5 / 0.0166666 is just over 30: any remainder runs a whole step.
  EXPECT_EQ(ball->stateIndex, 31);
  // Start 9.5 s plus 31 steps is about 10.017 s. The newest entry must not lie before the present,
  // or the drawn ball would have no later entry to interpolate towards.
  EXPECT_GE(ball->NewestState().time, 10.0f);

  // Begins 0.3 s later: waits on its spot.
  clock->now = 20;
  // A negative offset puts the start into the future. Two frames of 0.1 s reach only 20.2 s, short
  // of 20.3, so no step may run; the third reaches 20.35 and leaves 0.05 s to fly.
  ASSERT_TRUE(ball->Shot(LoftedShot(), 1.0f, -0.3f, true, false, false));
  EXPECT_FLOAT_EQ(ball->startShotTime, 20.3f);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(ball->stateIndex, 0);
  Frame(0.15f);
  EXPECT_GT(ball->stateIndex, 0);
}

// A rollback picks a recorded entry at least as old as asked for, then restores position, velocity
// and spin from it. The overshoot comes back through `error` and is less than one step, as the
// entries lie one step apart.
TEST_F(BallPhysicsTest, RollbackReturnsTheRecordedStates) {
  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  for (int i = 0; i < 20; ++i) Frame(1.0f / 60.0f);
  const int32_t newest = ball->stateIndex;
  // A copy of the whole ring, taken first so that the comparison does not depend on what the
  // rollback does to the entries.
  const auto recorded = ball->states;
  const float endBefore = ball->endShotTime;

  float error = -1;
  ASSERT_TRUE(ball->Rollback(0.1f, error));
  const auto& target = recorded[static_cast<size_t>(ball->stateIndex)];
  // The chosen entry may be older than requested but not younger; a younger one would leave part
  // of the offset undone.
  EXPECT_LE(target.time, recorded[static_cast<size_t>(newest)].time - 0.1f);
  EXPECT_GE(error, 0.0f);
  EXPECT_LT(error, R::kTimestep);
  EXPECT_TRUE(ball->velocity.ExactlyEquals(target.velocity));
  EXPECT_TRUE(ball->angularVelocity.ExactlyEquals(target.angularVelocity));
  // The planned end moves later by the time really rewound, the request plus the overshoot.
  // Without the overshoot the rewound flight would reach its end up to one step too early.
  EXPECT_FLOAT_EQ(ball->endShotTime, endBefore + 0.1f + error);
  EXPECT_TRUE(ball->GetPosition().ExactlyEquals(target.position));

  // Older than the recorded span: refused, nothing changed.
  const int32_t index = ball->stateIndex;
  EXPECT_FALSE(ball->Rollback(30.0f, error));
  EXPECT_EQ(ball->stateIndex, index);
  // Even an offset the history covers is refused once custom physics is off, because no flight is
  // left to rewind.
  ball->DisableCustomPhysics();
  EXPECT_FALSE(ball->Rollback(0.01f, error));
}

// The ring is filled by hand for the first checks, so the answer at slot 0 can only come from the
// value placed there.
TEST_F(BallPhysicsTest, QueriesReadTheHistory) {
  // At the ring's first entry the previous position is that entry's own,
  // not the last entry's.
  ball->states[0].position = {1, 2, 3};
  ball->states[kLast].position = {4, 5, 6};
  ball->stateIndex = 0;
  EXPECT_TRUE(ball->GetPrevPosition().ExactlyEquals(Vector3{1, 2, 3}));
  ball->stateIndex = 1;
  EXPECT_TRUE(ball->GetPrevPosition().ExactlyEquals(Vector3{1, 2, 3}));

  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  for (int i = 0; i < 6; ++i) Frame(1.0f / 60.0f);
  // Guards the indexing below: entries 3 and 4 must have been written by this flight and not be
  // left over from an earlier state.
  ASSERT_GT(ball->stateIndex, 4);
  EXPECT_TRUE(ball->GetPrevPosition().ExactlyEquals(ball->states[static_cast<size_t>(ball->stateIndex - 1)].position));
  // Outside the recorded span: zero.
  EXPECT_TRUE(ball->GetHistoryPositionInTime(50).ExactlyEquals(Vector3::zero()));
  // 0.04 s ago lies between the third and the fourth step of the flight:
  // the older of the two entries answers.
  ASSERT_LT(ball->states[3].time, clock->now - 0.04f);
  ASSERT_GT(ball->states[4].time, clock->now - 0.04f);
  const Vector3 h = ball->GetHistoryPositionInTime(0.04f);
  EXPECT_TRUE(h.ExactlyEquals(ball->states[3].position));
  EXPECT_FALSE(h.ExactlyEquals(ball->states[4].position));
  // Predictions never sink below a resting ball.
  EXPECT_GE(ball->GetFuturePositionInTime(20).y, R::kBallRadius);
  EXPECT_GE(ball->GetNextPosition(20).y, R::kBallRadius);
  // The unclamped variant goes below the ground at the same time, which shows that the clamp, and
  // not a gentle trajectory, keeps the other two at ball radius.
  EXPECT_LT(ball->GetFuturePositionInTimeUnClamped(20).y, 0.0f);
}

// The flight stays open for a settle time after its planned end; without match data that is
// between 0.7 s and 0.8 s here. Closing switches physicsEnabled off but does not stop the
// stepping, which ends when SetPosition puts the ball back.
TEST_F(BallPhysicsTest, FlightClosesAfterItsSettleTime) {
  ShotData shot = LoftedShot();
  ASSERT_TRUE(ball->Shot(shot, true, false));
  EXPECT_EQ(ball->playerStats.shootCount, 1);
  while (clock->now < shot.flyingTime + 0.7f) Frame(1.0f / 60.0f);
  EXPECT_TRUE(ball->physicsEnabled);
  while (clock->now < shot.flyingTime + 0.8f) Frame(1.0f / 60.0f);
  EXPECT_FALSE(ball->physicsEnabled);
  // Coasts on until put back.
  const int32_t index = ball->stateIndex;
  Frame(1.0f / 60.0f);
  EXPECT_NE(ball->stateIndex, index);
  // The test adds no ground collider, so the ball has to be held at resting height by its own
  // step. The margin allows for float rounding.
  EXPECT_GE(ball->GetPosition().y, R::kBallRadius - 1e-6f);
  ball->SetPosition({0, 0.126f, 20});
  const int32_t stopped = ball->stateIndex;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(ball->stateIndex, stopped);
}

// ---- determinism ----

// The raw bits of every float of a history entry, so that flights compare exactly.
void AppendBits(std::vector<uint32_t>& bits, const BallPhysics::BallState& s) {
  // Fourteen floats per entry, in a fixed order that parent and child process share because both
  // run this same code.
  for (float f : {s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.rotation.x,
                  s.rotation.y, s.rotation.z, s.rotation.w, s.angularVelocity.x, s.angularVelocity.y,
                  s.angularVelocity.z, s.time}) {
    uint32_t u;
    // The bits are copied because a float comparison is too lenient for this purpose: it takes 0
    // and -0 as equal, and a NaN as different from itself.
    std::memcpy(&u, &f, sizeof u);
    bits.push_back(u);
  }
}

// Runs this test binary again with only `childTest`, `env` naming the file
// it writes its bits to; `theirs` gets at most `most` of them back.
void BitsFromChildProcess(const char* env, const char* childTest, const std::filesystem::path& file, size_t most,
                          std::vector<uint32_t>& theirs) {
  // A child that fails or crashes stops the check here, before a leftover or half-written file
  // could be read. The asserts are also why the result goes out through a parameter: gtest's fatal
  // asserts need a function returning void.
  ASSERT_EQ(freekick::testing::RunTestInChildProcess(childTest, env, file.string()), 0);
  std::ifstream in(file, std::ios::binary);
  theirs.assign(most, 0);
  in.read(reinterpret_cast<char*>(theirs.data()), static_cast<std::streamsize>(theirs.size() * sizeof(uint32_t)));
  // Shrinks to what was really read, so a short file shows up as a size difference and not as
  // trailing zeros.
  theirs.resize(static_cast<size_t>(in.gcount()) / sizeof(uint32_t));
}

// The child's side of BitsFromChildProcess.
void WriteBits(const char* path, const std::vector<uint32_t>& bits) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size() * sizeof(uint32_t)));
  // Checked after the write so that a failed write fails the child, which the parent notices
  // through its exit code.
  ASSERT_TRUE(out.good());
}

// Launches the same flight from the same clock and pose each time. The clock goes back to 0
// because entry times are part of the recorded bits. Any state that leaked from one launch to the
// next would make the second recording differ.
std::vector<uint32_t> FlyAndRecord(BallPhysics& ball, ManualClock& clock) {
  std::vector<uint32_t> bits;
  ShotData shot = LoftedShot();
  clock.now = 0;
  ball.transform()->SetPositionAndRotation(shot.start, engine::Quaternion::identity());
  // EXPECT and not ASSERT, since a fatal assert cannot return from a function with a return value.
  EXPECT_TRUE(ball.Shot(shot, 1.25f, 0.05f, true, false, false));
  // Uneven frames make the number of steps per frame vary and leave a different remainder each
  // time. 150 frames cover 50 · 0.061 = 3.05 s, well past the planned 0.9 / 1.25 = 0.72 s, so
  // blending, closing and coasting are compared too.
  const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.011f};
  for (int i = 0; i < 150; ++i) {
    const float dt = frames[i % 3];
    clock.now += dt;
    ball.Drive(clock.now, dt);
    AppendBits(bits, ball.NewestState());
  }
  return bits;
}

constexpr const char* kDumpEnv = "FREEKICK_BALL_FLIGHT_DUMP";

TEST_F(BallPhysicsTest, SameShotTwiceInOneProcessIsBitIdentical) {
  const auto first = FlyAndRecord(*ball, *clock);
  const auto second = FlyAndRecord(*ball, *clock);
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
}

// Run as a child by the next test: writes the flight's bits to the file named.
TEST_F(BallPhysicsTest, DumpFlightForChildProcess) {
  // In an ordinary run the variable is not set and the test skips itself; only the parent test
  // sets it for its child.
  const char* path = std::getenv(kDumpEnv);
  if (path == nullptr) GTEST_SKIP() << "only run as a child process";
  WriteBits(path, FlyAndRecord(*ball, *clock));
}

TEST_F(BallPhysicsTest, SameShotInTwoProcessesIsBitIdentical) {
  const auto mine = FlyAndRecord(*ball, *clock);
  const std::filesystem::path file = std::filesystem::path(persistentPath()) / "flight.bin";
  std::vector<uint32_t> theirs;
  // One value more than expected is requested, so a child that wrote too much is caught by the
  // size check; reading exactly the expected amount would hide the surplus. The wrapper is needed
  // because a fatal failure inside the helper would only leave the helper.
  ASSERT_NO_FATAL_FAILURE(BitsFromChildProcess(kDumpEnv, "BallPhysicsTest.DumpFlightForChildProcess", file,
                                               mine.size() + 1, theirs));
  ASSERT_EQ(theirs.size(), mine.size());
  EXPECT_TRUE(theirs == mine);
}

}  // namespace

// ---- contacts and outcome ----

#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/ParticleSystem.h"
#include "match/ball/BallBonus.h"
#include "match/control/GameplayManagerStateData.h"
#include "match/events/save_evt.h"
#include "match/events/shot.h"
#include "match/wall/WallManager.h"
#include "minigames/TargetBase.h"
#include "protocol/req.pb.h"

namespace collide_test {

// Records what the ball tells its own object and the wall members.
class ContactRecorder : public engine::MonoBehaviour {
 public:
  std::vector<Rerora::Ball::BallPhysics::ColliderType> hits;
  int32_t ballHits = 0;
  // Only the kind of contact is kept, in order of arrival, so tests can ask for the first or the
  // last one. The hit object itself belongs to the ball and changes with the next contact.
  void OnHit(Rerora::Ball::BallPhysics::Hit* hit) {
    if (hit != nullptr) hits.push_back(hit->colliderType);
  }
  void OnBallHit(Rerora::Ball::BallPhysics* ball) {
    if (ball != nullptr) ++ballHits;
  }
  // Messages are found by name in this table, not by virtual call. A handler that is not listed
  // here would simply not be reached, and the tests that count its calls would see none. The base
  // table comes first so that inherited messages keep working.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnHit", &ContactRecorder::OnHit),
                                             engine::Message("OnBallHit", &ContactRecorder::OnBallHit)});
    return table;
  }
};

}  // namespace collide_test

ENGINE_REGISTER_TYPE(collide_test::ContactRecorder, engine::Component);

namespace {

using collide_test::ContactRecorder;
using ColliderType = Rerora::Ball::BallPhysics::ColliderType;
using Rerora::GameType;
using Rerora::MiniGameType;

// Layer numbers, not masks: the ball's masks are built from them with 1 << layer. The target layer
// is part of the collision mask only and has no class mask of its own.
constexpr int32_t kGroundLayer = 8, kPoleLayer = 9, kWallLayer = 10, kNoFeedbackLayer = 11, kTargetLayer = 12;

// The services a flight reports to, recorded.
class RecordingServices : public ManualClock {
 public:
  // The bot flag is kept beside the request because it is passed separately and is not part of the
  // message.
  struct Sent {
    protocol::req request;
    bool isBot;
  };
  bool connection = true;
  std::vector<Sent> sent;
  int32_t livesLost = 0, targetMisses = 0, targetHits = 0, wallHits = 0, goalsChanged = 0;
  std::vector<std::string> notices;
  // What the targets answer to a "Target" trigger; id -1 means no hit.
  Rerora::Targets::TargetHit triggerAnswer;
  // What the targets' sweep answers; id -1 means no hit.
  Rerora::Targets::TargetHit sweepAnswer;
  // The configuration's points for the inner and the outer part; none: no configuration.
  std::optional<std::array<int32_t, 2>> points;

  bool ServerConnectionExists() override { return connection; }
  void SendRequest(const protocol::req& request, bool isBot) override { sent.push_back({request, isBot}); }
  // Lives are taken with a negative delta, so subtracting it turns a loss of one life into +1
  // here.
  void UpdateLifes(int32_t delta) override { livesLost -= delta; }
  void ShowGeneralNotice(const std::string& key, int32_t, float) override { notices.push_back(key); }
  void OnMatchTargetMiss(bool) override { ++targetMisses; }
  void OnMatchTargetHit(bool) override { ++targetHits; }
  void OnMatchWallHit(bool) override { ++wallHits; }
  void SendGoalsChangedEvent(bool) override { ++goalsChanged; }
  bool OnTargetTrigger(TargetTrigger kind, int32_t, engine::Collider*, Vector3 point, Vector3 velocity,
                       Rerora::Targets::TargetHit& hit) override {
    // Only the trigger kind used for "Target" objects gets an answer. Any other kind is reported
    // as no hit, whatever answer is prepared.
    if (kind != TargetTrigger::Bullseye || triggerAnswer.id < 0) return false;
    hit = triggerAnswer;
    // Point and velocity are taken from the actual contact, while id, part and target come from
    // the prepared answer.
    hit.point = point;
    hit.velocity = velocity;
    return true;
  }
  // Ignores the swept path: with an id set, the first sweep of a flight already hits. Tests that
  // rely on the trigger must leave this id negative, and those that rely on the sweep must clear
  // the trigger's.
  bool TargetsSphereCast(int32_t, Vector3, Vector3, Vector3, Rerora::Targets::TargetHit& hit) override {
    if (sweepAnswer.id < 0) return false;
    hit = sweepAnswer;
    return true;
  }
  std::optional<int32_t> TargetPoints(Rerora::Targets::TargetType, Rerora::Targets::TargetPart part) override {
    if (!points) return std::nullopt;
    // The target type plays no part; index 0 is the inner part and index 1 any other. With {5, 3},
    // an outer hit is worth 3.
    return (*points)[part == Rerora::Targets::TargetPart::Inner ? 0 : 1];
  }
  int32_t Count(protocol::req::type_enum type) const {
    int32_t n = 0;
    for (const Sent& s : sent) n += s.request.type() == type ? 1 : 0;
    return n;
  }
  // Points into `sent`, so the result is valid only until another request is recorded or the list
  // is cleared.
  const Sent* First(protocol::req::type_enum type) const {
    for (const Sent& s : sent)
      if (s.request.type() == type) return &s;
    return nullptr;
  }
};

// Shared by the whole process because the recording delegates capture nothing. It outlives each
// fixture, so set-up has to empty it.
std::vector<RYGameEvents::GameEventTriggerData>& FiredEvents() {
  static std::vector<RYGameEvents::GameEventTriggerData> events;
  return events;
}

// A goal at the origin facing +z with posts, bar and ground; shots come from +z.
class BallContactTest : public match_test::MatchServicesTest<RecordingServices> {
 protected:
  // The scene is built from the outside in: controller and goal first, then the balls, then the
  // match data that refers to them. Each ball is handed the data before any launch, so its flights
  // can report.
  void SetUp() override {
    MatchServicesTest::SetUp();
    controller = CreateObject("GameplayManager")->AddComponent<Rerora::GameplayManager>();
    goal = CreateObject("GoalCenter")->transform();
    controller->goalCenter = goal;

    // The player's ball is made first, which is why recorders[0] belongs to it; tests index the
    // list on that assumption.
    ball = MakeBall("PlayerBall", true);
    other = MakeBall("OpponentBall", false);
    data = std::make_unique<Rerora::GameplayManagerStateData>(
        *controller, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        std::vector<engine::Ref<BallPhysics>>{engine::Ref<BallPhysics>(ball)},
        std::vector<engine::Ref<BallPhysics>>{engine::Ref<BallPhysics>(other)});
    // Penalty kicks are the default mode. Tests change the mode on this same object later, after
    // the balls have received it.
    data->gameType = GameType::PenaltyKicks;
    ball->OnStartGame(*data);
    other->OnStartGame(*data);

    // The posts' inner faces are at x = ±3.66 and the bar's underside at y = 2.44. The top of the
    // ground box lies at y = 0: centre -0.5 plus half its height of 1.
    leftPost = MakeBox("LeftPost", kPoleLayer, {-3.72f, 1.22f, 0}, {0.12f, 2.44f, 0.12f});
    rightPost = MakeBox("RightPost", kPoleLayer, {3.72f, 1.22f, 0}, {0.12f, 2.44f, 0.12f});
    bar = MakeBox("Crossbar", kPoleLayer, {0, 2.5f, 0}, {7.56f, 0.12f, 0.12f});
    ground = MakeBox("Ground", kGroundLayer, {0, -0.5f, 10}, {60, 1, 60});
    auto frame = std::make_shared<engine::PhysicMaterial>();
    frame->dynamicFriction = 0.2f;
    frame->bounciness = 0.8f;
    for (auto* c : {leftPost, rightPost, bar}) c->SetSharedMaterial(frame);

    FiredEvents().clear();
    RYGameEvents::GameEventsSystem::Initialize();
    // Both event kinds go into one list. They are told apart by their data: a shot carries
    // "result", a keeper's event "saved".
    for (std::type_index kind : {std::type_index(typeid(RYGameEvents::shot)),
                                 std::type_index(typeid(RYGameEvents::save_evt))}) {
      auto item = std::make_shared<RYGameEvents::GameEventItem>();
      item->AddEventFunctionToDelegate(RYGameEvents::GameEventFunctionToDelegateBuilder()
                                           .ChooseGameEventFunction(kind)
                                           .AddDelegate(
                                               [](RYGameEvents::GameEventItem*,
                                                  const RYGameEvents::GameEventTriggerData* d, const std::string&) {
                                                 // The event data is copied, since the pointer is
                                                 // only handed over for the length of the call.
                                                 FiredEvents().push_back(*d);
                                               },
                                               "record")
                                           .Create());
      RYGameEvents::GameEventsSystem::AddGameEventItem(item, controller->gameObject());
    }
  }
  void TearDown() override {
    // The match data refers to the controller and the balls, so it goes before the base tears the
    // scene down.
    data.reset();
    MatchServicesTest::TearDown();
  }

  BallPhysics* MakeBall(const char* name, bool player) {
    auto* go = CreateObject(name);
    if (player) go->SetTag("Ball");
    recorders.push_back(go->AddComponent<ContactRecorder>());
    go->AddComponent<Rerora::Ball::BallBonus>();
    auto* b = go->AddComponent<BallPhysics>();
    // The ball collides with every test layer. The narrower masks below only sort a contact into
    // its class once it has been found.
    b->collisionsMask = (1 << kGroundLayer) | (1 << kPoleLayer) | (1 << kWallLayer) | (1 << kNoFeedbackLayer) |
                        (1 << kTargetLayer);
    b->groundMask = 1 << kGroundLayer;
    b->poleMask = 1 << kPoleLayer;
    b->wallMask = 1 << kWallLayer;
    b->noFeedbackMask = 1 << kNoFeedbackLayer;
    b->material = std::make_shared<engine::PhysicMaterial>();
    b->material->dynamicFriction = 0.3f;
    b->material->bounciness = 0.5f;
    b->goalPlane = engine::Plane(Vector3::forward(), Vector3::zero());
    // The goal mouth shrunk by a ball's radius, because the check follows the ball's centre: 3.66
    // - 0.126 = 3.534 to each side and 2.44 - 0.126 = 2.314 in height. A centre inside this area
    // means the ball fits between the posts and below the bar.
    b->goalArea = engine::Rect(-3.534f, 0.0f, 7.068f, 2.314f);
    go->transform()->SetPosition({0, 0.126f, 20});
    return b;
  }

  // A half-bullseye's trigger just in front of the goal's middle.
  std::pair<engine::BoxCollider*, Rerora::Targets::TargetBase*> MakeTarget() {
    // The trigger spans z 0.4 to 0.6 and y 0.5 to 1.5, so a shot at the goal's middle passes
    // through it before the line. It needs both the tag and a layer in the collision mask to be
    // met as a target.
    auto* targetGo = CreateObject("Target");
    targetGo->SetTag("Target");
    targetGo->SetLayer(kTargetLayer);
    targetGo->transform()->SetPosition({0, 1, 0.5f});
    auto* trigger = targetGo->AddComponent<engine::BoxCollider>();
    trigger->SetSize({1, 1, 0.2f});
    trigger->SetIsTrigger(true);
    auto* target = targetGo->AddComponent<Rerora::Targets::TargetBase>();
    target->targetType = Rerora::Targets::TargetType::HalfBullseyeTop;
    return {trigger, target};
  }

  engine::BoxCollider* MakeBox(const char* name, int32_t layer, Vector3 at, Vector3 size) {
    auto* go = CreateObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }

  // Flies `b` frame by frame until `seconds` of game time after its launch.
  void FlyFor(BallPhysics& b, float seconds, float dt = 1.0f / 60.0f) {
    // Relative to the current clock, so successive calls continue the same flight. The last frame
    // may run past the limit by up to one `dt`, which the margins in the tests allow for. Only `b`
    // is driven; the other ball stands still.
    const float until = services->now + seconds;
    while (services->now < until) {
      services->now += dt;
      services->dt = dt;
      b.Drive(services->now, dt);
    }
  }

  // One step of the ball's own mover from `at`, with nothing but `velocity` moving it.
  void MoveOnceFrom(Vector3 at, Vector3 velocity) {
    // Writes the start straight into entry 0 and skips the launch, so flags such as isGoal or
    // lastHit keep their values from before. A contact that uses less than the whole step can be
    // followed by another step in the same call.
    ball->stateIndex = 0;
    ball->states[0].position = at;
    ball->velocity = velocity;
    ball->gravity = ball->constAccel = Vector3::zero();
    float acc = 1e-6f;
    ball->Move(acc);
  }

  // A straight shot without curve. The target's height must differ from 0.126 m, or the launch is
  // refused. The exit angle of 0 makes it arrive level, so it is still near its target's height
  // when it crosses the line.
  static ShotData ShotAt(Vector3 target, float flyingTime = 0.9f) {
    ShotData shot;
    shot.distance = Rerora::Player::PlayerShots::Distance::Mid;
    shot.start = {0.0f, 0.126f, 20.0f};
    shot.target = target;
    shot.finalTarget = target;
    shot.flyingTime = flyingTime;
    shot.exitAngle = 0.0f;
    shot.strength = 0.5f;
    shot.speed = 88;
    return shot;
  }

  Rerora::GameplayManager* controller = nullptr;
  engine::Transform* goal = nullptr;
  BallPhysics* ball = nullptr;
  BallPhysics* other = nullptr;
  std::vector<ContactRecorder*> recorders;
  std::unique_ptr<Rerora::GameplayManagerStateData> data;
  engine::BoxCollider *leftPost = nullptr, *rightPost = nullptr, *bar = nullptr, *ground = nullptr;
};

// One mode serves friction and bounce alike, so a case in the table needs a single mode per
// surface.
std::shared_ptr<engine::PhysicMaterial> Material(float friction, float bounce, engine::PhysicMaterialCombine mode) {
  auto m = std::make_shared<engine::PhysicMaterial>();
  m->dynamicFriction = friction;
  m->bounciness = bounce;
  m->frictionCombine = m->bounceCombine = mode;
  return m;
}

// Calls OnHit directly with a made-up contact, so neither sweep nor geometry affects the result.
// The cases pin how the two surfaces combine: averaging 0.4 with 0.2 gives friction 0.3,
// multiplying 0.6 by 0.5 gives bounce 0.3, and values past 1 are cut to 1.
TEST_F(BallContactTest, PostImpactsReflectWithTheCombinedMaterials) {
  using C = engine::PhysicMaterialCombine;
  struct Case {
    const char* name;
    std::shared_ptr<engine::PhysicMaterial> ballMat, postMat;
    // The friction and bounciness the contact must use.
    float f, e;
  };
  const Case cases[] = {
      {"post average", Material(0.4f, 0.6f, C::Average), Material(0.2f, 0.8f, C::Average), 0.3f, 0.7f},
      {"post multiply", Material(0.4f, 0.6f, C::Average), Material(0.5f, 0.5f, C::Multiply), 0.2f, 0.3f},
      {"post minimum", Material(0.4f, 0.6f, C::Average), Material(0.1f, 0.9f, C::Minimum), 0.1f, 0.6f},
      {"post maximum", Material(0.4f, 0.6f, C::Average), Material(0.1f, 0.9f, C::Maximum), 0.4f, 0.9f},
      // The post's mode decides even when the ball's would take priority.
      {"ball maximum, post average", Material(0.4f, 0.6f, C::Maximum), Material(0.2f, 0.2f, C::Average), 0.3f, 0.4f},
      {"post without material", Material(0.4f, 0.6f, C::Maximum), nullptr, 0.4f, 0.6f},
      {"combined past 1 is clamped", Material(1.5f, 1.4f, C::Average), Material(1.5f, 1.2f, C::Average), 1.0f, 1.0f},
  };
  const Vector3 normal{0, 0, 1};
  const Vector3 point{3.6f, 1.0f, 0.06f};
  const float step = R::kTimestep;
  for (const Case& c : cases) {
    ball->material = c.ballMat;
    rightPost->SetSharedMaterial(c.postMat);
    // Not cleared by OnHit, so a flag from the previous case would hide a contact that failed to
    // set it.
    ball->topPost = ball->pole = false;
    ball->transform()->SetPosition({3.6f, 1.0f, 0.1f});
    // Into the post's face at an angle that no post steering turns.
    const Vector3 v{2.0f, -1.0f, -20.0f};
    ball->velocity = v;
    const Vector3 prev{3.55f, 1.02f, 0.4f};
    const float used = ball->OnHit(prev, rightPost, point, normal, step, 100.0f);

    const double d = v.z;
    // Friction works per second, not per contact: the speed along the surface is scaled by (1 - f)
    // to the power of the step. At f = 0.3 one step keeps 0.7^(1/60), about 0.994. At f = 1 it
    // keeps nothing, and the speed along the face becomes 0.
    const double k = std::pow(1.0 - c.f, static_cast<double>(step));
    EXPECT_NEAR(ball->velocity.x, k * v.x, 1e-4) << c.name;
    EXPECT_NEAR(ball->velocity.y, k * v.y, 1e-4) << c.name;
    // The speed into the face is reversed and scaled by the bounce: -20 with 0.7 leaves at +14.
    EXPECT_NEAR(ball->velocity.z, -c.e * d, 1e-4) << c.name;
    EXPECT_TRUE(ball->pole) << c.name;
    EXPECT_FALSE(ball->topPost) << c.name;
    EXPECT_EQ(ball->lastHit.colliderType, ColliderType::Pole) << c.name;
    // Put a radius off the contact, and the step used up to that point.
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(p.z, point.z + 0.126063f, 1e-5) << c.name;
    const Vector3 travelled = p - prev;
    // The time used is the displacement projected onto the incoming velocity, divided by speed
    // squared. Here that is about 4.40 / 405 = 0.0109 s of the 0.0167 s step. Clamping keeps a
    // correction that moves the ball backwards from yielding a negative time.
    const double t = (travelled.x * v.x + travelled.y * v.y + travelled.z * v.z) / v.sqrMagnitude();
    EXPECT_NEAR(used, std::clamp(t, 0.0, static_cast<double>(step)), 1e-6) << c.name;
  }

  // The bar is a post near the middle: topPost, and no steering.
  ball->topPost = ball->pole = false;
  ball->velocity = {0.5f, 2.0f, -20.0f};
  ball->OnHit({0.0f, 2.3f, 0.4f}, bar, {0.0f, 2.44f, 0.06f}, normal, step, 100.0f);
  EXPECT_TRUE(ball->topPost);
  EXPECT_FALSE(ball->pole);

  // Barely moving into the surface: left alone.
  ball->velocity = {1.0f, 0.0f, -0.005f};
  const Vector3 before = ball->transform()->position();
  // Returning the whole step matters: a contact left alone that reported no time used would be
  // found again and again without the accumulator going down.
  EXPECT_FLOAT_EQ(ball->OnHit(before, rightPost, point, normal, step, 100.0f), step);
  EXPECT_TRUE(ball->velocity.ExactlyEquals(Vector3(1.0f, 0.0f, -0.005f)));
  EXPECT_TRUE(ball->transform()->position().ExactlyEquals(before));
}

// The class follows from the collider's layer alone, so one box is moved from layer to layer.
// OnHit is called directly, which is why layer 3, outside the collision mask, can be tried as
// well.
TEST_F(BallContactTest, ContactsAreClassifiedByTheirLayers) {
  struct Case {
    const char* name;
    int32_t layer;
    ColliderType expected;
  };
  const Case cases[] = {
      {"ground", kGroundLayer, ColliderType::Ground}, {"post", kPoleLayer, ColliderType::Pole},
      {"wall", kWallLayer, ColliderType::Wall},       {"no feedback", kNoFeedbackLayer, ColliderType::NoFeedback},
      {"anything else", 3, ColliderType::Other},
  };
  auto* probe = MakeBox("Probe", 0, {0, 1, -5}, {1, 1, 1});
  for (const Case& c : cases) {
    probe->gameObject()->SetLayer(c.layer);
    ball->velocity = {0, 0, -10};
    ball->OnHit({0, 1, -4}, probe, {0, 1, -4.5f}, {0, 0, 1}, R::kTimestep, 100.0f);
    EXPECT_EQ(ball->lastHit.colliderType, c.expected) << c.name;
  }
  // A layer in both the no-feedback and the wall mask is no feedback.
  ball->wallMask |= 1 << kNoFeedbackLayer;
  probe->gameObject()->SetLayer(kNoFeedbackLayer);
  ball->OnHit({0, 1, -4}, probe, {0, 1, -4.5f}, {0, 0, 1}, R::kTimestep, 100.0f);
  EXPECT_EQ(ball->lastHit.colliderType, ColliderType::NoFeedback);
  // A contact without a collider must be accepted too. The class was NoFeedback just before, so
  // reading Other proves that it was set anew.
  ball->OnHit({0, 1, -4}, nullptr, {0, 1, -4.5f}, {0, 0, 1}, R::kTimestep, 100.0f);
  EXPECT_EQ(ball->lastHit.colliderType, ColliderType::Other);
}

// Up to and including the planned end, a bounce keeps its forward speed so the shot still arrives
// as planned; after that, friction applies. With 0.8, one step keeps 0.2^(1/60), about 0.974, so
// -10 becomes -9.74. The bounce of 0.5 turns -4 into +2 in all three cases.
TEST_F(BallContactTest, GroundFrictionOnlyAfterThePlannedFlight) {
  ground->SetSharedMaterial(Material(0.8f, 0.5f, engine::PhysicMaterialCombine::Maximum));
  ball->endShotTime = 1.0f;
  const Vector3 v{0, -4, -10};
  for (float time : {0.5f, 1.0f, 1.5f}) {
    ball->velocity = v;
    ball->OnHit({0, 0.2f, 5}, ground, {0, 0, 5}, {0, 1, 0}, R::kTimestep, time);
    const float k = time <= 1.0f ? 1.0f : std::pow(0.2f, R::kTimestep);
    EXPECT_NEAR(ball->velocity.z, k * v.z, 1e-5) << time;
    EXPECT_NEAR(ball->velocity.y, 2.0f, 1e-5) << time;
  }
}

// The table's ColliderType::Other stands for "no contact expected"; only the Pole rows look for
// one. The flight is watched for 0.95 s, just past the planned 0.9 s, so the line has been judged
// but nothing later interferes.
TEST_F(BallContactTest, FlightsEndInTheirClassifiedOutcome) {
  struct Case {
    const char* name;
    Vector3 target;
    bool goal, out, pole, topPost;
    ColliderType firstContact;
  };
  const Case cases[] = {
      {"in the middle", {0.0f, 1.0f, 0.0f}, true, false, false, false, ColliderType::Other},
      {"wide", {5.5f, 1.0f, 0.0f}, false, true, false, false, ColliderType::Other},
      {"over the bar", {0.0f, 3.4f, 0.0f}, false, true, false, false, ColliderType::Other},
      {"on the post", {3.68f, 1.0f, 0.0f}, false, false, true, false, ColliderType::Pole},
      {"on the bar", {1.0f, 2.5f, 0.0f}, false, false, false, true, ColliderType::Pole},
  };
  for (const Case& c : cases) {
    recorders[0]->hits.clear();
    services->now = 0;
    ASSERT_TRUE(ball->Shot(ShotAt(c.target), true, false)) << c.name;
    FlyFor(*ball, 0.95f);
    EXPECT_EQ(ball->isGoal, c.goal) << c.name;
    EXPECT_EQ(ball->isOut, c.out) << c.name;
    EXPECT_EQ(ball->pole, c.pole) << c.name;
    EXPECT_EQ(ball->topPost, c.topPost) << c.name;
    if (c.firstContact == ColliderType::Pole) {
      ASSERT_FALSE(recorders[0]->hits.empty()) << c.name;
      EXPECT_EQ(recorders[0]->hits.front(), ColliderType::Pole) << c.name;
      // Sent back out toward the pitch.
      EXPECT_GT(ball->velocity.z, 0.0f) << c.name;
    } else {
      EXPECT_TRUE(recorders[0]->hits.empty()) << c.name;
    }
  }
  // A ball falling short bounces on the ground before the goal.
  recorders[0]->hits.clear();
  ShotData low = ShotAt({0.0f, 0.3f, 8.0f}, 0.6f);
  // Arriving at -25 degrees with 20 m/s of horizontal speed means falling at about 8.5 m/s. From
  // 0.3 m the ball touches down some 0.02 s after passing its aim, still more than 7 m in front of
  // the goal.
  low.exitAngle = -25.0f;
  ASSERT_TRUE(ball->Shot(low, true, false));
  FlyFor(*ball, 0.9f);
  ASSERT_FALSE(recorders[0]->hits.empty());
  EXPECT_EQ(recorders[0]->hits.front(), ColliderType::Ground);
  EXPECT_GE(ball->GetPosition().y, R::kBallRadius - 1e-4f);
}

// The slab's front face is at z = 0.15, so the ball's centre is stopped at about 0.276.
// Unhindered, 40 m/s would carry it 0.667 m in the step, from 0.5 to about -0.167 and over the
// line. The flag decides which of the two end points the goal check sees.
TEST_F(BallContactTest, GoalCheckFixJudgesTheLineFromWhereTheBounceLeftTheBall) {
  // A slab just in front of the line that a fast ball reaches and would pass within one step.
  MakeBox("Slab", kNoFeedbackLayer, {0, 1, 0.1f}, {2, 2, 0.1f});
  for (bool fix : {false, true}) {
    ball->useGoalCheckFix = fix;
    // Reset by hand because MoveOnceFrom does not launch, and the goal of the first pass would
    // otherwise remain set for the second.
    ball->isGoal = ball->isOut = false;
    MoveOnceFrom({0, 1, 0.5f}, {0, 0, -40});
    EXPECT_EQ(ball->lastHit.colliderType, ColliderType::NoFeedback) << fix;
    EXPECT_GT(ball->GetPosition().z, 0.0f) << fix;
    // Without the fix the line is judged from where the ball would have been.
    EXPECT_EQ(ball->isGoal, !fix) << fix;
  }
}

// The post's face is at z = 0.06 and the ball's centre starts at 0.16, which is 0.1 m away and
// less than its radius of 0.126 m.
TEST_F(BallContactTest, ABallAlreadyTouchingThePostStillBouncesOffIt) {
  // The sweep starts inside the post's reach, so only the overlap fallback finds it.
  MoveOnceFrom({3.72f, 1.0f, 0.16f}, {0, 0, -3.6f});
  EXPECT_EQ(ball->lastHit.colliderType, ColliderType::Pole);
  EXPECT_NEAR(ball->lastHit.point.z, 0.06f, 1e-4);
  EXPECT_GT(ball->velocity.z, 0.0f);
  // Put a radius off the face; the bounce used none of the step, so a
  // second step follows from there.
  EXPECT_NEAR(ball->states[1].position.z, 0.06f + 0.126063f, 1e-4);
  EXPECT_EQ(ball->stateIndex, 2);
}

// Both passes get the same contact and differ only in firstNetHit, so the ratio of the two results
// isolates the factor of 0.125.
TEST_F(BallContactTest, OnlyTheFirstNetContactSlowsTheBallToAnEighth) {
  GoalNetPhysics::Hit netHit;
  netHit.point = {0, 1, -1};
  netHit.normal = {0, 0, 1};
  const Vector3 prevVel{1, 0.5f, -12};
  Vector3 after[2];
  for (bool first : {true, false}) {
    ball->gravity = Vector3::zero();
    // Position and history are put back for each pass, since resolving the first contact moves the
    // ball.
    ball->stateIndex = 0;
    ball->states[0].position = {0, 1, -0.7f};
    ball->firstNetHit = first;
    ball->ResolveNetCollision({0, 1, -0.6f}, prevVel, netHit, R::kTimestep);
    after[first ? 0 : 1] = ball->velocity;
  }
  EXPECT_NEAR(after[0].x, after[1].x * 0.125f, 1e-6);
  EXPECT_NEAR(after[0].z, after[1].z * 0.125f, 1e-6);
  // Without this, two results of zero would also satisfy the ratio checks above.
  EXPECT_GT(std::fabs(after[1].z), 0.0f);
  // The ball is put a net radius in front of the contact.
  EXPECT_NEAR(ball->transform()->position().z, -1 + 0.166f, 1e-5);
}

// The tag and the flames sit on the parent while the trigger is on its child, so the ball has to
// look upwards from the collider it met.
TEST_F(BallContactTest, AFireRingLightsThePlayersThunderBonus) {
  auto* ring = CreateObject("Ring");
  ring->SetTag("FireRing");
  auto* flames = ring->AddComponent<engine::ParticleSystem>();
  auto* hoop = CreateObject("Hoop");
  hoop->transform()->SetParent(ring->transform(), false);
  auto* trigger = hoop->AddComponent<engine::SphereCollider>();
  trigger->SetIsTrigger(true);
  // Starts as true so that the call has to write false itself: a ring is not a target.
  bool hit = true;
  ball->OnTrigger({0, 1, 5}, trigger, {0, 1, 4.9f}, {0, 0, 1}, R::kTimestep, 0, hit);
  EXPECT_FALSE(hit);
  EXPECT_TRUE(ball->hasFireRing);
  EXPECT_TRUE(data->ballBonus->thunderBonus);
  EXPECT_TRUE(flames->isPlaying());
}

// With willHitWall at 1 the bounce comes from the wall plane at z = 11, without any wall collider
// in the scene. The ball covers the 9 m from z = 20 at about 22.2 m/s in 0.4 s, so the 0.5 s flown
// include the crossing.
TEST_F(BallContactTest, PredictedWallHitBouncesOnceAtThePlane) {
  auto* wallGo = CreateObject("Wall");
  auto* walls = wallGo->AddComponent<Rerora::WallManager>();
  auto* wallRoot = CreateObject("WallRoot")->transform();
  wallRoot->SetPosition({0, 0, 11});
  walls->wallTransform = wallRoot;
  walls->showWall = true;
  data->wallManager = walls;
  // Seven members; only the first five count, so the nearest one (last) is not told.
  std::vector<ContactRecorder*> members;
  // Distances are compared with the ball at x = 0. The last member stands exactly there and would
  // win if the limit of five members were not kept.
  const float xs[] = {-2.0f, -1.0f, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f};
  for (float x : xs) {
    auto* m = CreateObject("Member");
    m->transform()->SetParent(wallRoot, false);
    m->transform()->SetLocalPosition({x, 1, 0});
    members.push_back(m->AddComponent<ContactRecorder>());
  }
  ShotData shot = ShotAt({0.0f, 1.0f, 0.0f});
  shot.willHitWall = 1;
  ASSERT_TRUE(ball->Shot(shot, true, false));
  FlyFor(*ball, 0.5f);
  EXPECT_TRUE(ball->wallCollided);
  EXPECT_GT(ball->velocity.z, 0.0f);
  EXPECT_FALSE(ball->isGoal);
  int32_t told = 0;
  for (auto* m : members) told += m->ballHits;
  // One crossing tells one member, however many stand in the wall.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(members[6]->ballHits, 0);
  // The nearest of the first five: x = -1 or 1, the first of equals.
  EXPECT_EQ(members[1]->ballHits + members[2]->ballHits, 1);

  // A wall collider in the path of a shot predicted to miss it is passed
  // while the flight is planned.
  auto* wallBox = MakeBox("WallBox", kWallLayer, {0, 1, 11}, {4, 2, 0.3f});
  services->now = 0;
  // The prediction outranks the collider: the box stands right across the path, 4 m wide and 2 m
  // high, yet a shot marked -1 goes through it and on into the goal.
  shot.willHitWall = -1;
  ASSERT_TRUE(ball->Shot(shot, true, false));
  FlyFor(*ball, 0.95f);
  EXPECT_FALSE(ball->wallCollided);
  EXPECT_TRUE(ball->isGoal);
  EXPECT_EQ(services->wallHits, 0);
  (void)wallBox;
}

// Calls the save directly in the middle of a flight. The bounce is masked per axis first and the
// extra force is added afterwards, so with y masked the vertical speed is exactly the force's 3.
TEST_F(BallContactTest, KeeperImpactDeflectsAndFreezesOneStep) {
  ASSERT_TRUE(ball->Shot(ShotAt({0.0f, 1.0f, 0.0f}), true, false));
  FlyFor(*ball, 0.5f);
  // Drops whatever the flight reported before, so the last entry has to come from the save.
  recorders[0]->hits.clear();
  const Vector3 contact{0.0f, 1.0f, 0.4f};
  ball->OnGKImpact(contact, Vector3::forward(), R::kTimestep, {0, 3, 2}, BallPhysics::BounceAxes{true, false, true});
  EXPECT_TRUE(ball->gkCollided);
  EXPECT_TRUE(ball->disableCamera);
  EXPECT_EQ(ball->justGkColided, 1);
  EXPECT_EQ(ball->lastHit.colliderType, ColliderType::Goalkeeper);
  ASSERT_FALSE(recorders[0]->hits.empty());
  EXPECT_EQ(recorders[0]->hits.back(), ColliderType::Goalkeeper);
  // y of the bounce is masked out before the extra force is added.
  EXPECT_FLOAT_EQ(ball->velocity.y, 3.0f);
  EXPECT_GT(ball->velocity.z, 0.0f);
  // The next step is held on the rewritten entry.
  const Vector3 held = ball->GetPosition();
  // The step after a save is recorded without moving the ball and clears the counter; a second
  // step would move it again.
  float acc = 1e-6f;
  ball->Move(acc);
  EXPECT_TRUE(ball->GetPosition().ExactlyEquals(held));
  EXPECT_EQ(ball->justGkColided, 0);
  FlyFor(*ball, 1.0f);
  EXPECT_FALSE(ball->isGoal);
}

// Uses no launch, so the fields the method reads are filled in by hand. Left alone, the ball would
// cross the line after 1/8 s at x = 0.625, inside the goal. Its heading has to turn from about 7
// to about 76 degrees off the goal's axis, while its horizontal speed of 8.06 m/s stays the same.
TEST_F(BallContactTest, KeeperDeflectionTowardTheGoalIsTurnedOutsideThePost) {
  ShotData shot = ShotAt({1.5f, 1.0f, 0.0f});
  ball->lastHit.lastShotData = shot;
  ball->lastHit.colliderType = ColliderType::Goalkeeper;
  const Vector3 at{0.5f, 1.0f, 1.0f};
  Vector3 v{1.0f, 0.5f, -8.0f};
  ball->ResolveGoalkeeperBounceDirection(at, Vector3::zero(), v);
  // Now heads for a point 0.189 m past the goal line just outside the right post.
  const Vector3 aim = Vector3{3.849f, at.y, 0.189f} - at;
  EXPECT_NEAR(std::atan2(v.x, -v.z), std::atan2(aim.x, -aim.z), 1e-3);
  EXPECT_NEAR(std::hypot(v.x, v.z), std::hypot(1.0f, 8.0f), 1e-4);

  // Pushed up and away by the keeper: lifted to pass the line at 2.692 m.
  Vector3 up{0.0f, 0.5f, -8.0f};
  ball->ResolveGoalkeeperBounceDirection(at, {0, 2, -1}, up);
  // Time to the goal line at the unchanged forward speed: 1 m at 8 m/s, or 0.125 s. The check puts
  // the lifted speed back into the height formula with the engine's gravity, so it holds for
  // whatever value that gravity has.
  const float T = -at.z / up.z;
  const float g = engine::Physics::gravity().y;
  EXPECT_NEAR(at.y + up.y * T + g * T * T / 2, 2.692f, 1e-4);

  // Going well wide anyway: untouched.
  Vector3 wide{20.0f, 0.5f, -2.0f};
  ball->ResolveGoalkeeperBounceDirection(at, Vector3::zero(), wide);
  EXPECT_TRUE(wide.ExactlyEquals(Vector3(20.0f, 0.5f, -2.0f)));
}

// Covers both sides of the rule: the same trigger is ignored once the net has been touched and
// counts again after a launch, which has to set firstNetHit back for the second half to pass.
TEST_F(BallContactTest, TargetsCountOnlyBeforeTheNet) {
  services->triggerAnswer.id = 7;
  services->triggerAnswer.part = Rerora::Targets::TargetPart::Outer;
  data->gameType = GameType::Targets;
  auto [trigger, target] = MakeTarget();
  services->triggerAnswer.target = target;

  // After the net, a target scores nothing.
  ball->firstNetHit = false;
  ball->velocity = {0, 0, -10};
  bool hit = true;
  ball->OnTrigger({0, 1, 1}, trigger, {0, 1, 0.6f}, {0, 0, 1}, R::kTimestep, 0, hit);
  EXPECT_FALSE(hit);
  EXPECT_FALSE(ball->hasHitTarget);

  ASSERT_TRUE(ball->Shot(ShotAt({0.0f, 1.0f, 0.0f}), true, false));
  FlyFor(*ball, 2.0f);
  EXPECT_TRUE(ball->hasHitTarget);
  EXPECT_EQ(ball->lastTargetHitData.id, 7);
  EXPECT_EQ(ball->playerStats.targetHitCount, 1);
  EXPECT_EQ(ball->playerStats.targetMissCount, 0);
  EXPECT_EQ(services->targetHits, 1);
  // The hit reported its own outcome at the contact, and nothing more followed.
  ASSERT_EQ(services->Count(protocol::req::ShotOutcome), 1);
  const auto& outcome = services->First(protocol::req::ShotOutcome)->request.shot_outcome_data();
  EXPECT_EQ(outcome.scoring_player_id(), "1");
  EXPECT_EQ(outcome.target_id(), 7);
  EXPECT_EQ(outcome.target_part(), protocol::shot_outcome::Outer);
  EXPECT_EQ(outcome.target_type(), protocol::shot_outcome::HalfBullseyeTop);
  // In a target race a hit ends no turn, so no TurnEnd may follow the outcome.
  EXPECT_EQ(services->Count(protocol::req::TurnEnd), 0);
}

// A hit must not outlive its flight. The first shot scores 3, the second goes wide; a target kept
// from the first would be scored or reported again when the second one closes.
TEST_F(BallContactTest, TargetRaceScoresEachHitAndForgetsItAtTheNextLaunch) {
  data->gameType = GameType::Targets;
  services->points = std::array<int32_t, 2>{5, 3};
  auto [trigger, target] = MakeTarget();
  services->triggerAnswer.id = 7;
  services->triggerAnswer.part = Rerora::Targets::TargetPart::Outer;
  services->triggerAnswer.target = target;

  // Through the target's outer part: its configured points.
  ASSERT_TRUE(ball->Shot(ShotAt({0.0f, 1.0f, 0.0f}), true, false));
  FlyFor(*ball, 2.0f);
  ASSERT_TRUE(ball->hasHitTarget);
  EXPECT_EQ(ball->playerStats.score, 3);
  ASSERT_EQ(FiredEvents().size(), 1u);
  EXPECT_EQ(FiredEvents()[0].GetData("result"), RYGameEvents::GameEventValue(int32_t{1}));
  EXPECT_EQ(FiredEvents()[0].GetData("targetType"), RYGameEvents::GameEventValue(int32_t{1}));

  // The next flight goes wide: nothing of the last target is reported or scored.
  FiredEvents().clear();
  ASSERT_TRUE(ball->Shot(ShotAt({5.5f, 1.0f, 0.0f}), true, false));
  // Checked straight after the launch, so the reset must be made by the launch itself and not by
  // the later miss.
  EXPECT_EQ(ball->lastTargetHitData.id, -1);
  FlyFor(*ball, 2.5f);
  EXPECT_FALSE(ball->hasHitTarget);
  EXPECT_EQ(ball->playerStats.score, 3);
  EXPECT_EQ(ball->playerStats.targetHitCount, 1);
  EXPECT_EQ(ball->playerStats.targetMissCount, 1);
  ASSERT_EQ(FiredEvents().size(), 1u);
  EXPECT_EQ(FiredEvents()[0].GetData("result"), RYGameEvents::GameEventValue(int32_t{-1}));
  EXPECT_EQ(FiredEvents()[0].GetData("targetType"), RYGameEvents::GameEventValue(int32_t{-1}));

  // The opponent's ball scores on this device only against the bot; the
  // swept hit scores like the trigger's.
  struct Case {
    const char* name;
    bool bot;
    bool configured;
    Rerora::Targets::TargetPart part;
    int32_t score;
  };
  const Case cases[] = {
      {"bot, configured inner", true, true, Rerora::Targets::TargetPart::Inner, 5},
      {"bot, no configuration, inner", true, false, Rerora::Targets::TargetPart::Inner, 2},
      {"bot, no configuration, outer", true, false, Rerora::Targets::TargetPart::Outer, 1},
      {"human opponent", false, true, Rerora::Targets::TargetPart::Inner, 0},
  };
  // Turns the trigger's answer off, so the sweep is the only source of hits in the cases below.
  services->triggerAnswer.id = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->aiEnabled = c.bot;
    if (c.configured) {
      services->points = std::array<int32_t, 2>{5, 3};
    } else {
      services->points.reset();
    }
    services->sweepAnswer.id = 11;
    services->sweepAnswer.part = c.part;
    services->sweepAnswer.target = target;
    // Starts the totals from zero for each case; a launch leaves them alone, and the counts would
    // add up across the table.
    other->playerStats.OnStartGame();
    ASSERT_TRUE(other->Shot(ShotAt({0.0f, 1.0f, 0.0f}), false, false));
    FlyFor(*other, 2.0f);
    EXPECT_TRUE(other->hasHitTarget);
    EXPECT_EQ(other->lastTargetHitData.id, 11);
    EXPECT_EQ(other->playerStats.targetHitCount, 1);
    // Without configured points an inner hit is worth 2 and an outer one 1. Against a human
    // opponent the hit is still counted but adds no score here.
    EXPECT_EQ(other->playerStats.score, c.score);
  }
}

// Follows one goal from the line to the final report. The goal itself is noticed at once, while
// the requests wait for the settle time, which in this mode ends between about 0.95 s and 1.05 s
// after the planned end.
TEST_F(BallContactTest, PenaltyFlightReportsOnceAfterItsSettleTime) {
  auto* bonus = ball->GetComponent<Rerora::Ball::BallBonus>();
  // Charged but not active: a miss of the targets keeps the charge it reports.
  bonus->thunderNextProgress = 40;
  ShotData shot = ShotAt({0.0f, 1.0f, 0.0f});
  shot.positionIndex = 3;
  ASSERT_TRUE(ball->Shot(shot, true, false));
  FlyFor(*ball, shot.flyingTime + 0.95f);
  EXPECT_TRUE(ball->isGoal);
  EXPECT_EQ(services->goalsChanged, 1);
  EXPECT_TRUE(services->sent.empty());
  EXPECT_TRUE(ball->physicsEnabled);
  FlyFor(*ball, 0.1f);
  EXPECT_FALSE(ball->physicsEnabled);
  // The ball coasts on for seconds; the close does not repeat.
  FlyFor(*ball, 3.0f);
  // The coasting has reached its own end as well, and the two requests counted below show that
  // this did not report a second time.
  EXPECT_GT(ball->disableTime, 0.0f);

  ASSERT_EQ(services->sent.size(), 2u);
  const auto& outcome = services->sent[0];
  ASSERT_EQ(outcome.request.type(), protocol::req::ShotOutcome);
  // The outcome goes out before the end of the turn, and the checks rely on that order. Both carry
  // the player's side and not the bot's.
  EXPECT_FALSE(outcome.isBot);
  const auto& o = outcome.request.shot_outcome_data();
  EXPECT_EQ(o.type(), protocol::shot_outcome::GameScored);
  // The goal goes out as one, so the keeper's device ends the turn as Score too.
  EXPECT_EQ(o.scoring_player_id(), "1");
  EXPECT_EQ(o.next_player_id(), "False");
  EXPECT_EQ(o.shot_type(), 0);
  EXPECT_DOUBLE_EQ(o.fireball_percentage(), 40.0);
  EXPECT_FALSE(o.has_target_id());
  const auto& end = services->sent[1];
  ASSERT_EQ(end.request.type(), protocol::req::TurnEnd);
  EXPECT_FALSE(end.isBot);
  EXPECT_EQ(end.request.turn_end_data().type(), protocol::turn_end::Score);
  EXPECT_FALSE(end.request.turn_end_data().has_is_goal());

  EXPECT_EQ(ball->playerStats.goalCount, 1);
  EXPECT_EQ(ball->playerStats.goalMissCount, 0);
  // A goal in penalty kicks still counts as a miss of the targets, since the two tallies are kept
  // apart.
  EXPECT_EQ(ball->playerStats.targetMissCount, 1);
  EXPECT_EQ(services->targetMisses, 1);
  EXPECT_FALSE(bonus->thunderBonus);

  // One "shot" event with the shot's facts.
  ASSERT_EQ(FiredEvents().size(), 1u);
  const auto& facts = FiredEvents()[0];
  EXPECT_EQ(facts.GetData("result"), RYGameEvents::GameEventValue(int32_t{1}));
  EXPECT_EQ(facts.GetData("speed"), RYGameEvents::GameEventValue(int32_t{88}));
  EXPECT_EQ(facts.GetData("positionIndex"), RYGameEvents::GameEventValue(int32_t{3}));
  EXPECT_EQ(facts.GetData("targetMoving"), RYGameEvents::GameEventValue(int32_t{-1}));
  EXPECT_EQ(facts.GetData("ballId"), RYGameEvents::GameEventValue(int32_t{5000}));
  EXPECT_EQ(facts.GetData("out"), RYGameEvents::GameEventValue(false));
  // First and last key pin the order in which the facts are written, not merely their presence.
  EXPECT_EQ(facts.rawData().front().first, "tierMode");
  EXPECT_EQ(facts.rawData().back().first, "targetMoving");
}

// The ball enters the goal, but no target answers, so a race reports it as not scored ("0"). Its
// settle time ends between 0.7 s and about 0.78 s after the plan, earlier than in penalty kicks,
// and no TurnEnd follows.
TEST_F(BallContactTest, TargetRaceMissReportsAfterItsShorterSettleAndEndsNoTurn) {
  data->gameType = GameType::Targets;
  ShotData shot = ShotAt({0.0f, 1.0f, 0.0f});
  ASSERT_TRUE(ball->Shot(shot, true, false));
  FlyFor(*ball, shot.flyingTime + 0.7f);
  EXPECT_TRUE(services->sent.empty());
  FlyFor(*ball, 0.05f);
  EXPECT_FALSE(ball->physicsEnabled);
  FlyFor(*ball, 2.0f);
  ASSERT_EQ(services->sent.size(), 1u);
  EXPECT_EQ(services->sent[0].request.type(), protocol::req::ShotOutcome);
  EXPECT_EQ(services->sent[0].request.shot_outcome_data().scoring_player_id(), "0");
}

// The same close seen from the other ball: requests carry the bot flag, the next player is "True",
// and the event raised is the keeper's instead of a shot. The shot went wide by itself, so "saved"
// is 0.
TEST_F(BallContactTest, OpponentBallReportsAsTheBotAndCountsTheSave) {
  ShotData shot = ShotAt({5.5f, 1.0f, 0.0f});
  ASSERT_TRUE(other->Shot(shot, false, true));
  FlyFor(*other, shot.flyingTime + 3.0f);
  EXPECT_TRUE(other->isOut);
  ASSERT_EQ(services->sent.size(), 2u);
  EXPECT_TRUE(services->sent[0].isBot);
  EXPECT_EQ(services->sent[0].request.shot_outcome_data().next_player_id(), "True");
  EXPECT_EQ(services->sent[0].request.shot_outcome_data().scoring_player_id(), "0");
  EXPECT_TRUE(services->sent[1].isBot);
  EXPECT_EQ(services->sent[1].request.turn_end_data().type(), protocol::turn_end::NoScore);
  // The local keeper's save event, not a shot of our own.
  ASSERT_EQ(FiredEvents().size(), 1u);
  EXPECT_EQ(FiredEvents()[0].GetData("saved"), RYGameEvents::GameEventValue(int32_t{0}));
}

TEST_F(BallContactTest, NothingIsSentInPracticeOrWithoutAConnection) {
  for (bool practice : {true, false}) {
    services->sent.clear();
    FiredEvents().clear();
    data->isPractice = practice;
    // Practice runs with a connection and the other pass without one, so each pass has a single
    // reason for silence.
    services->connection = !practice ? false : true;
    services->now = 0;
    ASSERT_TRUE(ball->Shot(ShotAt({0.0f, 1.0f, 0.0f}), true, false));
    FlyFor(*ball, 3.0f);
    EXPECT_FALSE(ball->physicsEnabled) << practice;
    EXPECT_TRUE(services->sent.empty()) << practice;
    // The shot event needs no connection, but practice has none.
    EXPECT_EQ(FiredEvents().size(), practice ? 0u : 1u) << practice;
  }
}

// One flight goes into the goal without touching a target, the other goes out. Each costs one life
// and shows one notice, even though the ball is driven for 4 s, long past the close.
TEST_F(BallContactTest, MiniGameMissTakesOneLifePerFlight) {
  data->gameType = GameType::MiniGame;
  data->miniGameType = MiniGameType::TargetShoting;
  data->miniGameData.minigameType = MiniGameType::TargetShoting;
  data->miniGameData.useLifesLimit = true;
  struct Case {
    Vector3 target;
    const char* notice;
  };
  const Case cases[] = {{{0.0f, 1.0f, 0.0f}, "ingame_miss"}, {{5.5f, 1.0f, 0.0f}, "ingame_out"}};
  for (const Case& c : cases) {
    services->livesLost = 0;
    services->notices.clear();
    services->now = 0;
    ASSERT_TRUE(ball->Shot(ShotAt(c.target), true, false));
    FlyFor(*ball, 4.0f);
    EXPECT_EQ(services->livesLost, 1) << c.notice;
    ASSERT_EQ(services->notices.size(), 1u) << c.notice;
    EXPECT_EQ(services->notices[0], c.notice);
  }
  // Mini-games report no shot outcome of their own.
  EXPECT_TRUE(services->sent.empty());
  // Two because the statistics run on across both flights; only the recorded lives and notices
  // were cleared in between.
  EXPECT_EQ(ball->playerStats.targetMissCount, 2);
}

// Bits of every history entry of a flight off the post and into the goal.
std::vector<uint32_t> FlyOffThePost(BallPhysics& ball, RecordingServices& clock) {
  std::vector<uint32_t> bits;
  clock.now = 0;
  ball.transform()->SetPositionAndRotation({0, 0.126f, 20}, engine::Quaternion::identity());
  ShotData shot;
  shot.distance = Rerora::Player::PlayerShots::Distance::Mid;
  shot.start = {0.3f, 0.126f, 20.0f};
  // The curve carries it about 0.54 m further out, onto the post.
  shot.target = {3.1f, 1.2f, 0.0f};
  shot.finalTarget = shot.target;
  shot.lateralForce = {1.5f, 0, 0};
  shot.flyingTime = 0.85f;
  shot.exitAngle = 3.0f;
  shot.strength = 0.6f;
  EXPECT_TRUE(ball.Shot(shot, 1.1f, 0.02f, true, false, false));
  const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.013f};
  for (int i = 0; i < 120; ++i) {
    const float dt = frames[i % 3];
    clock.now += dt;
    clock.dt = dt;
    ball.Drive(clock.now, dt);
    AppendBits(bits, ball.NewestState());
  }
  // The two flags go last, after all the history bits, and the test finds the pole flag as the
  // second value from the end.
  bits.push_back(ball.pole ? 1u : 0u);
  bits.push_back(ball.isGoal ? 1u : 0u);
  return bits;
}

constexpr const char* kPostDumpEnv = "FREEKICK_BALL_POST_DUMP";

TEST_F(BallContactTest, FlightWithContactsIsBitIdentical) {
  const auto first = FlyOffThePost(*ball, *services);
  // Guards the meaning of the test: if a change of geometry let the ball miss the post, the
  // recordings could still match without covering any contact.
  ASSERT_EQ(first[first.size() - 2], 1u) << "the flight must touch the post";
  const auto second = FlyOffThePost(*ball, *services);
  EXPECT_TRUE(first == second);

  const std::filesystem::path file = std::filesystem::path(persistentPath()) / "post.bin";
  std::vector<uint32_t> theirs;
  ASSERT_NO_FATAL_FAILURE(BitsFromChildProcess(kPostDumpEnv, "BallContactTest.DumpPostFlightForChildProcess", file,
                                               first.size() + 1, theirs));
  // Comparing vectors includes their length, and one value beyond the expected size was allowed
  // for, so a longer or shorter dump fails as well.
  EXPECT_TRUE(theirs == first);
}

// Run as a child by the test above.
TEST_F(BallContactTest, DumpPostFlightForChildProcess) {
  // Uses its own variable, so the child of one determinism test does not also start the dump of
  // the other.
  const char* path = std::getenv(kPostDumpEnv);
  if (path == nullptr) GTEST_SKIP() << "only run as a child process";
  WriteBits(path, FlyOffThePost(*ball, *services));
}

}  // namespace
