// Per-frame costs of the game clock and the small buffers.
#include <benchmark/benchmark.h>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "core/utils/AverageBuffer.h"
#include "core/utils/CircularBuffer.h"
#include "testing/EngineFixture.h"

namespace {

void BM_CircularBufferPushFront(benchmark::State& state) {
  Utils::CircularBuffer<float> buffer(4);
  float v = 0.0f;
  for (auto _ : state) {
    buffer.PushFront(v += 1.0f);
    benchmark::DoNotOptimize(buffer.Front());
  }
}
BENCHMARK(BM_CircularBufferPushFront);

void BM_AverageBufferAddAndAverage(benchmark::State& state) {
  AverageBuffer buffer;
  buffer.Init(5, true);
  float v = 0.0f;
  for (auto _ : state) {
    buffer.Add(v += 0.5f, 1.0f);
    benchmark::DoNotOptimize(buffer.GetAverage(-1e9f, 1e9f));
  }
}
BENCHMARK(BM_AverageBufferAddAndAverage);

// One engine frame with the clock and `range` extra time sources, one in slow motion.
void BM_GameClockFrame(benchmark::State& state) {
  EngineHarness harness;
  engine::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
  for (int64_t i = 0; i < state.range(0); ++i) engine::GameObject::Create("Source")->AddComponent<TimeSource>();
  harness.Step();
  TimeManager::Instance()->MasterSource()->PlaySloMo(0.5f, 1000.0f);
  for (auto _ : state) harness.Step();
}
BENCHMARK(BM_GameClockFrame)->Arg(0)->Arg(16);

}  // namespace
