#include "engine/ui/CanvasPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "engine/render/Material.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"
#include "testing/ReferencePicture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// Exact colours for assertions: channel values as bytes.
Color Rgb(int r, int g, int b, int a = 255) { return Color32(uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)); }

class CanvasPainterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(64, 48, false);
  }
  Image* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h, Color c) {
    auto* image = MakeWith<Image>(name, parent, x, y, w, h);
    image->SetColor(c);
    return image;
  }
  std::shared_ptr<Texture2D> Paint() {
    auto texture = ScreenCapture::CaptureScreenshotAsTexture();
    if (const char* dump = std::getenv("FREEKICK_PAINTER_DUMP")) ScreenCapture::WritePNG(*texture, dump);
    return texture;
  }
  TestCanvas canvas_;

 public:
  static Color32 At(const Texture2D& t, int x, int y) { return t.GetPixels32()[static_cast<size_t>(y) * t.width() + x]; }
};

TEST_F(CanvasPainterTest, DrawsImagesInHierarchyOrderWithTintsAndGroupAlpha) {
  Box("Back", canvas_.go, 0, 0, 64, 48, Rgb(0, 0, 255));
  Image* front = Box("Front", canvas_.go, 10, 10, 20, 10, Rgb(255, 0, 0));
  Image* faded = Box("Faded", canvas_.go, 40, 10, 20, 10, Rgb(255, 255, 255));
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Box("Hidden", canvas_.go, 40, 30, 20, 10, Rgb(0, 255, 0))->gameObject()->SetActive(false);
  front->SetCanvasRendererColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  auto t = Paint();

  EXPECT_EQ(At(*t, 0, 0), Color32(0, 0, 255, 255));
  EXPECT_EQ(At(*t, 10, 10), Color32(255, 0, 0, 255));  // first pixel inside
  EXPECT_EQ(At(*t, 29, 19), Color32(255, 0, 0, 255));  // last pixel inside
  EXPECT_EQ(At(*t, 30, 10), Color32(0, 0, 255, 255));  // just outside
  EXPECT_EQ(At(*t, 45, 15), Color32(128, 128, 255, 255));
  EXPECT_EQ(At(*t, 45, 35), Color32(0, 0, 255, 255));
}

// A texture of solid blocks: `cell` pixels per block, colours by block row
// (bottom first) and column.
std::shared_ptr<Texture2D> Blocks(int cell, const std::vector<std::vector<Color32>>& rows) {
  const int h = static_cast<int>(rows.size()) * cell, w = static_cast<int>(rows[0].size()) * cell;
  auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  t->SetFilterMode(FilterMode::Point);
  std::vector<Color32> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y * w + x)] = rows[static_cast<size_t>(y / cell)][static_cast<size_t>(x / cell)];
  t->SetPixels32(px);
  t->Apply();
  return t;
}

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kClear(0, 0, 0, 0),
    kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255);

TEST_F(CanvasPainterTest, SlicedSpritesKeepTheirBordersAndFilledImagesShowTheirPart) {
  // 3x3 blocks of 2 pixels: red corners, green edges, blue centre; borders of 2.
  auto texture = Blocks(2, {{kRed, kGreen, kRed}, {kGreen, kBlue, kGreen}, {kRed, kGreen, kRed}});
  auto sprite = Sprite::Create(texture, Rect{0, 0, 6, 6}, {0.5f, 0.5f}, 100.0f, Vector4{2, 2, 2, 2});
  Image* sliced = MakeWith<Image>("Sliced", canvas_.go, 0, 0, 30, 30);
  sliced->SetSprite(sprite);
  sliced->SetType(Image::Type::Sliced);
  Image* bar = MakeWith<Image>("Bar", canvas_.go, 34, 0, 20, 10);
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.5f);
  Image* dial = MakeWith<Image>("Dial", canvas_.go, 34, 20, 20, 20);
  dial->SetType(Image::Type::Filled);
  dial->SetFillMethod(Image::FillMethod::Radial360);
  dial->SetFillOrigin(2);  // top, clockwise: the top-right quarter first
  dial->SetFillAmount(0.25f);
  auto t = Paint();

  EXPECT_EQ(At(*t, 0, 0), kRed);
  EXPECT_EQ(At(*t, 29, 29), kRed);
  EXPECT_EQ(At(*t, 1, 15), kGreen);   // the left edge stretches along y only
  EXPECT_EQ(At(*t, 15, 28), kGreen);
  EXPECT_EQ(At(*t, 15, 15), kBlue);
  EXPECT_EQ(At(*t, 2, 2), kBlue);     // the border ends after two pixels
  EXPECT_EQ(At(*t, 36, 5), kWhite);
  EXPECT_EQ(At(*t, 43, 5), kWhite);
  EXPECT_EQ(At(*t, 45, 5), kBlack);   // the unfilled half
  EXPECT_EQ(At(*t, 50, 36), kWhite);  // top-right quarter
  EXPECT_EQ(At(*t, 38, 36), kBlack);
  EXPECT_EQ(At(*t, 50, 24), kBlack);
}

// Sectors of a wheel: each a full-size radial fill of a tenth, turned about
// the common centre; together they go round the wheel, each on its own side.
TEST_F(CanvasPainterTest, RadialFillsTurnedAboutTheirCentreFormAWheel) {
  canvas_ = MakeCanvas(64, 64, false);
  RectTransform* wheel = MakeBox("Wheel", canvas_.go, 12, 12, 40, 40);
  const Color32 colours[2] = {kRed, kGreen};
  for (int i = 0; i < 10; ++i) {
    RectTransform* rect = MakeRect("Sector" + std::to_string(i), wheel->gameObject(),
                                   RectSpec{Vector2::zero(), Vector2::zero(), Vector2{0.5f, 0.5f}, Vector2{20, 20},
                                            Vector2{40, 40}});
    Image* sector = rect->gameObject()->AddComponent<Image>();
    sector->SetColor(colours[i % 2]);
    sector->SetType(Image::Type::Filled);
    sector->SetFillMethod(Image::FillMethod::Radial360);
    sector->SetFillOrigin(2);  // from the top, clockwise
    sector->SetFillAmount(0.1f);
    // Centred on the top, then the wheel's i-th tenth clockwise.
    sector->transform()->SetLocalEulerAngles({0.0f, 0.0f, 18.0f - 36.0f * static_cast<float>(i)});
  }
  auto t = Paint();
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const float a = (90.0f - 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
    const int x = static_cast<int>(std::lround(32.0f + 12.0f * std::cos(a)));
    const int y = static_cast<int>(std::lround(32.0f + 12.0f * std::sin(a)));
    EXPECT_EQ(At(*t, x, y), colours[i % 2]);
  }
  EXPECT_EQ(At(*t, 4, 4), kBlack);  // outside the wheel's square
}

// The same wheel as a turning wheel holds it: a turned root, each item turned
// to its tenth, the sector turned back inside its item; every tenth shows
// whatever the root's turn.
TEST_F(CanvasPainterTest, NestedTurnsOfAWheelsItemsCoverEveryTenth) {
  const RectSpec stretch{Vector2::zero(), Vector2::one(), Vector2{0.5f, 0.5f}, Vector2::zero(), Vector2::zero()};
  const Color32 colours[2] = {kRed, kGreen};
  for (float turn : {0.0f, -9.47f, -100.0f, -200.0f}) {
    SCOPED_TRACE(turn);
    canvas_ = MakeCanvas(64, 64, false);
    RectTransform* wheel = MakeBox("Wheel", canvas_.go, 12, 12, 40, 40);
    RectTransform* root = MakeRect("Root", wheel->gameObject(), stretch);
    root->SetLocalEulerAngles({0.0f, 0.0f, turn});
    RectTransform* items = MakeRect("Items", root->gameObject(), stretch);
    for (int i = 0; i < 10; ++i) {
      RectTransform* item = MakeRect("item_" + std::to_string(i), items->gameObject(), stretch);
      item->SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, -36.0f * static_cast<float>(i)}));
      RectTransform* bg = MakeRect("bg", item->gameObject(), stretch);
      bg->SetLocalEulerAngles({0.0f, 0.0f, 18.0f});
      Image* sector = bg->gameObject()->AddComponent<Image>();
      sector->SetColor(colours[i % 2]);
      sector->SetType(Image::Type::Filled);
      sector->SetFillMethod(Image::FillMethod::Radial360);
      sector->SetFillOrigin(2);
      sector->SetFillAmount(0.1f);
    }
    auto t = Paint();
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      const float a = (90.0f + turn - 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
      const int x = static_cast<int>(std::lround(32.0f + 12.0f * std::cos(a)));
      const int y = static_cast<int>(std::lround(32.0f + 12.0f * std::sin(a)));
      EXPECT_EQ(At(*t, x, y), colours[i % 2]);
    }
    GameObject::DestroyImmediate(canvas_.go);
  }
}

TEST_F(CanvasPainterTest, MasksClipTheirChildren) {
  // Rect mask: children end at its rectangle.
  RectTransform* view = MakeBox("View", canvas_.go, 0, 0, 20, 20);
  view->gameObject()->AddComponent<RectMask2D>();
  Box("Wide", view->gameObject(), 0, 0, 40, 40, Rgb(255, 0, 0));
  // Mask: children show where its graphic is opaque (the right half), and
  // the graphic itself stays hidden.
  auto shape = Blocks(4, {{kClear, kWhite}});
  Image* maskImage = MakeWith<Image>("Shape", canvas_.go, 30, 0, 20, 20);
  maskImage->SetSprite(Sprite::Create(shape, Rect{0, 0, 8, 4}));
  maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Box("Inside", maskImage->gameObject(), 0, 0, 20, 20, Rgb(0, 255, 0));
  auto t = Paint();

  EXPECT_EQ(At(*t, 19, 19), kRed);
  EXPECT_EQ(At(*t, 20, 5), kBlack);
  EXPECT_EQ(At(*t, 5, 25), kBlack);
  EXPECT_EQ(At(*t, 35, 10), kBlack);  // transparent half of the mask
  EXPECT_EQ(At(*t, 45, 10), kGreen);
  EXPECT_EQ(At(*t, 45, 25), kBlack);  // outside the mask's rectangle
}

TEST_F(CanvasPainterTest, SortingOrderWinsOverCreationOrder) {
  auto makeCanvas = [](const char* name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return go;
  };
  Box("Top", makeCanvas("High", 5), 0, 0, 64, 48, Rgb(255, 0, 0));
  Box("Bottom", makeCanvas("Low", 1), 0, 0, 64, 48, Rgb(0, 0, 255));
  // A nested canvas with its own order rises above both.
  Image* nested = Box("Nested", canvas_.go, 0, 0, 10, 10, Rgb(0, 255, 0));
  auto* own = nested->gameObject()->AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(9);
  auto t = Paint();
  EXPECT_EQ(At(*t, 30, 30), kRed);
  EXPECT_EQ(At(*t, 5, 5), kGreen);

  own->SetEnabled(false);  // a disabled canvas shows nothing below it
  t = Paint();
  EXPECT_EQ(At(*t, 5, 5), kRed);
}

// A glyph turns and mirrors with its text: the stem of an "L" turned a
// quarter lies flat, and mirrored it stands on the right of its foot.
TEST_F(CanvasPainterTest, GlyphsTurnAndMirrorWithTheirText) {
  Text* label = MakeWith<Text>("Label", canvas_.go, 12, 4, 40, 40);
  // Turned about its centre, it stays where it was.
  label->rectTransform()->SetPivot({0.5f, 0.5f});
  label->rectTransform()->SetAnchoredPosition({32, 24});
  label->SetFontSize(30);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetText("L");
  // The ink of the picture: the fullest row and column, and where the fullest column stands.
  struct Ink {
    int row = 0, column = 0, columnAt = 0, left = 64, right = 0;
  };
  const auto ink = [this] {
    auto t = Paint();
    Ink out;
    for (int y = 0; y < 48; ++y) {
      int n = 0;
      for (int x = 0; x < 64; ++x) n += At(*t, x, y).r > 128;
      out.row = std::max(out.row, n);
    }
    for (int x = 0; x < 64; ++x) {
      int n = 0;
      for (int y = 0; y < 48; ++y) n += At(*t, x, y).r > 128;
      if (n > 0) out.left = std::min(out.left, x), out.right = std::max(out.right, x);
      if (n > out.column) out.column = n, out.columnAt = x;
    }
    return out;
  };
  const Ink upright = ink();
  ASSERT_GT(upright.column, upright.row) << "an upright L is taller than wide";
  EXPECT_LT(upright.columnAt - upright.left, upright.right - upright.columnAt) << "its stem on the left";

  label->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
  const Ink turned = ink();
  EXPECT_GT(turned.row, turned.column) << "turned a quarter, the stem lies flat";

  label->transform()->SetLocalRotation(engine::Quaternion::identity());
  label->transform()->SetLocalScale({-1, 1, 1});
  const Ink mirrored = ink();
  EXPECT_GT(mirrored.column, mirrored.row);
  EXPECT_GT(mirrored.columnAt - mirrored.left, mirrored.right - mirrored.columnAt) << "mirrored, the stem on the right";
}

// What a picture would show, read without painting it: each graphic in its
// drawing order with the canvas it draws in, a text's box around its glyphs
// only, clipped by masks, and the alpha of its colour and its groups.
TEST_F(CanvasPainterTest, DrawnGraphicsListWhatThePictureShowsInItsOrder) {
  Box("Back", canvas_.go, 0, 0, 64, 48, Rgb(0, 0, 255));
  Text* label = MakeWith<Text>("Label", canvas_.go, 4, 20, 56, 20);
  label->SetFontSize(14);
  label->SetText("Hi");
  RectTransform* view = MakeBox("View", canvas_.go, 0, 0, 20, 10);
  view->gameObject()->AddComponent<RectMask2D>();
  Box("Clipped", view->gameObject(), 10, 0, 40, 10, Rgb(255, 0, 0));
  Image* faded = Box("Faded", canvas_.go, 40, 30, 10, 10, Rgb(255, 255, 255));
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* nested = Box("Nested", canvas_.go, 0, 40, 8, 8, Rgb(0, 255, 0));
  auto* own = nested->gameObject()->AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(-1);
  Box("Hidden", canvas_.go, 0, 0, 64, 48, Rgb(0, 255, 0))->gameObject()->SetActive(false);

  const std::vector<DrawnGraphic> drawn = CanvasPainter::DrawnGraphics();
  std::vector<std::string> names;
  for (const DrawnGraphic& d : drawn) names.push_back(d.graphic->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Nested", "Back", "Label", "Clipped", "Faded"}));
  ASSERT_EQ(drawn.size(), 5u);
  EXPECT_EQ(drawn[0].canvas, own);
  EXPECT_EQ(drawn[1].canvas, canvas_.canvas);
  // The glyphs of "Hi" keep to the left of the label's rectangle, inside it.
  const Rect text = drawn[2].bounds;
  EXPECT_GE(text.xMin(), 4.0f);
  EXPECT_LT(text.xMax(), 40.0f);
  EXPECT_GE(text.yMin(), 20.0f);
  EXPECT_LE(text.yMax(), 40.0f);
  EXPECT_GT(text.width, 4.0f);
  EXPECT_EQ(drawn[3].bounds.xMin(), 10.0f);
  EXPECT_EQ(drawn[3].bounds.xMax(), 20.0f) << "the rect mask ends it";
  EXPECT_FLOAT_EQ(drawn[4].alpha, 0.5f);
  // A mask's graphic bounds what it holds too.
  view->gameObject()->SetActive(false);
  auto shape = Blocks(4, {{kWhite}});
  Image* maskImage = MakeWith<Image>("Shape", canvas_.go, 30, 0, 10, 10);
  maskImage->SetSprite(Sprite::Create(shape, Rect{0, 0, 4, 4}));
  maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
  Box("Inside", maskImage->gameObject(), -10, 0, 40, 10, Rgb(0, 255, 0));
  for (const DrawnGraphic& d : CanvasPainter::DrawnGraphics()) {
    if (d.graphic->gameObject()->name() != "Inside") continue;
    EXPECT_EQ(d.bounds.xMin(), 30.0f);
    EXPECT_EQ(d.bounds.xMax(), 40.0f);
  }
}

// Pixels of `t` inside [x0, x1) x [y0, y1) that are not the background.
int Inked(const Texture2D& t, int x0, int y0, int x1, int y1, Color32 background) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += !(CanvasPainterTest::At(t, x, y) == background);
  return n;
}

TEST_F(CanvasPainterTest, TextsDrawGlyphsInTheirColoursInsideTheirRectangle) {
  Text* text = MakeWith<Text>("Label", canvas_.go, 4, 20, 56, 20);
  text->SetFontSize(14);
  text->SetText("Hi <color=#00FF00>go</color>");
  auto t = Paint();
  EXPECT_GT(Inked(*t, 4, 20, 60, 40, kBlack), 20);
  EXPECT_EQ(Inked(*t, 0, 0, 64, 18, kBlack), 0);
  int green = 0, white = 0;
  for (int y = 20; y < 40; ++y) {
    for (int x = 4; x < 60; ++x) {
      const Color32 p = At(*t, x, y);
      green += p.g > 200 && p.r < 60;
      white += p.r > 200 && p.g > 200 && p.b > 200;
    }
  }
  EXPECT_GT(green, 5);
  EXPECT_GT(white, 5);
}

TEST_F(CanvasPainterTest, ACameraWithATargetTextureDrawsTheCanvasesItSees) {
  auto* camera = CreateWith<Camera>("UICamera");
  camera->transform()->SetPosition(Vector3{0, 0, -10});
  camera->SetOrthographic(true);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color{0, 0, 0, 0});
  auto target = RenderTexture::Create(32, 24, 0);
  camera->SetTargetTexture(target);
  GameObject* shirt = GameObject::Create("ShirtCanvas");
  shirt->AddComponent<RectTransform>();
  auto* c = shirt->AddComponent<Canvas>();
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(camera);
  c->SetPlaneDistance(5);
  Box("Number", shirt, 0, 0, 32, 12, Rgb(255, 0, 0));
  Box("Overlay", canvas_.go, 0, 0, 64, 48, Rgb(0, 0, 255));  // not this camera's
  Step();

  ASSERT_EQ(target->drawnPixels().size(), 32u * 24u);
  EXPECT_EQ(target->drawnPixels()[2 * 32 + 5], kRed);
  EXPECT_EQ(target->drawnPixels()[20 * 32 + 5], Color32(0, 0, 0, 0));
  const int32_t version = target->contentsVersion();
  Step();
  EXPECT_GT(target->contentsVersion(), version);
}

TEST_F(CanvasPainterTest, CamerasClearTheScreenOpaqueUnderTheOverlay) {
  auto* camera = CreateWith<Camera>("Main");
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color{0, 1, 0, 0});  // a clear alpha does not reach the screen
  camera->SetRect(Rect{0.5f, 0, 0.5f, 1});
  Box("Corner", canvas_.go, 0, 0, 8, 8, Rgb(255, 0, 0));
  auto t = Paint();
  EXPECT_EQ(At(*t, 50, 30), kGreen);
  EXPECT_EQ(At(*t, 10, 30), kBlack);  // outside the camera's rect
  EXPECT_EQ(At(*t, 2, 2), kRed);
}

TEST_F(CanvasPainterTest, TextGoesIntoATexture) {
  Texture2D shirt(40, 20, TextureFormat::RGBA32, false);
  shirt.SetPixels32(std::vector<Color32>(40 * 20, kClear));
  TextGenerationSettings s;
  s.font = Font::Default();
  s.fontSize = 16;
  s.color = Color{1, 1, 0, 1};
  s.alignment = 4;  // middle centre
  CanvasPainter::PaintText(shirt, "10", s, Rect{0, 0, 40, 20});
  EXPECT_GT(Inked(shirt, 10, 0, 30, 20, kClear), 10);
  EXPECT_EQ(Inked(shirt, 0, 0, 8, 20, kClear), 0);  // centred: the sides stay clear
}

// The reference picture: images, a sliced sprite, a fill, texts in the model
// font and a real one, a mask and a faded group.
void BuildReferencePage(GameObject* canvas) {
  auto backdrop = MakeWith<Image>("Backdrop", canvas, 0, 0, 160, 120);
  backdrop->SetColor(Color{0.1f, 0.2f, 0.45f, 1});
  auto frame = Blocks(3, {{kWhite, kWhite, kWhite}, {kWhite, Color32(40, 40, 40, 255), kWhite}, {kWhite, kWhite, kWhite}});
  auto panel = MakeWith<Image>("Panel", canvas, 10, 10, 140, 70);
  panel->SetSprite(Sprite::Create(frame, Rect{0, 0, 9, 9}, {0.5f, 0.5f}, 100.0f, Vector4{3, 3, 3, 3}));
  panel->SetType(Image::Type::Sliced);
  panel->SetColor(Color{1.0f, 0.8f, 0.2f, 1});
  auto title = MakeWith<Text>("Title", canvas, 10, 88, 140, 28);
  title->SetFontSize(20);
  title->SetAlignment(TextAnchor::MiddleCenter);
  title->SetText("<b>Free</b> kick");
  std::string error;
  auto font = std::static_pointer_cast<Font>(kFontAsset.load("fonts/DejaVuSans", error));
  ASSERT_TRUE(font) << error;
  auto body = MakeWith<Text>("Body", panel->gameObject(), 8, 36, 124, 26);
  body->SetFont(font);
  body->SetFontSize(14);
  body->SetText("Score <color=#FF4040>3</color> : 2");
  auto dial = MakeWith<Image>("Dial", panel->gameObject(), 8, 6, 26, 26);
  dial->SetType(Image::Type::Filled);
  dial->SetFillAmount(0.6f);
  dial->SetColor(Color{0.2f, 0.9f, 0.3f, 1});
  RectTransform* list = MakeBox("List", panel->gameObject(), 44, 6, 88, 26);
  list->gameObject()->AddComponent<Image>()->SetColor(Color{0, 0, 0, 1});
  list->gameObject()->AddComponent<Mask>();
  auto row = MakeWith<Text>("Row", list->gameObject(), -10, 0, 120, 26);
  row->SetFontSize(16);
  row->SetText("Clipped row of text");
  auto faded = MakeWith<Image>("Faded", canvas, 120, 90, 30, 20);
  faded->SetColor(Color{1, 0, 0, 1});
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
}

// The reference lives beside the tests. Regenerate it with
//   FREEKICK_UPDATE_REFERENCE=1 build/default/engine/engine_tests --gtest_filter='CanvasPainterTest.MatchesTheReferencePicture'
// and look at it before committing.
TEST_F(CanvasPainterTest, MatchesTheReferencePicture) {
  canvas_ = MakeCanvas(160, 120, false);
  BuildReferencePage(canvas_.go);
  auto picture = Paint();
  freekick::testing::ExpectMatchesReference(*picture, "engine/testdata/render/reference_page.png");
}

// 3D texts in front of an orthographic camera that draws into a texture:
// a text mesh and a rich-text label with an outline; one on a layer the
// camera leaves out and one behind it.
TEST_F(CanvasPainterTest, AnOrthographicCameraDrawsThe3DTextsItSeesFarthestFirst) {
  auto* camera = CreateWith<Camera>("TextCamera");
  camera->transform()->SetPosition(Vector3{0, 0, -5});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2.0f);  // 4 units over 64 pixels: 16 pixels a unit
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color{0, 0, 0, 0});
  camera->SetCullingMask(~(1 << 5));
  auto target = RenderTexture::Create(128, 64, 0);
  camera->SetTargetTexture(target);

  auto* mesh = CreateWith<TextMesh>("Number");
  mesh->text = "10";
  mesh->anchor = TextAnchor::MiddleCenter;
  mesh->fontSize = 40;
  mesh->characterSize = 0.25f;  // 40 font pixels: one unit, 16 pixels
  mesh->color = Rgb(255, 0, 0);
  mesh->transform()->SetPosition(Vector3{-2, 0, 0});

  auto* label = CreateWith<RichTextLabel>("Name");
  label->text = "AB";
  label->fontSize = 20;  // two units, 32 pixels
  label->color = Rgb(0, 0, 255);
  label->outlineWidth = 0.5f;
  label->outlineColor = Rgb(255, 255, 0);
  label->transform()->SetPosition(Vector3{2, 0, 0});

  auto* hidden = CreateWith<TextMesh>("Hidden");
  hidden->text = "HIDDEN";
  hidden->fontSize = 40;
  hidden->color = Rgb(0, 255, 0);
  hidden->gameObject()->SetLayer(5);
  auto* behind = CreateWith<TextMesh>("Behind");  // behind the camera
  behind->text = "88";
  behind->fontSize = 40;
  behind->color = Rgb(0, 255, 0);
  behind->transform()->SetPosition(Vector3{0, 0, -10});

  camera->Render();
  const std::vector<Color32>& px = target->drawnPixels();
  ASSERT_EQ(px.size(), 128u * 64u);
  const auto count = [&](int x0, int x1, Color32 c) {
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = x0; x < x1; ++x) n += px[static_cast<size_t>(y) * 128 + x] == c;
    return n;
  };
  // The number left of the middle, the name right of it with its yellow rim.
  EXPECT_GT(count(16, 64, kRed), 10);
  EXPECT_EQ(count(64, 128, kRed), 0);
  EXPECT_GT(count(64, 128, Rgb(0, 0, 255)), 20);
  EXPECT_GT(count(64, 128, Rgb(255, 255, 0)), 10);
  EXPECT_EQ(count(0, 128, kGreen), 0);
  // Nothing beyond the texts: the clear stays.
  EXPECT_EQ(px[0], Color32(0, 0, 0, 0));
  EXPECT_EQ(px[63 * 128 + 127], Color32(0, 0, 0, 0));

  // The number sits where its bounds say, whatever the spacing of lines it does not have.
  const auto rows = [&](Color32 c) {
    std::pair<int, int> span{64, -1};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x)
        if (px[static_cast<size_t>(y) * 128 + x] == c) span = {std::min(span.first, y), std::max(span.second, y)};
    return span;
  };
  const auto number = rows(kRed);
  EXPECT_LE(number.first, 32);
  EXPECT_GE(number.second, 32);
  mesh->lineSpacing = 1.66f;
  camera->Render();
  EXPECT_EQ(rows(kRed), number);

  // Emptied and cleared texts leave no trace.
  mesh->text.clear();
  label->color = Color::clear();
  camera->Render();
  EXPECT_EQ(count(0, 128, kRed) + count(0, 128, Rgb(0, 0, 255)), 0);
}

// A perspective camera at the origin looking down +z (60 degrees high) over
// a 160 x 120 screen cleared black, and a red text mesh in front of it.
class WorldTextInPerspectiveTest : public CanvasPainterTest {
 protected:
  static constexpr int kW = 160, kH = 120;
  void SetUp() override {
    CanvasPainterTest::SetUp();
    canvas_ = MakeCanvas(kW, kH, false);
    camera_ = CreateWith<Camera>("MainCamera");
    camera_->SetClearFlags(CameraClearFlags::SolidColor);
    camera_->SetBackgroundColor(Color::black());
    text_ = CreateWith<TextMesh>("Sign");
    text_->text = "88888";
    text_->anchor = TextAnchor::MiddleCenter;
    text_->alignment = TextAlignment::Center;
    text_->fontSize = 40;
    text_->characterSize = 0.25f;  // one unit high
    text_->color = Rgb(255, 0, 0);
  }
  // A box drawn in grey at `center`, `size` wide, high and deep.
  void Box3D(Vector3 center, Vector3 size) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition(center);
    go->transform()->SetLocalScale(size);
    go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Of(PrimitiveType::Cube));
    go->AddComponent<MeshRenderer>();
  }
  struct Ink {
    int count = 0;
    int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
  };
  static Ink RedIn(const Texture2D& t, int xa = 0, int xb = kW) {
    Ink ink;
    const std::vector<Color32> pixels = t.GetPixels32();
    for (int y = 0; y < kH; ++y) {
      for (int x = xa; x < xb; ++x) {
        const Color32 p = pixels[static_cast<size_t>(y * kW + x)];
        if (p.r < 200 || p.g > 60 || p.b > 60) continue;
        ++ink.count;
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
    }
    return ink;
  }
  Camera* camera_ = nullptr;
  TextMesh* text_ = nullptr;
};

// Where the text's own bounds fall on the picture, nearer and farther; a copy
// behind the camera and one past its far plane show nowhere.
TEST_F(WorldTextInPerspectiveTest, ItCoversWhereItsBoundsProjectAtEveryDistance) {
  camera_->SetFarClipPlane(50);
  auto* behind = CreateWith<TextMesh>("Behind");
  behind->text = "88";
  behind->fontSize = 40;
  behind->characterSize = 0.25f;
  behind->color = Rgb(0, 255, 0);
  behind->transform()->SetPosition(Vector3{0, 0, -5});
  auto* beyond = CreateWith<TextMesh>("Beyond");
  beyond->text = "88";
  beyond->fontSize = 40;
  beyond->characterSize = 4.0f;
  beyond->color = Rgb(0, 255, 0);
  beyond->transform()->SetPosition(Vector3{0, 0, 60});
  for (const Vector3 at : {Vector3{0, 0, 5}, Vector3{0, 0, 10}, Vector3{-1.5f, 1, 6}}) {
    SCOPED_TRACE(testing::Message() << "text at " << at.x << ", " << at.y << ", " << at.z);
    text_->transform()->SetPosition(at);
    const Bounds local = text_->localBounds();
    float x0 = kW, y0 = kH, x1 = 0, y1 = 0;
    for (float bx : {local.min().x, local.max().x}) {
      for (float by : {local.min().y, local.max().y}) {
        const Vector3 p = camera_->WorldToScreenPoint(text_->transform()->TransformPoint(Vector3{bx, by, 0}));
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
    }
    auto t = Paint();
    const Ink ink = RedIn(*t);
    ASSERT_GT(ink.count, 20);
    // Inside the projected box, and filling most of its width and height:
    // the glyphs grow and shrink with the distance.
    EXPECT_GE(ink.x0, x0 - 2);
    EXPECT_LE(ink.x1, x1 + 2);
    EXPECT_GE(ink.y0, y0 - 2);
    EXPECT_LE(ink.y1, y1 + 2);
    EXPECT_GT(ink.x1 - ink.x0, 0.7f * (x1 - x0));
    EXPECT_GT(ink.y1 - ink.y0, 0.4f * (y1 - y0));
    int green = 0;
    for (const Color32& p : t->GetPixels32()) green += p.g > 200 && p.r < 60;
    EXPECT_EQ(green, 0);
  }
}

// Meshes nearer than the text hide it pixel by pixel; the face of the board
// it is printed on does not.
TEST_F(WorldTextInPerspectiveTest, NearerMeshesHideItButTheFaceItIsPrintedOnDoesNot) {
  text_->transform()->SetPosition(Vector3{0, 0, 5});
  const struct {
    const char* what;
    bool box;
    Vector3 center, size;
    bool left, right;  // red seen on that side of the middle
  } cases[] = {
      {"nothing in front", false, {}, {}, true, true},
      {"a body in front of its left half", true, {-1.5f, 0, 4}, {3, 4, 0.5f}, false, true},
      {"the board it is printed on", true, {0, 0, 5.25f}, {5, 2, 0.5f}, true, true},
      {"a board in front of it", true, {0, 0, 4.5f}, {5, 2, 0.5f}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.box) Box3D(c.center, c.size);
    auto t = Paint();
    EXPECT_EQ(RedIn(*t, 0, kW / 2 - 2).count > 0, c.left);
    EXPECT_EQ(RedIn(*t, kW / 2 + 2, kW).count > 0, c.right);
    if (GameObject* box = GameObject::Find("Box")) DestroyImmediate(box);
  }
}

}  // namespace

namespace {

// The hole material leaves its circle or rectangle undarkened.
TEST_F(CanvasPainterTest, AHoleMaterialLeavesItsCircleOrRectangleOut) {
  Box("Back", canvas_.go, 0, 0, 64, 48, Rgb(255, 255, 255));
  Image* dark = Box("Dark", canvas_.go, 0, 0, 64, 48, Rgb(0, 0, 0));
  auto hole = Material::Create("UI/SoftTutorialHole");
  dark->SetMaterial(hole);
  // no size: no hole
  EXPECT_EQ(At(*Paint(), 32, 24), kBlack);
  // a circle of radius 0.1 of the width (6.4 pixels) around the middle
  hole->SetVector("_Point", Vector4(0.5f, 0.5f, 0.1f, 0.0f));
  dark->SetMaterialDirty();
  auto circle = Paint();
  EXPECT_EQ(At(*circle, 32, 24), kWhite);
  EXPECT_EQ(At(*circle, 36, 24), kWhite);
  EXPECT_EQ(At(*circle, 40, 24), kBlack);
  EXPECT_EQ(At(*circle, 37, 29), kBlack);  // outside the circle, inside its box
  EXPECT_EQ(At(*circle, 2, 2), kBlack);
  // a rectangle 0.5 wide and 0.25 high around (0.25, 0.25)
  hole->EnableKeyword("RECTANGLE");
  hole->SetVector("_Point", Vector4(0.25f, 0.25f, 0.5f, 0.25f));
  dark->SetMaterialDirty();
  auto rect = Paint();
  EXPECT_EQ(At(*rect, 1, 7), kWhite);
  EXPECT_EQ(At(*rect, 31, 17), kWhite);
  EXPECT_EQ(At(*rect, 33, 12), kBlack);
  EXPECT_EQ(At(*rect, 16, 20), kBlack);
}

}  // namespace
