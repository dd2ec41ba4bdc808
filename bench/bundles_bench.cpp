// The asset-bundle worker's per-frame step over 1,000 declared bundles, against a plain loop
// over the same 1,000 state records in the same run:
//  - a step that finds nothing to do (every bundle declared, none wanted);
//  - a step that starts one download through a three-deep dependency chain.
// The figure that matters is each step's time as a ratio to the plain loop; aim under 20x.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "downloads/RYAssetBundles/RYAssetBundlesManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesOperator.h"
#include "downloads/RYAssetBundles/RYAssetBundlesWorker.h"
#include "testing/BundlePacker.h"
#include "testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Quillon::RYAssetBundles;
using freekick::testing::BundlePacker;
using freekick::testing::PackedBundle;

constexpr int32_t kBundles = 1000;

// A category of 1,000 bundles (listed in its manifest only) and a chain top -> middle -> deep.
// Built by each benchmark: an engine kept for the whole run would stop the
// next benchmark's own engine from starting.
struct Category {
  EngineHarness harness;
  RYAssetBundlesManager* manager = nullptr;

  Category() {
    const fs::path server = fs::path(harness.persistentPath()) / "server";
    std::vector<PackedBundle> listed;
    for (int32_t i = 0; i < kBundles - 3; ++i) {
      PackedBundle bundle;
      bundle.name = "bundle_" + std::to_string(i);
      bundle.hash.low = static_cast<uint64_t>(i + 1);
      listed.push_back(bundle);
    }
    listed.push_back({"deep", {1, 1}, {}, {}});
    listed.push_back({"middle", {1, 2}, {"deep"}, {}});
    listed.push_back({"top", {1, 3}, {"middle"}, {}});
    BundlePacker::PackCategoryManifest(server / "bench" / "bench", "bench", listed);
    manager = engine::GameObject::Create("Bench")->AddComponent<RYAssetBundlesManager>();
    manager->identifierName = "Bench";
    manager->Setup("file://" + (server / "bench").string());
    std::vector<std::string> names;
    for (const auto& bundle : listed) names.push_back(bundle.name);
    manager->DeclareBundles(names, true);
    manager->SetPause(true);  // the benchmark drives the worker itself
    for (int32_t i = 0; i < 10 && !manager->IsReady(); ++i) harness.Step();
  }
  Internal::RYAssetBundlesWorker& worker() { return manager->Worker(); }
};

void BM_PlainLoopOverStates(benchmark::State& state) {
  Category category;
  std::vector<Internal::AssetBundleStatePtr> states;
  for (const auto& name : category.manager->GetDeclaredBundles()) states.push_back(category.worker().GetState(name));
  for (auto _ : state) {
    int32_t wanting = 0;
    for (const auto& s : states) {
      if (s->storingState == Internal::StoringState::NotPresent && !s->storingErrors.IsCompromised()) ++wanting;
    }
    benchmark::DoNotOptimize(wanting);
  }
}
BENCHMARK(BM_PlainLoopOverStates);

void BM_WorkWithNothingToDo(benchmark::State& state) {
  Category category;
  auto& worker = category.worker();
  for (auto _ : state) {
    worker.ForceToWork();
    worker.Work();
  }
  if (worker.HasSomethingToDo()) state.SkipWithError("the step found work");
}
BENCHMARK(BM_WorkWithNothingToDo);

void BM_WorkStartingADownloadThroughAChain(benchmark::State& state) {
  Category category;
  auto& worker = category.worker();
  // The deep bundle's download counts as running already, so the step's own start does no I/O.
  auto* op = Internal::RYAssetBundlesOperator::Instance();
  op->AddLowLevelOperation(Internal::LowLevelOperationType::BundleDownload,
                           std::make_shared<Internal::LowLevelBundleOperation>(
                               Internal::FileData{"bench", "deep"}, Internal::LowLevelOperationType::BundleDownload, false));
  category.manager->SetBundleAsDownloadable("top", true);
  for (auto _ : state) {
    worker.ForceToWork();
    worker.Work();
    state.PauseTiming();
    if (!worker.OngoingOperation().ongoing || worker.OngoingOperation().operationalCandidate->bundleName != "deep") {
      state.SkipWithError("the step did not start the deep download");
      break;
    }
    worker.OnOperatorDownloadAborted("deep");
    state.ResumeTiming();
  }
  category.manager->SetBundleAsDownloadable("top", false);
}
BENCHMARK(BM_WorkStartingADownloadThroughAChain);

}  // namespace
