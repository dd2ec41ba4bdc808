/*
 * These tests build images and raw images on a test canvas and compare the meshes, sizes,
 * materials and tints they report with values worked out by hand. MakeImage centres the pivot, so
 * expected rectangles are symmetric about the origin, and Bounds reduces a vertex list to its
 * enclosing rectangle. GenerateMesh builds at the moment of the call, so a property set just
 * before it shows in the result without stepping a frame; only the colour fades need simulated
 * time. Steps inside a test build on each other, as sprite, type and size carry over from one
 * check to the next.
 */
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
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
  // Starts from the first vertex, so the list must not be empty; a mesh that may have no vertices
  // is checked with empty() instead.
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
  // A quarter of 200 is 50 units, growing from the left edge at -100.
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{-100, -50, 50, 100}));
  img->SetFillOrigin(1);
  // Origin 1 anchors the same 50 units at the right edge, so they start at 100 - 50 = 50.
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{50, -50, 50, 100}));
  img->SetFillAmount(-3.0f);
  EXPECT_EQ(img->fillAmount(), 0.0f);
  // A negative amount is clamped to 0, and a zero fill gives no vertices rather than a quad
  // without width.
  EXPECT_TRUE(img->GenerateMesh().empty());

  img->SetType(Image::Type::Sliced);
  img->SetSprite(Sprite::Create(std::make_shared<Texture2D>(64, 64), Rect{0, 0, 64, 64}, Vector2{0.5f, 0.5f}, 100.0f,
                                Vector4{10, 10, 10, 10}));
  // Borders on four sides cut the sprite into a 3 x 3 grid of separate quads, with four vertices
  // to a quad and none shared.
  EXPECT_EQ(img->GenerateMesh().size(), 9u * 4u);
  img->SetFillCenter(false);
  EXPECT_EQ(img->GenerateMesh().size(), 8u * 4u);

  img->SetType(Image::Type::Simple);
  img->SetPreserveAspect(true);  // a square sprite in a 200 x 100 rect
  // The fit takes the smaller scale, min(200/64, 100/64) = 1.5625, which gives a 100 x 100 square
  // centred in the wider rect.
  EXPECT_EQ(Bounds(img->GenerateMesh()), (Rect{-50, -50, 100, 100}));
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{64, 64}));
}

TEST_F(GraphicTest, SpriteRectAndPixelsPerUnitSizeAndMapTheImage) {
  // A 64 x 32 cell of a 256 x 128 atlas, at 200 pixels per unit against the
  // canvas's 100: two sprite pixels per canvas unit.
  auto atlas = std::make_shared<Texture2D>(256, 128);
  auto cell = Sprite::Create(atlas, Rect{64, 32, 64, 32}, Vector2{0.5f, 0.5f}, 200.0f, Vector4{8, 4, 8, 4});
  Image* img = MakeImage(100, 100);
  img->SetSprite(cell);
  EXPECT_EQ(img->pixelsPerUnit(), 2.0f);
  // 64 pixels / 2 = 32 units wide, and 32 / 2 = 16 high.
  EXPECT_EQ(img->preferredWidth(), 32.0f);
  EXPECT_EQ(img->preferredHeight(), 16.0f);
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{32, 16}));

  auto mesh = img->GenerateMesh();
  ASSERT_EQ(mesh.size(), 4u);
  // The cell starts at 64/256 and 32/128, both 0.25, and ends at 128/256 and 64/128, both 0.5.
  EXPECT_EQ(mesh[0].uv0, (Vector2{0.25f, 0.25f}));  // the cell's corners in the atlas
  EXPECT_EQ(mesh[2].uv0, (Vector2{0.5f, 0.5f}));

  // Sliced: borders in canvas units (8 px -> 4), the corner cell keeps the border's texels.
  img->SetType(Image::Type::Sliced);
  img->rectTransform()->SetSizeDelta(Vector2{100, 50});
  mesh = img->GenerateMesh();
  ASSERT_EQ(mesh.size(), 9u * 4u);
  // The first four vertices are the bottom-left corner cell: 8/2 = 4 units wide and 4/2 = 2 high,
  // starting at the corner of the 100 x 50 rect.
  EXPECT_EQ(Bounds(std::vector<UIVertex>(mesh.begin(), mesh.begin() + 4)), (Rect{-50, -25, 4, 2}));
  EXPECT_EQ(mesh[0].uv0, (Vector2{0.25f, 0.25f}));
  EXPECT_EQ(mesh[2].uv0, (Vector2{(64.0f + 8.0f) / 256.0f, (32.0f + 4.0f) / 128.0f}));

  // Filled: the fill's share of the cell, not of the whole atlas.
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(Image::FillMethod::Horizontal);
  img->SetFillAmount(0.5f);
  mesh = img->GenerateMesh();
  ASSERT_EQ(mesh.size(), 4u);
  // Half of the cell's u range is 0.25 + 0.5 * 0.25 = 0.375, while v still reaches the cell's top
  // at 0.5.
  EXPECT_EQ(mesh[2].uv0, (Vector2{0.375f, 0.5f}));

  // A destroyed sprite counts as absent.
  DestroyImmediate(cell.get());
  // The test and the image still hold shared pointers here, so the getter has to look at the
  // destroyed state and not just at whether a pointer is set.
  EXPECT_EQ(img->sprite(), nullptr);
  EXPECT_EQ(img->preferredWidth(), 0.0f);
}

TEST_F(GraphicTest, RawImageTakesItsNativeSizeFromTheTexture) {
  auto* raw = MakeWith<RawImage>("Raw", canvas_.go, 0, 0, 10, 10);
  raw->SetNativeSize();  // no texture: unchanged
  EXPECT_EQ(raw->rectTransform()->rect().size(), (Vector2{10, 10}));
  auto tex = std::make_shared<Texture2D>(300, 200);
  raw->SetTexture(tex);
  raw->SetUvRect(Rect{0.0f, 0.0f, 0.5f, 1.0f});
  raw->SetNativeSize();
  EXPECT_EQ(raw->texture(), tex);
  // The native size counts only the part shown by the uv rect: 300 * 0.5 = 150 by 200 * 1 = 200.
  EXPECT_EQ(raw->rectTransform()->rect().size(), (Vector2{150, 200}));
  EXPECT_EQ(raw->GenerateMesh()[2].uv0, (Vector2{0.5f, 1.0f}));
}

TEST_F(GraphicTest, GraphicsShareTheDefaultMaterialUntilGivenTheirOwn) {
  Image* a = MakeImage(10, 10);
  Image* b = MakeImage(10, 10);
  ASSERT_NE(a->material(), nullptr);
  EXPECT_EQ(a->material(), b->material());
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  EXPECT_EQ(a->material()->shaderName(), "UI/Default");

  auto glow = Material::Create("UI/Glow");
  a->SetMaterial(glow);
  EXPECT_EQ(a->material(), glow);
  EXPECT_EQ(b->material(), Graphic::defaultGraphicMaterial());
  a->SetMaterial(nullptr);
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
  a->SetMaterial(glow);
  DestroyImmediate(glow.get());
  // As with sprites, a destroyed material falls back to the default even though its shared pointer
  // is still held.
  EXPECT_EQ(a->material(), Graphic::defaultGraphicMaterial());
}

TEST_F(GraphicTest, OutlineAddsFourShiftedCopiesUnderTheOriginal) {
  Image* img = MakeImage(10, 10);
  auto* outline = img->gameObject()->AddComponent<Outline>();
  outline->effectDistance = Vector2{2, 2};
  outline->effectColor = Color::black();
  const auto mesh = img->GenerateMesh();
  // Four copies and the original make 5 * 4 = 20 vertices. The copies shift the 10 x 10 square by
  // 2 in both directions, so the bounds run from -7 to 7.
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
  // Halfway through the fade the tint has gone from white to half grey; the tolerance leaves room
  // for time advancing in whole frames.
  EXPECT_NEAR(img->canvasRendererColor().r, 0.5f, 0.05f);
  StepSeconds(0.3);
  // 0.25 + 0.3 seconds is past the 0.5 second duration, so the tint must sit exactly on the target
  // and the fade must have ended.
  EXPECT_EQ(img->canvasRendererColor(), Color::black());
  EXPECT_FALSE(img->fading());

  // A newer fade replaces a running one; alpha-only leaves the colour alone.
  img->CrossFadeColor(Color::white(), 1.0f, true, true);
  img->CrossFadeAlpha(0.0f, 0.0f, true);
  // The tint was still black when the zero-length alpha fade applied, so only alpha changes.
  // Stepping a further second shows that the replaced fade to white no longer runs.
  EXPECT_EQ(img->canvasRendererColor(), (Color{0, 0, 0, 0}));
  StepSeconds(1.0);
  EXPECT_EQ(img->canvasRendererColor(), (Color{0, 0, 0, 0}));
}

}  // namespace
