// A picture of a text-heavy page of 500 elements on a 1080x1920 screen: 100
// rows in a vertical layout, each an icon, a name in a real font, a score and
// a detail line in the default font, and a join button. Measured: one whole
// picture (every graphic's mesh, the glyphs, the blending) against a full
// layout rebuild of the same page.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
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

struct TextPage {
  RectTransform* root = nullptr;
  int elements = 0;
};

TextPage BuildTextPage() {
  TextPage page;
  TestCanvas canvas = MakeCanvas(1080, 1920);
  std::string error;
  auto font = std::static_pointer_cast<Font>(kFontAsset.load("fonts/DejaVuSans", error));
  auto sheet = std::make_shared<Texture2D>(32, 32);
  const auto icon = Sprite::Create(sheet, Rect{0, 0, 16, 16});
  const auto frame = Sprite::Create(sheet, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, Vector4{6, 6, 6, 6});
  auto* backdrop = MakeRect("Backdrop", canvas.go, RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  backdrop->gameObject()->AddComponent<Image>()->SetColor(Color{0.08f, 0.12f, 0.25f, 1});
  page.root = MakeRect("List", canvas.go, RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = page.root->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(3);
  column->SetChildForceExpand(true, false);
  page.root->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int r = 0; r < kRows; ++r) {
    RectTransform* row = MakeRect("Row" + std::to_string(r), page.root->gameObject());
    row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(16);
    auto* rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    rowGroup->SetSpacing(8);
    rowGroup->SetChildForceExpand(false, true);
    MakeRect("Icon", row->gameObject())->gameObject()->AddComponent<Image>()->SetSprite(icon);
    auto* name = MakeRect("Name", row->gameObject())->gameObject()->AddComponent<Text>();
    name->SetFont(font);
    name->SetText("Player " + std::to_string(r) + " of the club");
    auto* score = MakeRect("Score", row->gameObject())->gameObject()->AddComponent<Text>();
    score->SetText(std::to_string(r * 1250) + " pts");
    auto* detail = MakeRect("Detail", row->gameObject())->gameObject()->AddComponent<Text>();
    detail->SetText("<b>Stage " + std::to_string(r % 12) + "</b> - 3 wins, <color=#FFD23F>2 cups</color>");
    GameObject* join = MakeRect("Join", row->gameObject())->gameObject();
    auto* joinImage = join->AddComponent<Image>();
    joinImage->SetSprite(frame);
    joinImage->SetType(Image::Type::Sliced);
    join->AddComponent<Button>();
    page.elements += 5;
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(page.root);
  return page;
}

void BM_PagePicture500(benchmark::State& state) {
  EngineHarness harness;
  TextPage page = BuildTextPage();
  Texture2D target(1080, 1920, TextureFormat::RGBA32, false);
  CanvasPainter::PaintScreen(target);  // glyphs rendered once, as a font atlas keeps them
  for (auto _ : state) {
    CanvasPainter::PaintScreen(target);
    benchmark::DoNotOptimize(target.drawnPixels().data());
  }
  state.counters["elements"] = page.elements;
}
BENCHMARK(BM_PagePicture500)->Unit(benchmark::kMillisecond);

void BM_PageLayoutRebuild500(benchmark::State& state) {
  EngineHarness harness;
  TextPage page = BuildTextPage();
  for (auto _ : state) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(page.root);
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = page.elements;
}
BENCHMARK(BM_PageLayoutRebuild500)->Unit(benchmark::kMillisecond);

}  // namespace
