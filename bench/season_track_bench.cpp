// The season page's prize track while it scrolls: a frame of a 100-rank track
// scrolling with warm pools against a still frame of the same page. Rows are
// recycled and their prize views come from the pools, so scrolling should
// create no view and cost at most about twice a still frame.

#include <memory>

#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/SeasonPrizeListAdapter.h"
#include "seasonpass/UISeasonItemPool.h"
#include "seasonpass/UISeasonMenu.h"
#include "testing/EngineFixture.h"

namespace {

void BM_SeasonTrackFrame(benchmark::State& state) {
  const bool scrolling = state.range(0) != 0;
  EngineHarness harness;
  using SM = RYSeasonPass::SeasonManager;
  auto* season = engine::GameObject::Create("Season")->AddComponent<CorvellSeasonPassManager>();
  auto data = std::make_shared<RYSeasonPass::SeasonConfigData>();
  data->ID = "s1";
  data->Package = "season_s1";
  const int32_t kinds[] = {8000, 8001, 3100, 5000, 99991};
  for (int32_t rank = 0; rank < 100; ++rank) {
    RYSeasonPass::SeasonProgressionConfigData row;
    row.rank = rank;
    row.points = 100 * (rank + 1);
    row.freePrizeId = kinds[rank % 5];
    row.freePrizeAmount = 10 * (rank + 1);
    row.premiumPrizeId = kinds[(rank + 2) % 5];
    row.premiumPrizeAmount = 5;
    row.isMaxRank = rank == 99;
    data->progression.Add(rank, row);
  }
  season->configurationHolder->seasonConfigurationData.emplace();
  season->configurationHolder->seasonConfigurationData->Add("s1", data);
  season->bundleHolder->OnBundleLoaded("season_s1", "s1", std::make_shared<CorvellSeasonBundleData>());
  SM::SeasonStatusServerData status;
  status.ID = "s1";
  status.state = SM::SeasonState::ACTIVE;
  status.points = 4050;
  status.secsToEnd = 3600;
  season->OnSeasonStatusReceived(status, false);

  auto canvas = engine::ui::testsupport::MakeCanvas(1920, 1080);
  engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/pages/UISeasonMenu"), canvas.go);
  root->SetActive(true);
  auto* page = root->GetComponent<UISeasonMenu>();
  page->OnShow(nullptr);
  harness.StepFrames(10);
  SeasonPrizeListAdapter* track = page->scrollerAdapter.get();
  // Warm: the whole track once, so every kind's pool holds what a screenful needs.
  for (float offset = 0.0f; offset <= 1.0f; offset += 0.01f) {
    track->SetNormalizedOffset(offset);
    harness.Step();
  }
  const int32_t warm = page->SeasonItemPool()->CreatedViews();
  const float range = track->maxScrollPosition();
  float position = 0.0f, step = 40.0f;
  for (auto _ : state) {
    if (scrolling) {
      position += step;
      if (position > range || position < 0.0f) {
        step = -step;
        position += 2 * step;
      }
      track->SetNormalizedOffset(range > 0.0f ? position / range : 0.0f);
    }
    harness.Step();
  }
  const int32_t created = page->SeasonItemPool()->CreatedViews() - warm;
  state.counters["views_created"] = created;
  state.counters["holders"] = track->createdHoldersCount();
  if (created != 0) state.SkipWithError("scrolling the warm track created prize views");
}
BENCHMARK(BM_SeasonTrackFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
