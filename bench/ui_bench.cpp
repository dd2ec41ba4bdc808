// UI costs on a page of 500 elements: 100 rows in a vertical layout, each a
// horizontal group of an icon, a label, a value and a button with its own
// label. Measured: a full layout rebuild, one hit test, one whole frame with
// a finger moving over the page and one text changing, and one frame where
// nothing moved.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

constexpr int kRows = 100;  // 5 elements per row

struct Page {
  RectTransform* root = nullptr;
  std::vector<Text*> values;
  int elements = 0;
};

Page BuildPage() {
  Page page;
  TestCanvas canvas = MakeCanvas(1080, 1920);
  const auto icon = Sprite::Create(std::make_shared<Texture2D>(18, 18), Rect{0, 0, 18, 18});
  const auto frame = Sprite::Create(std::make_shared<Texture2D>(120, 18), Rect{0, 0, 120, 18});
  page.root = MakeRect("List", canvas.go, RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = page.root->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(4);
  column->SetChildForceExpand(true, false);
  page.root->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int r = 0; r < kRows; ++r) {
    RectTransform* row = MakeRect("Row" + std::to_string(r), page.root->gameObject());
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(18);
    auto* rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowGroup->SetSpacing(8);
    rowGroup->SetChildForceExpand(false, true);
    MakeRect("Icon", row->gameObject())->gameObject()->AddComponent<Image>()->SetSprite(icon);
    auto* name = MakeRect("Name", row->gameObject())->gameObject()->AddComponent<Text>();
    name->SetText("Player " + std::to_string(r));
    auto* value = MakeRect("Value", row->gameObject())->gameObject()->AddComponent<Text>();
    value->SetText(std::to_string(r * 10));
    page.values.push_back(value);
    GameObject* button = MakeRect("Join", row->gameObject())->gameObject();
    button->AddComponent<Image>()->SetSprite(frame);
    button->AddComponent<Button>();
    page.elements += 4;  // the row's icon, name, value and button
  }
  page.elements += kRows;  // the rows themselves (their groups place the rest)
  LayoutRebuilder::ForceRebuildLayoutImmediate(page.root);
  return page;
}

void BM_UILayoutRebuild500(benchmark::State& state) {
  EngineHarness harness;
  Page page = BuildPage();
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(page.root);
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = page.elements;
}
BENCHMARK(BM_UILayoutRebuild500)->Unit(benchmark::kMicrosecond);

void BM_UIHitTest500(benchmark::State& state) {
  EngineHarness harness;
  Page page = BuildPage();
  const Vector2 point = page.values[kRows / 2]->rectTransform()->worldRect().center();
  size_t hits = 0;
  for (auto _ : state) {
    auto results = EventSystem::RaycastAll(point);
    hits += results.size();
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UIHitTest500)->Unit(benchmark::kMicrosecond);

// A frame: input, event system (raycast, enter/exit), one text changed, the
// end-of-frame layout of the whole page.
void BM_UIFrame500(benchmark::State& state) {
  EngineHarness harness;
  Page page = BuildPage();
  harness.Step();
  Input::InjectTouchBegin(0, Vector2{540, 1800});
  harness.Step();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    Input::InjectTouchMove(0, Vector2{540, 1800.0f - static_cast<float>(frame % 200)});
    page.values[static_cast<size_t>(frame % kRows)]->SetText(std::to_string(frame));
    harness.Step();
  }
  Input::InjectTouchEnd(0);
  harness.Step();
}
BENCHMARK(BM_UIFrame500)->Unit(benchmark::kMicrosecond);

// The same page with the finger held still and no text changed: what a frame
// costs when nothing on the page moved.
void BM_UIFrame500Still(benchmark::State& state) {
  EngineHarness harness;
  Page page = BuildPage();
  harness.Step();
  Input::InjectTouchBegin(0, Vector2{540, 1800});
  harness.Step();
  harness.Step();
  for (auto _ : state) harness.Step();
  Input::InjectTouchEnd(0);
  harness.Step();
}
BENCHMARK(BM_UIFrame500Still)->Unit(benchmark::kMicrosecond);

}  // namespace
