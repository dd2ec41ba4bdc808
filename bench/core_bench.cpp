// Main-thread task queue and preference store costs:
//  - posting a task and running it in the frame step, single producer and
//    eight producers posting concurrently;
//  - one save of a user store holding 1,000 keys, from the request to the
//    completion delivered on the main thread (the write thread polls its
//    slots every millisecond, so the hand-over is part of the figure), and
//    the serialisation of those tables alone.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/TaskExecutorScript.h"
#include "persistence/Json.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

namespace {

using RYPlayerPref::PlayerPrefWrapper;

void BM_TaskPostAndRun(benchmark::State& state) {
  EngineHarness harness;
  auto* executor = engine::GameObject::Create("TaskExecutorScript")->AddComponent<TaskExecutorScript>();
  // A clock that never moves: every waiting task runs in one step.
  executor->SetStopwatchClock([] { return int64_t{0}; });
  const int batch = static_cast<int>(state.range(0));
  int64_t counter = 0;
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i) executor->ScheduleTask([&counter] { ++counter; });
    executor->RunQueuedTasks();
  }
  benchmark::DoNotOptimize(counter);
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_TaskPostAndRun)->Arg(1)->Arg(1000);

void BM_TaskPostFromEightThreads(benchmark::State& state) {
  EngineHarness harness;
  auto* executor = engine::GameObject::Create("TaskExecutorScript")->AddComponent<TaskExecutorScript>();
  executor->SetStopwatchClock([] { return int64_t{0}; });
  constexpr int kThreads = 8;
  constexpr int kPosts = 10000;
  std::atomic<int64_t> counter{0};
  for (auto _ : state) {
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
      producers.emplace_back([&] {
        for (int i = 0; i < kPosts; ++i) executor->ScheduleTask([&counter] { counter.fetch_add(1, std::memory_order_relaxed); });
      });
    }
    while (counter.load() < static_cast<int64_t>(kThreads) * kPosts) executor->RunQueuedTasks();
    for (auto& p : producers) p.join();
    counter = 0;
  }
  state.SetItemsProcessed(state.iterations() * kThreads * kPosts);
}
BENCHMARK(BM_TaskPostFromEightThreads)->Unit(benchmark::kMillisecond)->UseRealTime();

void Pump(const std::function<bool()>& done) {
  while (!done()) {
    PlayerPrefWrapper::OnUpdate();
    std::this_thread::yield();
  }
}

void BM_UserStoreSave1000Keys(benchmark::State& state) {
  EngineHarness harness;
  PlayerPrefWrapper::Initialize();
  PlayerPrefWrapper::InitializeUser("bench-user");
  Pump([] { return PlayerPrefWrapper::AreCurrentUserDataReady(); });
  for (int i = 0; i < 1000; ++i) PlayerPrefWrapper::SaveInt("key_" + std::to_string(i), i);
  int saves = 0;
  PlayerPrefWrapper::OnUserDataSaved().Subscribe([&] { ++saves; });
  int round = 0;
  for (auto _ : state) {
    PlayerPrefWrapper::SaveInt("key_0", ++round);
    const int target = saves + 1;
    PlayerPrefWrapper::SaveUserData();
    Pump([&] { return saves >= target; });
  }
  PlayerPrefWrapper::OnDestroy();
}
BENCHMARK(BM_UserStoreSave1000Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerializeTables1000Keys(benchmark::State& state) {
  // The same 1,000 keys spread as the store spreads them: five per table
  // for the first 30, the rest over the smallest tables.
  std::vector<RYPlayerPref::Json::Table> tables(6);
  for (int i = 0; i < 1000; ++i) tables[static_cast<size_t>(i < 30 ? i / 5 : i % 6)].Set("key_" + std::to_string(i), RYPlayerPref::Json::Value(int32_t{i}));
  size_t bytes = 0;
  for (auto _ : state) {
    for (const auto& t : tables) bytes += RYPlayerPref::Json::Serialize(t).size();
  }
  benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_SerializeTables1000Keys)->Unit(benchmark::kMicrosecond);

}  // namespace
