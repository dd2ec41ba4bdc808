// One whole flight of the ball's own simulation, launch to the close of the
// shot (planned flight plus settle time), into a goal net of 16 × 8 quads.
// Reported as simulated ball steps per second; a 3 s flight is 180 steps.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/net/FlatNetMesh.h"
#include "match/net/GoalNetPhysics.h"
#include "testing/EngineFixture.h"
#include "testing/match/MatchTestFixture.h"

namespace {

// Times complete shots of a ball into a net, with a hand-driven clock in place of real time. Setup
// creates the net and ball and snapshots the initialised net, and the timed loop restores that
// snapshot, fires the same shot and alternates ball and net until the ball's physics switches off.
// Ball steps are summed from the movement of its state index and become the reported counters.
void BM_BallFlightWithNet(benchmark::State& state) {
  EngineHarness harness;
  auto clock = std::make_shared<match_test::ManualClock>();
  clock->dt = 1 / 60.0f;
  Rerora::GameplayManager::SetServices(clock);
  auto* netObject = engine::GameObject::Create("Net");
  netObject->AddComponent<engine::MeshFilter>()->SetSharedMesh(match_test::FlatNet(16, 8));
  netObject->AddComponent<engine::MeshRenderer>();
  auto* net = netObject->AddComponent<GoalNetPhysics>();
  net->InitializeNow();
  auto* ballObject = engine::GameObject::Create("Ball");
  ballObject->SetTag("Ball");
  auto* ball = ballObject->AddComponent<Rerora::Ball::BallPhysics>();
  ball->goalNet = net;

  Rerora::Player::PlayerShots::ShotData shot;
  shot.distance = Rerora::Player::PlayerShots::Distance::Mid;
  shot.start = {0.4f, 0.126f, 20};
  shot.target = {-0.6f, 1.4f, 0};
  shot.lateralForce = {-2, 0, 0};
  shot.flyingTime = 0.9f;
  shot.exitAngle = 1;
  shot.strength = 0.5f;

  // Taken after InitializeNow, so these copies hold the net's starting state, which later flights
  // deform.
  const auto restParticles = net->particles;
  const auto restTris = net->tris;
  const auto restCells = net->cells;
  int64_t steps = 0;
  for (auto _ : state) {
    // Every flight meets the net at rest.
    state.PauseTiming();
    net->particles = restParticles;
    net->tris = restTris;
    net->cells = restCells;
    net->lastHitTime = -1;
    net->accumulator = 0;
    state.ResumeTiming();
    clock->now = 0;
    ball->Shot(shot, true, false);
    // Read after Shot, so the count covers only what Drive adds.
    int32_t last = ball->stateIndex;
    while (ball->physicsEnabled) {
      clock->now += 1 / 60.0f;
      ball->Drive(clock->now, 1 / 60.0f);
      net->Tick(clock->now, 1 / 60.0f);
      // The state index wraps, so the difference is taken modulo the ring size: from the last slot
      // to slot 1 is 1 - (N - 1) + N = 2 steps. This holds while one Drive call advances fewer
      // than N states.
      steps += (ball->stateIndex - last + Rerora::Ball::BallPhysics::kStatesCount) %
               Rerora::Ball::BallPhysics::kStatesCount;
      last = ball->stateIndex;
    }
    benchmark::DoNotOptimize(ball->GetPosition());
  }
  state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  state.counters["steps_per_flight"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
  Rerora::GameplayManager::SetServices(nullptr);
}
BENCHMARK(BM_BallFlightWithNet)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
