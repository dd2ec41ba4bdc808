// The customise page's item list while it scrolls: a frame of a 500-item
// list against one cell's Setup in the same run. The list keeps cells only
// for the items in view, so a frame should cost a few Setups at most (aim:
// under 3x one Setup per visible row).

#include <memory>
#include <set>
#include <vector>

#include <benchmark/benchmark.h>

#include "customization/character/CharacterCustomizationModelSO.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/page/ItemsListAdapter.h"
#include "customization/page/UICustomizationItemData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

struct CustomizeListBench {
  EngineHarness harness;
  engine::ui::testsupport::TestCanvas canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
  std::vector<std::unique_ptr<CustomizationItemData>> items;
  ItemsListAdapter* list = nullptr;

  explicit CustomizeListBench(int32_t count) {
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/pages/CustomizePage"), canvas.go);
    root->SetActive(true);
    harness.Step();
    list = root->GetComponentInChildren<ItemsListAdapter>(true);
    auto model = std::make_shared<CharacterCustomizationModelSO>();
    std::vector<CustomizationItemById> data;
    for (int32_t i = 0; i < count; ++i) {
      auto item = std::make_unique<CustomizationItemData>();
      item->id = 1000 + i;
      item->tag = "item_" + std::to_string(i);
      item->availableForCharacters = i % 3 == 0 ? 12 : 15;
      item->model = model;  // loaded: no bundle asked for
      data.push_back(item.get());
      items.push_back(std::move(item));
    }
    list->Initialize(data);
    harness.Step();
  }
};

void BM_CustomizeListScrollFrame(benchmark::State& state) {
  CustomizeListBench bench(static_cast<int32_t>(state.range(0)));
  ItemsListAdapter* list = bench.list;
  const float range = list->maxScrollPosition();
  float position = 0.0f, step = 40.0f;
  for (auto _ : state) {
    position += step;
    if (position > range || position < 0.0f) {
      step = -step;
      position += 2 * step;
    }
    list->SetNormalizedOffset(range > 0.0f ? position / range : 0.0f);
    bench.harness.Step();
  }
  state.counters["items"] = static_cast<double>(state.range(0));
  state.counters["cells"] = list->createdHoldersCount();
  // The aim's yardstick: rows in view (cells side by side share a row).
  std::set<int32_t> rows;
  for (UICustomizationItemData* cell : list->VisibleCells()) {
    if (auto* rect = cell->GetComponent<engine::ui::RectTransform>()) rows.insert(static_cast<int32_t>(rect->anchoredPosition().y));
  }
  state.counters["visibleRows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_CustomizeListScrollFrame)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

// The list's own share of a frame: moving the view and rebinding the cells that come in.
void BM_CustomizeListScrollOnly(benchmark::State& state) {
  CustomizeListBench bench(static_cast<int32_t>(state.range(0)));
  ItemsListAdapter* list = bench.list;
  const float range = list->maxScrollPosition();
  float position = 0.0f, step = 40.0f;
  for (auto _ : state) {
    position += step;
    if (position > range || position < 0.0f) {
      step = -step;
      position += 2 * step;
    }
    list->SetNormalizedOffset(range > 0.0f ? position / range : 0.0f);
  }
}
BENCHMARK(BM_CustomizeListScrollOnly)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_CustomizeCellSetup(benchmark::State& state) {
  CustomizeListBench bench(2);
  UICustomizationItemData* cell = bench.list->VisibleCells().front();
  size_t i = 0;
  for (auto _ : state) {
    cell->Setup(bench.items[i++ % 2].get(), true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CustomizeCellSetup)->Unit(benchmark::kMicrosecond);

}  // namespace
