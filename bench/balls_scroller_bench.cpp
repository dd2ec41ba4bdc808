// The balls panel's ball list with 300 balls: a frame while the finger drags
// inside one row, and a frame at rest after the slide-in, each against one
// card's Setup in the same run. Dragging inside a row rebinds nothing (aim:
// under 1x one Setup); at rest the layout is skipped (aim: under 0.1x).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "config/records/BallJsonData.h"
#include "config/records/OtherProductData.h"
#include "customization/BallsManager.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/UIBallItem.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace {

struct BallsScrollerBench {
  EngineHarness harness;
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  BallsManager* balls = nullptr;
  ContentScrollerUI* scroller = nullptr;
  std::vector<BallObj*> list;

  explicit BallsScrollerBench(int32_t count) {
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerData>();
    balls = engine::GameObject::Create("balls")->AddComponent<BallsManager>();
    BallsManager::Catalogue catalogue;
    for (int32_t i = 0; i < count; ++i) {
      auto ball = std::make_shared<BallJsonData>();
      ball->id = 5000 + i;
      ball->QuantityId = 6000 + i;
      ball->Tag = "Ball" + std::to_string(i);
      ball->category = static_cast<BallJsonData::BallCategory>(i % 3);
      ball->levelValueList = {1, 5, 15, 35};
      ball->PowerLevelString = ball->AccuracyLevelString = ball->CurveLevelString = {1, 2, 3, 4};
      ball->productData = std::make_shared<OtherProductData>();
      ball->productData->priceList = {100, 250, 500, 1000};
      ball->productData->currencyList = {"coins", "coins", "coins", "coins"};
      ball->UpgradeCosts = ball->productData->priceList;
      catalogue.emplace(ball->id, ball);
    }
    balls->initialize(catalogue);
    for (int32_t i = 0; i < count; i += 2) balls->UpdateBallQuantity(5000 + i, 1, 3);
    engine::GameObject* panel = engine::Instantiate(engine::Template::Load("ui/balls/UIBallsPanel"), canvas.go);
    panel->SetActive(true);
    scroller = panel->GetComponentInChildren<ContentScrollerUI>(true);
    list = balls->GetBallList();
    scroller->Setup(list, nullptr, 0.0f);
    // The fill, then the slide-in to its end.
    for (int32_t i = 0; i < 240; ++i) harness.Step();
  }
};

void BM_BallsScrollerDragInsideARow(benchmark::State& state) {
  BallsScrollerBench bench(300);
  ContentScrollerUI* s = bench.scroller;
  s->startScroll(0, 0);
  s->scrollTouchIndex = 0;
  float y = 0.0f, step = 7.0f;
  for (auto _ : state) {
    y += step;
    if (y > s->childHeight * 0.5f || y < 0.0f) step = -step;
    s->updateScroll(0, y);
    bench.harness.Step();
  }
  state.counters["rows"] = static_cast<double>(s->pool().size());
}
BENCHMARK(BM_BallsScrollerDragInsideARow)->Unit(benchmark::kMicrosecond);

void BM_BallsScrollerAtRest(benchmark::State& state) {
  BallsScrollerBench bench(300);
  for (auto _ : state) bench.harness.Step();
}
BENCHMARK(BM_BallsScrollerAtRest)->Unit(benchmark::kMicrosecond);

// The scroller's own share of those frames, without the rest of the engine's frame.
void BM_BallsScrollerUpdateDragInsideARow(benchmark::State& state) {
  BallsScrollerBench bench(300);
  ContentScrollerUI* s = bench.scroller;
  s->startScroll(0, 0);
  s->scrollTouchIndex = 0;
  float y = 0.0f, step = 7.0f;
  for (auto _ : state) {
    y += step;
    if (y > s->childHeight * 0.5f || y < 0.0f) step = -step;
    s->updateScroll(0, y);
    s->Update();
  }
}
BENCHMARK(BM_BallsScrollerUpdateDragInsideARow)->Unit(benchmark::kMicrosecond);

void BM_BallsScrollerUpdateAtRest(benchmark::State& state) {
  BallsScrollerBench bench(300);
  for (auto _ : state) bench.scroller->Update();
}
BENCHMARK(BM_BallsScrollerUpdateAtRest)->Unit(benchmark::kMicrosecond);

// The yardstick: one card bound and drawn.
void BM_BallCardSetup(benchmark::State& state) {
  BallsScrollerBench bench(300);
  UIBallItem* card = bench.scroller->pool().front()->GetComponentInChildren<UIBallItem>(true);
  size_t i = 0;
  for (auto _ : state) {
    card->Setup(bench.list[i++ % bench.list.size()], false, false);
  }
}
BENCHMARK(BM_BallCardSetup)->Unit(benchmark::kMicrosecond);

}  // namespace
