// The sectioned page (the shop's scroller) with 40 sections of 300, three of
// them in its 800-high view, each built in twelve products of an image and a
// label. Measured: the page's first frame against building and showing all
// 40 sections at once, and the scroller's frame work with the view still
// against the same while it moves (the visibility pass does nothing when
// nothing moved).

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "ui/widgets/UIRuvivaScroller.h"

namespace {

constexpr int kSections = 40;
constexpr int kPieces = 12;

// One product row per building phase, shown by switching its canvas on.
class BenchSection : public UIScrollableArea {
 public:
  void OnCreate(const std::any&, UIRuvivaScroller*, const std::string&) override {}
  void OnRefreshData(const std::any&) override {}
  bool OnInstantiate(int32_t phase) override {
    using namespace engine::ui::testsupport;
    auto* row = MakeWith<engine::ui::Image>("Row" + std::to_string(phase), gameObject(), 0, 0, 600, 30);
    MakeWith<engine::ui::Text>("Price", row->gameObject(), 0, 0, 200, 30)->SetText("1 250");
    return phase + 1 >= kPieces;
  }
  bool OnShow(int32_t) override {
    if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(true);
    return true;
  }
  void OnHide() override {
    if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(false);
  }
  void OnDestroy() override {}
  void OnScroll(float, float) override {}
};

}  // namespace

ENGINE_REGISTER_TYPE(BenchSection, UIScrollableArea);

namespace {

std::shared_ptr<engine::Template> SectionTemplate() {
  return std::make_shared<engine::Template>(
      "Section", "memory/Section",
      nlohmann::json{{"name", "Section"},
                     {"components",
                      {{{"type", "RectTransform"},
                        {"fields", {{"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0.5, 1}}, {"sizeDelta", {600, 300}}}}},
                       {{"type", "Canvas"}, {"enabled", false}},
                       {{"type", "BenchSection"}}}}});
}

struct Page {
  UIRuvivaScroller* scroller = nullptr;
  engine::ui::RectTransform* content = nullptr;
  std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> confs;
};

Page MakePage(EngineHarness& harness) {
  auto canvas = engine::ui::testsupport::MakeCanvas(800, 1000);
  engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/widgets/SectionedPage"), canvas.go);
  Page page;
  page.scroller = root->GetComponent<UIRuvivaScroller>();
  page.content = engine::ui::RectTransform::Of(root->transform()->Find("Viewport/Content")->gameObject());
  const auto t = SectionTemplate();
  for (int i = 0; i < kSections; ++i) page.confs.push_back({"S" + std::to_string(i), t, {}, 0.0f});
  harness.Step();
  return page;
}

void BM_SectionedPageFirstFrame(benchmark::State& state) {
  EngineHarness harness;
  Page page = MakePage(harness);
  for (auto _ : state) {
    state.PauseTiming();
    page.scroller->Configure(page.confs, "", "", UIRuvivaScroller::ScrollAnchorPoint::Top, 0.0f);
    state.ResumeTiming();
    harness.Step();
    state.PauseTiming();
    page.scroller->DeleteAll();
    harness.Step();
    state.ResumeTiming();
  }
  state.counters["sections"] = kSections;
}
BENCHMARK(BM_SectionedPageFirstFrame)->Unit(benchmark::kMicrosecond);

// What the page would cost if every section were built and shown in its first frame.
void BM_SectionedPageAllAtOnce(benchmark::State& state) {
  EngineHarness harness;
  Page page = MakePage(harness);
  std::vector<engine::GameObject*> made;
  for (auto _ : state) {
    for (const auto& conf : page.confs) {
      engine::GameObject* go = engine::Instantiate(conf.template_, page.content->gameObject());
      auto* area = go->GetComponent<UIScrollableArea>();
      for (int32_t phase = 0; !area->OnInstantiate(phase); ++phase) {
      }
      area->OnShow(0);
      made.push_back(go);
    }
    harness.Step();
    state.PauseTiming();
    for (engine::GameObject* go : made) engine::Object::Destroy(go);
    made.clear();
    harness.Step();
    state.ResumeTiming();
  }
  state.counters["sections"] = kSections;
}
BENCHMARK(BM_SectionedPageAllAtOnce)->Unit(benchmark::kMicrosecond);

Page IdlePage(EngineHarness& harness) {
  Page page = MakePage(harness);
  page.scroller->Configure(page.confs, "", "", UIRuvivaScroller::ScrollAnchorPoint::Top, 0.0f);
  for (int i = 0; i < 400 && page.scroller->State() != UIRuvivaScroller::GenerationState::Idle; ++i) harness.Step();
  return page;
}

// The scroller's own frame work, the visibility pass above all: with the
// view still it only finds that nothing moved.
void BM_SectionedPageVisibilityStill(benchmark::State& state) {
  EngineHarness harness;
  Page page = IdlePage(harness);
  for (auto _ : state) page.scroller->Update();
}
BENCHMARK(BM_SectionedPageVisibilityStill)->Unit(benchmark::kNanosecond);

void BM_SectionedPageVisibilityMoving(benchmark::State& state) {
  EngineHarness harness;
  Page page = IdlePage(harness);
  float y = 1000.0f;
  float step = 7.0f;
  for (auto _ : state) {
    // Back and forth over the middle of the page.
    y += step;
    if (y > 9000.0f || y < 1000.0f) step = -step;
    page.content->SetAnchoredPosition(engine::Vector2{0.0f, y});
    page.scroller->Update();
  }
}
BENCHMARK(BM_SectionedPageVisibilityMoving)->Unit(benchmark::kNanosecond);

}  // namespace
