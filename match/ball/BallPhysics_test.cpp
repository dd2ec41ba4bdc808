#include "match/ball/BallPhysics.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "testing/EngineFixture.h"

namespace {

using Rerora::Ball::BallPhysics;
using ShotData = Rerora::Player::PlayerShots::ShotData;
using engine::Vector3;
using R = Rerora::Rerora;

class ManualClock : public Rerora::MatchServices {
 public:
  float now = 0;
  float dt = 0;
  float GameClockTime() override { return now; }
  float GameClockDeltaTime() override { return dt; }
};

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

class BallPhysicsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clock = std::make_shared<ManualClock>();
    Rerora::GameplayManager::SetServices(clock);
    auto* go = CreateObject("PlayerBall");
    go->SetTag("Ball");
    ball = go->AddComponent<BallPhysics>();
    go->transform()->SetPosition({1.0f, 0.126f, 20.0f});
  }
  void TearDown() override {
    Rerora::GameplayManager::SetServices(nullptr);
    EngineFixture::TearDown();
  }
  // One frame of the game clock.
  void Frame(float dt) {
    clock->now += dt;
    clock->dt = dt;
    ball->Drive(clock->now, dt);
  }

  std::shared_ptr<ManualClock> clock;
  BallPhysics* ball = nullptr;
};

TEST_F(BallPhysicsTest, BestThrowSpeedPassesTheTargetAtTheFlightTime) {
  const Vector3 origin{0, 0.126f, 18}, target{1.5f, 2.0f, 0};
  for (float angle : {-8.0f, 0.0f, 4.0f}) {
    Vector3 v, g;
    ASSERT_TRUE(BallPhysics::CalculateBestThrowSpeed(origin, target, 1.1f, angle, v, g));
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
    shot.flyingTime = c.flyingTime;
    shot.target.y = c.targetY;
    log().Clear();
    EXPECT_FALSE(ball->Shot(shot, c.timeMult, 0, true, false, false)) << c.name;
    EXPECT_FALSE(ball->physicsEnabled) << c.name;
    EXPECT_EQ(ball->playerStats.shootCount, 0) << c.name;
    EXPECT_GT(log().ErrorCount(), 0u) << c.name;
  }
  Vector3 v, g;
  EXPECT_FALSE(BallPhysics::CalculateBestThrowSpeed({0, 1, 0}, {0, 1, -5}, 1, 0, v, g));
  // A flat shot at its own height still flies: it needs no height change.
  ShotData direct = LoftedShot();
  direct.directShot = true;
  direct.target.y = direct.start.y;
  EXPECT_TRUE(ball->Shot(direct, true, false));
}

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
  const double a[3] = {g.x + shot.lateralForce.x, g.y + shot.lateralForce.y, g.z + shot.lateralForce.z};
  for (int n = 1; n <= 40; ++n) {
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
  EXPECT_EQ(ball->stateIndex, 40);
  // The plan ends at 0.9 s: 54 steps; the shot's own gravity holds until then.
  for (int n = 41; n <= 54; ++n) {
    float acc = 1e-6f;
    ball->Move(acc);
  }
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::Fake);
  EXPECT_NEAR(ball->GetPosition().z, shot.target.z, 0.01f);
  EXPECT_NEAR(ball->GetPosition().y, shot.target.y, 0.05f);
  float acc = 1e-6f;
  ball->Move(acc);
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::LerpToNormal);
  for (int i = 0; i < 20 && ball->gravityState != BallPhysics::GravityState::Normal; ++i) {
    acc = 1e-6f;
    ball->Move(acc);
  }
  EXPECT_EQ(ball->gravityState, BallPhysics::GravityState::Normal);
  EXPECT_TRUE(ball->gravity.ExactlyEquals(engine::Physics::gravity()));
}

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
  const float alpha = (clock->now - a.time) / (b.time - a.time);
  const Vector3 expected = Vector3::Lerp(a.position, b.position, alpha);
  EXPECT_NEAR(ball->transform()->position().x, expected.x, 1e-5);
  EXPECT_NEAR(ball->transform()->position().y, expected.y, 1e-5);
}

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
  EXPECT_GE(ball->NewestState().time, 10.0f);

  // Begins 0.3 s later: waits on its spot.
  clock->now = 20;
  ASSERT_TRUE(ball->Shot(LoftedShot(), 1.0f, -0.3f, true, false, false));
  EXPECT_FLOAT_EQ(ball->startShotTime, 20.3f);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(ball->stateIndex, 0);
  Frame(0.15f);
  EXPECT_GT(ball->stateIndex, 0);
}

TEST_F(BallPhysicsTest, RollbackReturnsTheRecordedStates) {
  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  for (int i = 0; i < 20; ++i) Frame(1.0f / 60.0f);
  const int32_t newest = ball->stateIndex;
  const auto recorded = ball->states;
  const float endBefore = ball->endShotTime;

  float error = -1;
  ASSERT_TRUE(ball->Rollback(0.1f, error));
  const auto& target = recorded[static_cast<size_t>(ball->stateIndex)];
  EXPECT_LE(target.time, recorded[static_cast<size_t>(newest)].time - 0.1f);
  EXPECT_GE(error, 0.0f);
  EXPECT_LT(error, R::kTimestep);
  EXPECT_TRUE(ball->velocity.ExactlyEquals(target.velocity));
  EXPECT_TRUE(ball->angularVelocity.ExactlyEquals(target.angularVelocity));
  EXPECT_FLOAT_EQ(ball->endShotTime, endBefore + 0.1f + error);
  EXPECT_TRUE(ball->GetPosition().ExactlyEquals(target.position));

  // Older than the recorded span: refused, nothing changed.
  const int32_t index = ball->stateIndex;
  EXPECT_FALSE(ball->Rollback(30.0f, error));
  EXPECT_EQ(ball->stateIndex, index);
  ball->DisableCustomPhysics();
  EXPECT_FALSE(ball->Rollback(0.01f, error));
}

TEST_F(BallPhysicsTest, QueriesReadTheHistory) {
  EXPECT_TRUE(ball->GetPrevPosition().ExactlyEquals(ball->states[0].position));
  ASSERT_TRUE(ball->Shot(LoftedShot(), true, false));
  for (int i = 0; i < 6; ++i) Frame(1.0f / 60.0f);
  EXPECT_TRUE(ball->GetPrevPosition().ExactlyEquals(ball->states[static_cast<size_t>(ball->stateIndex - 1)].position));
  // Outside the recorded span: zero.
  EXPECT_TRUE(ball->GetHistoryPositionInTime(50).ExactlyEquals(Vector3::zero()));
  const Vector3 h = ball->GetHistoryPositionInTime(0.05f);
  EXPECT_FALSE(h.ExactlyEquals(Vector3::zero()));
  EXPECT_LT(h.z, ball->GetPosition().z + 1e-6f + 5.0f);
  // Predictions never sink below a resting ball.
  EXPECT_GE(ball->GetFuturePositionInTime(20).y, R::kBallRadius);
  EXPECT_GE(ball->GetNextPosition(20).y, R::kBallRadius);
  EXPECT_LT(ball->GetFuturePositionInTimeUnClamped(20).y, 0.0f);
}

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
  EXPECT_GE(ball->GetPosition().y, R::kBallRadius - 1e-6f);
  ball->SetPosition({0, 0.126f, 20});
  const int32_t stopped = ball->stateIndex;
  Frame(1.0f / 60.0f);
  EXPECT_EQ(ball->stateIndex, stopped);
}

// ---- determinism ----

std::vector<uint32_t> FlyAndRecord(BallPhysics& ball, ManualClock& clock) {
  std::vector<uint32_t> bits;
  auto put = [&bits](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    bits.push_back(u);
  };
  ShotData shot = LoftedShot();
  clock.now = 0;
  ball.transform()->SetPositionAndRotation(shot.start, engine::Quaternion::identity());
  EXPECT_TRUE(ball.Shot(shot, 1.25f, 0.05f, true, false, false));
  const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.011f};
  for (int i = 0; i < 150; ++i) {
    const float dt = frames[i % 3];
    clock.now += dt;
    ball.Drive(clock.now, dt);
    const auto& s = ball.NewestState();
    for (float f : {s.position.x, s.position.y, s.position.z, s.velocity.x, s.velocity.y, s.velocity.z, s.rotation.x,
                    s.rotation.y, s.rotation.z, s.rotation.w, s.angularVelocity.x, s.angularVelocity.y,
                    s.angularVelocity.z, s.time})
      put(f);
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
  const char* path = std::getenv(kDumpEnv);
  if (path == nullptr) GTEST_SKIP() << "only run as a child process";
  const auto bits = FlyAndRecord(*ball, *clock);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size() * sizeof(uint32_t)));
  ASSERT_TRUE(out.good());
}

TEST_F(BallPhysicsTest, SameShotInTwoProcessesIsBitIdentical) {
  const auto mine = FlyAndRecord(*ball, *clock);
  const std::filesystem::path file = std::filesystem::path(persistentPath()) / "flight.bin";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv(kDumpEnv, file.c_str(), 1);
    const char* args[] = {"/proc/self/exe", "--gtest_filter=BallPhysicsTest.DumpFlightForChildProcess", nullptr};
    execv("/proc/self/exe", const_cast<char* const*>(args));
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(file, std::ios::binary);
  std::vector<uint32_t> theirs(mine.size() + 1);
  in.read(reinterpret_cast<char*>(theirs.data()), static_cast<std::streamsize>(theirs.size() * sizeof(uint32_t)));
  theirs.resize(static_cast<size_t>(in.gcount()) / sizeof(uint32_t));
  ASSERT_EQ(theirs.size(), mine.size());
  EXPECT_TRUE(theirs == mine);
}

}  // namespace
