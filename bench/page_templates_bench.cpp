// The templates the lobby's pages build as they arrive: reading a template's
// objects, components and fields into a tree ready to create (Prepare),
// creating that tree under an inactive parent, so that no game code runs
// (Build), and copying a built tree, as pools and scrollers copy their model
// cell (Copy). The documents, and the assets their fields name, are read once
// before timing, as the loading screen and the pages before read them.
// Under callgrind with collection off at start, only the timed work is
// collected (one iteration with --benchmark_min_time=0.000001).

#include <string>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Template.h"
#include "testing/EngineFixture.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PAGE_TEMPLATES_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define PAGE_TEMPLATES_COLLECT()
#endif

namespace {

void BM_PageTemplatePrepare(benchmark::State& state, const std::string& name) {
  EngineHarness harness;
  auto source = engine::Template::Load(name);
  if (!source) {
    state.SkipWithError(("no template " + name).c_str());
    return;
  }
  // The assets the fields name are loaded once, by the first.
  engine::ObjectLoader::PrepareTemplate(source->name(), source->data(), source->file());
  for (auto _ : state) {
    PAGE_TEMPLATES_COLLECT();
    auto tree = engine::ObjectLoader::PrepareTemplate(source->name(), source->data(), source->file());
    PAGE_TEMPLATES_COLLECT();
    if (!tree) {
      state.SkipWithError(("template " + name + " does not load").c_str());
      return;
    }
    benchmark::DoNotOptimize(tree.get());
  }
}

void BM_PageTemplateBuild(benchmark::State& state, const std::string& name) {
  EngineHarness harness;
  auto source = engine::Template::Load(name);
  if (!source) {
    state.SkipWithError(("no template " + name).c_str());
    return;
  }
  engine::GameObject* parent = engine::GameObject::Create("Inactive");
  parent->SetActive(false);
  engine::Object::DestroyImmediate(engine::Instantiate(*source, parent));
  for (auto _ : state) {
    PAGE_TEMPLATES_COLLECT();
    engine::GameObject* built = engine::Instantiate(*source, parent);
    PAGE_TEMPLATES_COLLECT();
    if (built == nullptr) {
      state.SkipWithError(("template " + name + " does not load").c_str());
      return;
    }
    state.PauseTiming();
    engine::Object::DestroyImmediate(built);
    state.ResumeTiming();
  }
}

// A copy of the built tree, as pools and scrollers copy their model cell.
void BM_PageTemplateCopy(benchmark::State& state, const std::string& name) {
  EngineHarness harness;
  auto source = engine::Template::Load(name);
  if (!source) {
    state.SkipWithError(("no template " + name).c_str());
    return;
  }
  engine::GameObject* parent = engine::GameObject::Create("Inactive");
  parent->SetActive(false);
  engine::GameObject* model = engine::Instantiate(*source, parent);
  if (model == nullptr) {
    state.SkipWithError(("template " + name + " does not load").c_str());
    return;
  }
  engine::Object::DestroyImmediate(engine::Instantiate(*model, parent));
  for (auto _ : state) {
    PAGE_TEMPLATES_COLLECT();
    engine::GameObject* copy = engine::Instantiate(*model, parent);
    PAGE_TEMPLATES_COLLECT();
    state.PauseTiming();
    engine::Object::DestroyImmediate(copy);
    state.ResumeTiming();
  }
}

#define PAGE_TEMPLATE(label, name)                                     \
  BENCHMARK_CAPTURE(BM_PageTemplatePrepare, label, std::string(name)) \
      ->Unit(benchmark::kMicrosecond);                                 \
  BENCHMARK_CAPTURE(BM_PageTemplateBuild, label, std::string(name))->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_PageTemplateCopy, label, std::string(name))->Unit(benchmark::kMicrosecond)

PAGE_TEMPLATE(TimedBagsBar, "ui/rewards/UITimedBagsBar");
PAGE_TEMPLATE(MatchMakingPage, "ui/pages/MatchMakingPage");
PAGE_TEMPLATE(IngamePage, "ui/pages/IngamePage");
PAGE_TEMPLATE(RewardPage, "ui/pages/RewardPage");
PAGE_TEMPLATE(DailyMissionPopup, "UIDailyMissionPopup");
PAGE_TEMPLATE(AchievementsMenu, "UIAchievementsMenu");

}  // namespace
