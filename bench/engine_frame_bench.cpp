// Frame loop costs against a plain virtual call measured in the same run:
// one frame over 10,000 components with an empty Update, and one frame that
// resumes 1,000 routines each waiting one frame.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "testing/EngineFixture.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;

struct Base {
  virtual ~Base() = default;
  virtual void Update() {}
};
struct DerivedA : Base {
  void Update() override {}
};
struct DerivedB : Base {
  void Update() override {}
};

// Heap objects behind base pointers, as the engine's list is; the dynamic type
// depends on a value the compiler cannot see, so the call stays virtual.
std::vector<std::unique_ptr<Base>> MakeObjects(int n) {
  volatile int salt = 0;
  std::vector<std::unique_ptr<Base>> out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    if ((i + salt) % 7 == 3) {
      out.push_back(std::make_unique<DerivedB>());
    } else {
      out.push_back(std::make_unique<DerivedA>());
    }
  }
  return out;
}

void BM_PlainVirtualCall(benchmark::State& state) {
  auto objects = MakeObjects(kComponents);
  std::vector<Base*> list;
  for (auto& o : objects) list.push_back(o.get());
  benchmark::DoNotOptimize(list.data());
  for (auto _ : state) {
    for (Base* b : list) {
      benchmark::DoNotOptimize(b);
      b->Update();
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualCall);

class EmptyUpdate : public engine::Behaviour {
 public:
  void Update() override {}
};

void BM_FrameWithEmptyUpdates(benchmark::State& state) {
  EngineHarness harness;
  engine::Time::SetFixedDeltaTime(1000.0f);  // no fixed steps: the frame is Update + LateUpdate passes
  for (int i = 0; i < kComponents; ++i) engine::GameObject::Create("C")->AddComponent<EmptyUpdate>();
  harness.Step();  // Start for all
  for (auto _ : state) harness.Step();
  // Items are component updates: time per item is the per-component cost of a frame.
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameWithEmptyUpdates);

engine::Routine EveryFrame() {
  for (;;) co_await engine::NextFrame{};
}

void BM_FrameResumingRoutines(benchmark::State& state) {
  EngineHarness harness;
  engine::Time::SetFixedDeltaTime(1000.0f);
  auto* host = engine::GameObject::Create("Host")->AddComponent<engine::Behaviour>();
  for (int i = 0; i < kRoutines; ++i) host->StartRoutine(EveryFrame());
  harness.Step();
  for (auto _ : state) harness.Step();
  state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_FrameResumingRoutines);

void BM_EmptyFrame(benchmark::State& state) {
  EngineHarness harness;
  engine::Time::SetFixedDeltaTime(1000.0f);
  for (auto _ : state) harness.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
