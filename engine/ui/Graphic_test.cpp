#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

class GraphicTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600, false);
  }
  // Pivot in the middle, so local rects are centred on the origin.
  Image* MakeImage(float w, float h) {
    auto* img = MakeWith<Image>("Image", canvas_.go, 0, 0, w, h);
    img->rectTransform()->SetPivot(Vector2{0.5f, 0.5f});
    return img;
  }
  static Rect Bounds(const std::vector<UIVertex>& v) {
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const auto& p : v) {
      x0 = std::min(x0, p.position.x);
      x1 = std::max(x1, p.position.x);
      y0 = std::min(y0, p.position.y);
      y1 = std::max(y1, p.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
  }
  TestCanvas canvas_;
};

TEST_F(GraphicTest, ImageTypesShapeTheMesh) {
  Image* img = MakeImage(200, 100);
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{-100, -50, 200, 100}));

  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.25f);
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{-100, -50, 50, 100}));
  img->SetFillOrigin(1);
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{50, -50, 50, 100}));
  img->SetFillAmount(-3.0f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  EXPECT_TRUE(img->GenerateMesh().empty());

  img->SetType(Image::Type::Sliced);
  img->SetSprite(UISprite{"frame", Vector2{64, 64}, Vector4{10, 10, 10, 10}});
  EXPECT_EQ(img->GenerateMesh().size(), 9u * 4u);
  img->SetFillCenter(false);
  EXPECT_EQ(img->GenerateMesh().size(), 8u * 4u);

  img->SetType(Image::Type::Simple);
  img->SetPreserveAspect(true);  // a square sprite in a 200 x 100 rect
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{-50, -50, 100, 100}));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{64, 64}));
}

TEST_F(GraphicTest, OutlineAddsFourShiftedCopiesUnderTheOriginal) {
  Image* img = MakeImage(10, 10);
  auto* outline = img->gameObject()->AddComponent<Outline>();
  outline->effectDistance = Vector2{2, 2};
  outline->effectColor = Color::black();
  const auto mesh = img->GenerateMesh();
  ASSERT_EQ(mesh.size(), 20u);
  EXPECT_EQ(Bounds(mesh), (Rect{-7, -7, 14, 14}));
  EXPECT_EQ(mesh.front().color, Color::black());
  EXPECT_EQ(mesh.back().color, Color::white());  // the original last, on top
  outline->SetEnabled(false);
  EXPECT_EQ(img->GenerateMesh().size(), 4u);
}

TEST_F(GraphicTest, CrossFadeColorRunsOverFrames) {
  Image* img = MakeImage(10, 10);
  img->CrossFadeColor(Color::black(), 0.5f, true, true);
  EXPECT_TRUE(img->fading());
  StepSeconds(0.25);
  EXPECT_NEAR(img->canvasRendererColor().r, 0.5f, 0.05f);
  StepSeconds(0.3);
  EXPECT_EQ(img->canvasRendererColor(), Color::black());
  EXPECT_FALSE(img->fading());

  // A newer fade replaces a running one; alpha-only leaves the colour alone.
  img->CrossFadeColor(Color::white(), 1.0f, true, true);
  img->CrossFadeAlpha(0.0f, 0.0f, true);
  EXPECT_EQ(img->canvasRendererColor(), (Color{0, 0, 0, 0}));
  StepSeconds(1.0);
  EXPECT_EQ(img->canvasRendererColor(), (Color{0, 0, 0, 0}));
}

}  // namespace
