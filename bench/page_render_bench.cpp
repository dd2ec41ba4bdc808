// A picture of a text-heavy page of 500 elements on a 1080x1920 screen: 100
// rows in a vertical layout, each an icon, a name in a real font, a score and
// a detail line in the default font, and a join button. Measured: one whole
// picture (every graphic's mesh, the glyphs, the blending) against a full
// layout rebuild of the same page. A match frame: the pitch, the goal, the
// keeper, the wall, the ball and its flight from the match camera, drawn in
// software on the same screen.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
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

// Builds two scenes and times the software painter on them, plus the layout pass on the first. The
// text page is built once per benchmark and laid out before timing, then either painted into a
// texture or laid out again without changes. The match scene loads its meshes from the data
// folder, and its benchmark is skipped if one is missing. The painter is given only the target
// texture, so it draws whatever objects the current harness holds.
constexpr int kRows = 100;  // 5 elements per row

// Root is the list that the layout benchmark rebuilds; the scene holds it, and this struct only
// points to it. The element count leaves out the backdrop and the row containers.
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
  // Borders of 6 on every side of the 32-pixel sheet leave a 20 by 20 centre, which the sliced
  // join buttons below rely on.
  const auto frame = Sprite::Create(sheet, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, Vector4{6, 6, 6, 6});
  auto* backdrop = MakeRect("Backdrop", canvas.go, RectSpec{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  backdrop->gameObject()->AddComponent<Image>()->SetColor(Color{0.08f, 0.12f, 0.25f, 1});
  // Anchored to the canvas's top edge across its full width with the pivot at the top, so the list
  // grows downwards when the fitter sets its height.
  page.root = MakeRect("List", canvas.go, RectSpec{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto* column = page.root->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->SetSpacing(3);
  // Rows stretch to the list's width but keep their preferred height. The row groups below do the
  // opposite: children keep their widths and fill the height.
  column->SetChildForceExpand(true, false);
  // The height follows from the rows: 100 × 16 plus 99 gaps of 3 is 1897, just inside the 1920 of
  // the canvas, so the whole list is on screen when painted. More rows or wider spacing would push
  // some of it off the picture.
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
    // The markup makes the text change weight and colour within a line, and the stage number
    // repeats every 12 rows, so row 13 shows stage 1.
    detail->SetText("<b>Stage " + std::to_string(r % 12) + "</b> - 3 wins, <color=#FFD23F>2 cups</color>");
    GameObject* join = MakeRect("Join", row->gameObject())->gameObject();
    auto* joinImage = join->AddComponent<Image>();
    joinImage->SetSprite(frame);
    joinImage->SetType(Image::Type::Sliced);
    join->AddComponent<Button>();
    // Icon, name, score, detail and join button; 100 rows give the 500 in the benchmark names.
    page.elements += 5;
  }
  // The benchmarks step no frames, so the layout must be run by hand before the first picture.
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
    // Handing over the pixels makes the painted result count as used, so the compiler can't drop
    // the work.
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
    // Makes the compiler treat the rebuilt layout as visible in memory, since the loop reads
    // nothing back from it.
    benchmark::ClobberMemory();
  }
  state.counters["elements"] = page.elements;
}
BENCHMARK(BM_PageLayoutRebuild500)->Unit(benchmark::kMillisecond);

// The match scene's own meshes, where the match places them.
bool BuildMatchFrame() {
  Resources::SetDataRoot("data");
  auto place = [](const char* name, const char* mesh, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    std::string error;
    auto loaded = std::static_pointer_cast<Mesh>(kMeshAsset.load(mesh, error));
    if (!loaded) return false;
    go->AddComponent<MeshFilter>()->SetSharedMesh(loaded);
    go->AddComponent<MeshRenderer>();
    return true;
  };
  // The chain stops at the first mesh that fails to load, and the loops below then place nothing
  // more. The ball, flight line, camera and light are still created, and the caller learns of the
  // failure from the result.
  bool ok = place("Pitch", "meshes/match/pitch", {0, -0.05f, 52.5f}) && place("Goal", "meshes/match/goal_frame", {}) &&
            place("Net", "meshes/match/goal_net", {}) && place("Keeper", "meshes/match/keeper", {0, 0, 0.4f}) &&
            place("Striker", "meshes/match/striker", {0.6f, 0, 18.6f}) &&
            place("Board", "meshes/match/adboard", {0, 0.5f, -3.5f});
  // Stands at x = -12, 0 and 12; the wall below has five members from x = -1 to 1, half a unit
  // apart.
  for (int i = 0; i < 3; ++i) ok = ok && place("Stand", "meshes/match/stand", {-12.0f + 12.0f * i, 4, -14});
  for (int i = 0; i < 5; ++i) ok = ok && place("WallMember", "meshes/match/wall_player", {-1.0f + 0.5f * i, 0.9f, 9.15f});
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 0.126f, 18});
  // The radius equals the height of the ball's centre, so it touches y = 0. It carries a collider
  // but no mesh filter.
  ball->AddComponent<SphereCollider>()->SetRadius(0.126f);
  auto* flight = GameObject::Create("Flight")->AddComponent<LineRenderer>();
  std::vector<Vector3> points;
  // An arc of 41 points from the ball to the goal line: it peaks near i = 33 at about y = 1.79 and
  // ends at i = 40 at (2, 1.726, 0).
  for (int i = 0; i <= 40; ++i) points.push_back({0.05f * i, 0.126f + 0.1f * i - 0.0015f * i * i, 18 - 0.45f * i});
  flight->SetPositions(points);
  flight->SetStartWidth(0.06f);
  auto* camera = GameObject::Create("MainCamera")->AddComponent<Camera>();
  camera->transform()->SetPosition({0, 1.6f, 22});
  // The half turn makes the camera look down -z, from 4 units behind the ball towards the goal at
  // the origin, tilted slightly down.
  camera->transform()->SetEulerAngles({4, 180, 0});
  camera->SetFieldOfView(40);
  camera->SetNearClipPlane(0.1f);
  camera->SetFarClipPlane(300);
  auto* sun = GameObject::Create("Lights")->AddComponent<Light>();
  sun->SetType(LightType::Directional);
  sun->transform()->SetPosition({0, 30, 30});
  sun->transform()->SetEulerAngles({50, 200, 0});
  return ok;
}

void BM_MatchPicture(benchmark::State& state) {
  EngineHarness harness;
  // This scene has no canvas, so the screen size is set here to match the target texture.
  Screen::SetResolution(1080, 1920, true);
  if (!BuildMatchFrame()) {
    state.SkipWithError("the match meshes did not load");
    return;
  }
  Texture2D target(1080, 1920, TextureFormat::RGBA32, false);
  for (auto _ : state) {
    CanvasPainter::PaintScreen(target);
    benchmark::DoNotOptimize(target.drawnPixels().data());
  }
}
BENCHMARK(BM_MatchPicture)->Unit(benchmark::kMillisecond);

}  // namespace
